#pragma once
// ByteCodec: the building blocks of the replay layout. Little-endian fixed
// widths, LEB128 unsigned varints (zig-zag for signed ones), floats by
// their bits, strings as a varint length and their bytes.
//
// ByteReader never reads past its bytes: a read that would throws
// ReplayError("ends inside <what>"), with `what` the caller's name for the
// value, so the message says where the file stopped making sense.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Replay {

class ByteWriter {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U16(std::uint16_t value) { Fixed(value, 2); }
    void U32(std::uint32_t value) { Fixed(value, 4); }
    void U64(std::uint64_t value) { Fixed(value, 8); }
    void Varint(std::uint64_t value);
    void SignedVarint(std::int64_t value);
    void F32(float value);
    void F64(double value);
    void String(std::string_view text);

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
    void Clear() { m_bytes.clear(); }

private:
    void Fixed(std::uint64_t value, int width);

    std::vector<std::uint8_t> m_bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] std::uint8_t U8(std::string_view what);
    [[nodiscard]] std::uint16_t U16(std::string_view what) { return static_cast<std::uint16_t>(Fixed(2, what)); }
    [[nodiscard]] std::uint32_t U32(std::string_view what) { return static_cast<std::uint32_t>(Fixed(4, what)); }
    [[nodiscard]] std::uint64_t U64(std::string_view what) { return Fixed(8, what); }
    // ReplayError also for a varint longer than 64 bits.
    [[nodiscard]] std::uint64_t Varint(std::string_view what);
    [[nodiscard]] std::int64_t SignedVarint(std::string_view what);
    [[nodiscard]] float F32(std::string_view what);
    [[nodiscard]] double F64(std::string_view what);
    [[nodiscard]] std::string String(std::string_view what);

    [[nodiscard]] std::size_t position() const { return m_position; }
    [[nodiscard]] std::size_t remaining() const { return m_bytes.size() - m_position; }

private:
    [[nodiscard]] std::uint64_t Fixed(int width, std::string_view what);
    void Need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

}  // namespace Replay
