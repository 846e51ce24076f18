#include "replay/ByteCodec.h"

#include <bit>

#include "replay/ReplayError.h"

namespace Replay {

void ByteWriter::Fixed(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::Varint(std::uint64_t value) {
    while (value >= 0x80) {
        m_bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::SignedVarint(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    Varint((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void ByteWriter::String(std::string_view text) {
    Varint(text.size());
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void ByteReader::Need(std::size_t count, std::string_view what) const {
    if (count > remaining()) throw ReplayError("ends inside " + std::string(what));
}

std::uint8_t ByteReader::U8(std::string_view what) {
    Need(1, what);
    return m_bytes[m_position++];
}

std::uint64_t ByteReader::Fixed(int width, std::string_view what) {
    Need(static_cast<std::size_t>(width), what);
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint64_t{m_bytes[m_position++]} << (8 * i);
    return value;
}

std::uint64_t ByteReader::Varint(std::string_view what) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t byte = U8(what);
        const std::uint64_t part = byte & 0x7fu;
        // The tenth byte may only carry the top bit.
        if (shift == 63 && part > 1) break;
        value |= part << shift;
        if ((byte & 0x80u) == 0) return value;
    }
    throw ReplayError("has a number too long for 64 bits in " + std::string(what));
}

std::int64_t ByteReader::SignedVarint(std::string_view what) {
    const std::uint64_t bits = Varint(what);
    return static_cast<std::int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
}

float ByteReader::F32(std::string_view what) { return std::bit_cast<float>(U32(what)); }

double ByteReader::F64(std::string_view what) { return std::bit_cast<double>(U64(what)); }

std::string ByteReader::String(std::string_view what) {
    const std::uint64_t length = Varint(what);
    Need(length, what);
    const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position);
    m_position += length;
    return {begin, begin + static_cast<std::ptrdiff_t>(length)};
}

}  // namespace Replay
