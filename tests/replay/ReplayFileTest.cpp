#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "replay/ReplayCodec.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFormat.h"
#include "replay/ReplayWriter.h"
#include "tests/replay/ReplayFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using Replay::ReplayFile;

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The sample frames, written with a state check and a popup mark on the
// second one, as a file's bytes.
std::vector<std::uint8_t> SampleFile(const Testing::TempDir& dir, bool flushEachFrame = false) {
    const std::filesystem::path path = dir.Path() / "sample.qreplay";
    Replay::ReplayWriter writer(path, ReplayTesting::SmallHeader());
    const auto frames = ReplayTesting::SampleFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::optional<Replay::StateCheck> check;
        std::optional<Replay::PopupMark> popups;
        if (i == 1) {
            check = Replay::StateCheck{7, true, 0.1f, 0.2f, 0.3f, 4, 5, 6, 0x0123456789abcdefull};
            popups = Replay::PopupMark{{"PausePopup", "LevelUpPopup"}};
        }
        writer.Add(frames[i], check, popups);
        if (flushEachFrame) writer.Flush();
    }
    writer.Flush();
    return Bytes(path);
}

std::string RefusalOf(std::vector<std::uint8_t> bytes) {
    try {
        static_cast<void>(ReplayFile::Parse(std::move(bytes), "bad.qreplay"));
    } catch (const Replay::ReplayError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackBitForBit) {
    const Testing::TempDir dir;
    const ReplayFile file = ReplayFile::Parse(SampleFile(dir), "sample");
    EXPECT_EQ(file.header(), ReplayTesting::SmallHeader());
    const auto expected = ReplayTesting::SampleFrames();
    ASSERT_EQ(file.frameCount(), expected.size());
    ReplayFile::Cursor cursor(file);
    Replay::RecordedFrame frame;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        cursor.Next(frame);
        EXPECT_EQ(frame.intake.length, expected[i].length) << "frame " << i + 1 << ": lengths are exact doubles";
        EXPECT_EQ(frame.intake.events, expected[i].events) << "frame " << i + 1;
        EXPECT_EQ(frame.check.has_value(), i == 1);
        EXPECT_EQ(frame.popups.has_value(), i == 1);
    }
    EXPECT_TRUE(cursor.finished());
    cursor = ReplayFile::Cursor(file);
    cursor.Next(frame);
    cursor.Next(frame);
    EXPECT_EQ(frame.check, (Replay::StateCheck{7, true, 0.1f, 0.2f, 0.3f, 4, 5, 6, 0x0123456789abcdefull}));
    EXPECT_EQ(frame.popups->shown, (std::vector<std::string>{"PausePopup", "LevelUpPopup"}));
}

TEST(ReplayFileTest, AFileCutShortPlaysToItsLastFlushAndIgnoresItsUnfinishedTail) {
    const Testing::TempDir dir;
    std::vector<std::uint8_t> bytes = SampleFile(dir, true);
    // The count says 7 frames; a crash after frames were written but before
    // the count was raised leaves more bytes than it counts.
    bytes[Replay::kFrameCountOffset] = 3;
    const ReplayFile file = ReplayFile::Parse(bytes, "cut");
    EXPECT_EQ(file.frameCount(), 3u);
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithWhatIsWrong) {
    const Testing::TempDir dir;
    const std::vector<std::uint8_t> good = SampleFile(dir);
    const std::size_t stream = Replay::kPreambleSize + (good[18] | good[19] << 8);
    const auto changed = [&good](std::size_t at, std::vector<std::uint8_t> with) {
        std::vector<std::uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const auto cut = [&good](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    std::vector<std::uint8_t> absurd = good;
    // The first frame's length (the stall-free 0 of a real clock's start) as 1e12 s.
    absurd[stream] = Replay::FrameFlag::kLengthInSeconds | Replay::FrameFlag::kEvents;
    double huge = 1e12;
    std::vector<std::uint8_t> hugeBytes(8);
    std::memcpy(hugeBytes.data(), &huge, 8);
    absurd.erase(absurd.begin() + static_cast<std::ptrdiff_t>(stream) + 1, absurd.begin() + static_cast<std::ptrdiff_t>(stream) + 2);
    absurd.insert(absurd.begin() + static_cast<std::ptrdiff_t>(stream) + 1, hugeBytes.begin(), hugeBytes.end());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const Case cases[] = {
        {"empty", {}, "replay bad.qreplay: ends inside its magic"},
        {"wrong magic", changed(0, {'P', 'K'}), "replay bad.qreplay: is not a replay (wrong magic)"},
        {"a foreign version", changed(8, {7, 0}), "replay bad.qreplay: has format version 7; this game reads version 1"},
        {"cut inside the header", cut(30), "replay bad.qreplay: ends inside its header"},
        {"cut inside the frames", cut(good.size() - 5), "replay bad.qreplay: frame 5 ends inside"},
        {"a claim of 10^9 frames", changed(10, {0x00, 0xca, 0x9a, 0x3b}),
         "replay bad.qreplay: claims 1000000000 frames, more than its"},
        {"garbage flags", changed(stream, {0xff}), "replay bad.qreplay: frame 1 has unknown flags 0xff"},
        {"an unknown event kind", changed(stream + 3, {0x77}), "replay bad.qreplay: frame 1 has an event of unknown kind 119"},
        {"an unknown key", changed(stream + 4, {200}), "replay bad.qreplay: frame 1 has a key event for unknown key 200"},
        {"an absurd frame time", absurd, "replay bad.qreplay: frame 1 lasts an absurd 1000000000000 s"},
    };
    for (const Case& c : cases) {
        const std::string refusal = RefusalOf(c.bytes);
        EXPECT_TRUE(refusal.starts_with(c.message)) << c.what << ": " << refusal;
        EXPECT_EQ(refusal.find('\n'), std::string::npos) << c.what << ": one line";
    }
}

TEST(ReplayFileTest, OtherDesignerDataOrAnotherVersionIsRefusedByName) {
    const Testing::TempDir dir;
    const ReplayFile file = ReplayFile::Parse(SampleFile(dir), "sample.qreplay");
    const std::vector<Replay::DesignerFile> same = ReplayTesting::SmallHeader().designerData;
    EXPECT_NO_THROW(Replay::CheckPlayable(file, "1.0.0", same));
    const auto refusal = [&file](std::string_view version, const std::vector<Replay::DesignerFile>& here) {
        try {
            Replay::CheckPlayable(file, version, here);
        } catch (const Replay::ReplayError& e) {
            return std::string(e.what());
        }
        return std::string("(accepted)");
    };
    EXPECT_EQ(refusal("1.1.0", same), "replay sample.qreplay: was made by game version 1.0.0; this is version 1.1.0");
    EXPECT_EQ(refusal("1.0.0", {{"GameData.json", 0x1235}, same[1]}),
              "replay sample.qreplay: was made with other designer data: GameData.json differs");
    EXPECT_EQ(refusal("1.0.0", {same[1], {"Tuning.json", 1}}),
              "replay sample.qreplay: was made with other designer data: GameData.json (missing here), "
              "Tuning.json (new here) differ");
}

}  // namespace
