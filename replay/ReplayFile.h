#pragma once
// ReplayFile: a replay read back and checked whole before anything plays:
// the magic, the format version, the header, and every counted frame. A
// file that fails is a ReplayError "replay <file>: <what is wrong>", one
// line for the person who has to deal with it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay/ByteCodec.h"
#include "replay/ReplayRecords.h"

namespace Replay {

class ReplayFile {
public:
    // Larger than any recording of a run: a file beyond it is refused
    // before it is read.
    static constexpr std::uintmax_t kMaximumBytes = std::uintmax_t{1} << 30;

    [[nodiscard]] static ReplayFile Open(const std::filesystem::path& path);
    // `name` stands for the file in messages.
    [[nodiscard]] static ReplayFile Parse(std::vector<std::uint8_t> bytes, std::string name);

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const RunHeader& header() const { return m_header; }
    [[nodiscard]] std::uint64_t frameCount() const { return m_frameCount; }

    // The frames in order, decoded one at a time.
    class Cursor {
    public:
        explicit Cursor(const ReplayFile& file);
        [[nodiscard]] bool finished() const { return m_next == m_file->m_frameCount; }
        // The frame after the last one read; the first is frame 1.
        [[nodiscard]] std::uint64_t nextFrame() const { return m_next + 1; }
        void Next(RecordedFrame& frame);

    private:
        const ReplayFile* m_file;
        ByteReader m_reader;
        std::uint64_t m_next = 0;
    };

private:
    ReplayFile() = default;

    std::string m_name;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_streamStart = 0;
    RunHeader m_header;
    std::uint64_t m_frameCount = 0;
};

// Refuses a replay the game here cannot play the same: another game
// version, or designer data that differs in any file. The message names
// the file, the versions or the designer files that differ.
void CheckPlayable(const ReplayFile& file, std::string_view gameVersion, const std::vector<DesignerFile>& designerData);

}  // namespace Replay
