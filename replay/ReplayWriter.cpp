#include "replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFormat.h"

namespace Replay {

ReplayWriter::ReplayWriter(std::filesystem::path path, const RunHeader& header)
    : m_path(std::move(path)), m_frameStep(header.frameStep) {
    std::error_code ignored;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ignored);
    m_file.reset(std::fopen(m_path.c_str(), "wb"));
    if (!m_file) throw ReplayError(fmt::format("replay {} cannot be written: {}", m_path.string(), std::strerror(errno)));
    ByteWriter headerBytes;
    EncodeHeader(header, headerBytes);
    for (const std::uint8_t byte : kMagic) m_buffer.U8(byte);
    m_buffer.U16(kFormatVersion);
    m_buffer.U64(0);
    m_buffer.U32(static_cast<std::uint32_t>(headerBytes.size()));
    for (const std::uint8_t byte : headerBytes.bytes()) m_buffer.U8(byte);
    Flush();
}

void ReplayWriter::Add(const Engine::SeamFrame& intake, const std::optional<StateCheck>& check,
                       const std::optional<PopupMark>& popups) {
    EncodeFrame(intake, check, popups, m_frameStep, m_buffer);
    ++m_frames;
}

void ReplayWriter::Flush() {
    if (!m_file) return;
    std::FILE* file = m_file.get();
    if (std::fwrite(m_buffer.bytes().data(), 1, m_buffer.size(), file) != m_buffer.size()) return Fail("write");
    m_written += m_buffer.size();
    m_buffer.Clear();
    // The frames first, then the count that makes them part of the replay.
    ByteWriter count;
    count.U64(m_frames);
    if (std::fseek(file, static_cast<long>(kFrameCountOffset), SEEK_SET) != 0 ||
        std::fwrite(count.bytes().data(), 1, count.size(), file) != count.size() || std::fseek(file, 0, SEEK_END) != 0 ||
        std::fflush(file) != 0) {
        return Fail("update");
    }
}

void ReplayWriter::CopyTo(const std::filesystem::path& target) {
    Flush();
    std::error_code error;
    std::filesystem::copy_file(m_path, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) throw ReplayError(fmt::format("replay {} cannot be written: {}", target.string(), error.message()));
}

void ReplayWriter::Fail(const char* what) {
    Engine::Log::Error(fmt::format("replay {}: cannot {} the file ({}); the rest of the run is not recorded",
                                   m_path.string(), what, std::strerror(errno)));
    m_file.reset();
}

}  // namespace Replay
