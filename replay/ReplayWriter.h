#pragma once
// ReplayWriter: a replay file written as the run goes. Frames are buffered
// and reach the file at each Flush, which then raises the file's frame
// count: after a Flush the file is a whole replay of the frames so far,
// and a crash loses at most what came after the last one.
//
// A file that cannot be created is a ReplayError; a write that fails later
// (a full disk) is logged once, and the writer stops writing (ok() false)
// while the run goes on.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "replay/ByteCodec.h"
#include "replay/ReplayRecords.h"

namespace Replay {

class ReplayWriter {
public:
    // Creates or replaces `path`, with its parent directories.
    ReplayWriter(std::filesystem::path path, const RunHeader& header);

    void Add(const Engine::SeamFrame& intake, const std::optional<StateCheck>& check,
             const std::optional<PopupMark>& popups);
    void Flush();
    // Flushes, then copies the file to `target` (replaced if it exists).
    // ReplayError naming `target` when the copy fails.
    void CopyTo(const std::filesystem::path& target);

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] bool ok() const { return m_file != nullptr; }
    // Frames added, and bytes the file holds after the next Flush.
    [[nodiscard]] std::uint64_t frames() const { return m_frames; }
    [[nodiscard]] std::uint64_t bytes() const { return m_written + m_buffer.size(); }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Fail(const char* what);

    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, Closer> m_file;
    double m_frameStep;
    ByteWriter m_buffer;
    std::uint64_t m_frames = 0;
    std::uint64_t m_written = 0;
};

}  // namespace Replay
