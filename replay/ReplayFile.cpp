#include "replay/ReplayFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "replay/ReplayCodec.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFormat.h"

namespace Replay {
namespace {

[[noreturn]] void Bad(const std::string& name, const std::string& what) {
    throw ReplayError(fmt::format("replay {}: {}", name, what));
}

}  // namespace

ReplayFile ReplayFile::Open(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) Bad(name, "cannot be read: " + error.message());
    if (size > kMaximumBytes) Bad(name, fmt::format("is {} bytes, larger than any replay", size));
    std::ifstream stream(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (!stream && !stream.eof()) Bad(name, "cannot be read");
    return Parse(std::move(bytes), name);
}

ReplayFile ReplayFile::Parse(std::vector<std::uint8_t> bytes, std::string name) {
    ReplayFile file;
    file.m_name = std::move(name);
    file.m_bytes = std::move(bytes);
    const std::span<const std::uint8_t> all(file.m_bytes);
    const std::size_t magicBytes = std::min(all.size(), kMagic.size());
    if (!std::equal(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(magicBytes), kMagic.begin()))
        Bad(file.m_name, "is not a replay (wrong magic)");
    try {
        ByteReader in(all);
        for (std::size_t i = 0; i < kMagic.size(); ++i) static_cast<void>(in.U8("its magic"));
        const std::uint16_t format = in.U16("its format version");
        if (format != kFormatVersion)
            throw ReplayError(fmt::format("has format version {}; this game reads version {}", format, kFormatVersion));
        file.m_frameCount = in.U64("its frame count");
        const std::uint32_t headerSize = in.U32("its header size");
        if (headerSize > in.remaining()) throw ReplayError("ends inside its header");
        ByteReader header(all.subspan(kPreambleSize, headerSize));
        file.m_header = DecodeHeader(header);
        if (header.remaining() != 0) throw ReplayError(fmt::format("has {} unread bytes in its header", header.remaining()));
        file.m_streamStart = kPreambleSize + headerSize;
        // Every frame takes a byte at least.
        const std::size_t streamBytes = all.size() - file.m_streamStart;
        if (file.m_frameCount > streamBytes)
            throw ReplayError(fmt::format("claims {} frames, more than its {} bytes of frames can hold", file.m_frameCount,
                                          streamBytes));
        Cursor frames(file);
        RecordedFrame frame;
        while (!frames.finished()) frames.Next(frame);
    } catch (const ReplayError& e) {
        Bad(file.m_name, e.what());
    }
    return file;
}

ReplayFile::Cursor::Cursor(const ReplayFile& file)
    : m_file(&file), m_reader(std::span<const std::uint8_t>(file.m_bytes).subspan(file.m_streamStart)) {}

void ReplayFile::Cursor::Next(RecordedFrame& frame) {
    DecodeFrame(m_reader, m_file->m_header.frameStep, nextFrame(), frame);
    ++m_next;
}

void CheckPlayable(const ReplayFile& file, std::string_view gameVersion, const std::vector<DesignerFile>& designerData) {
    const RunHeader& header = file.header();
    if (header.gameVersion != gameVersion) {
        Bad(file.name(), fmt::format("was made by game version {}; this is version {}", header.gameVersion, gameVersion));
    }
    std::map<std::string, std::pair<std::optional<std::uint64_t>, std::optional<std::uint64_t>>> files;
    for (const DesignerFile& recorded : header.designerData) files[recorded.path].first = recorded.hash;
    for (const DesignerFile& here : designerData) files[here.path].second = here.hash;
    std::vector<std::string> differing;
    for (const auto& [path, hashes] : files) {
        if (!hashes.first) {
            differing.push_back(path + " (new here)");
        } else if (!hashes.second) {
            differing.push_back(path + " (missing here)");
        } else if (*hashes.first != *hashes.second) {
            differing.push_back(path);
        }
    }
    if (!differing.empty()) {
        Bad(file.name(), fmt::format("was made with other designer data: {} differ{}", fmt::join(differing, ", "),
                                     differing.size() == 1 ? "s" : ""));
    }
}

}  // namespace Replay
