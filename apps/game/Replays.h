#pragma once
// How a run of the executable meets replays: the header of a run about to
// be recorded, where its recording goes, the F10 copy, and a replay opened
// for playback, whose header then shapes the run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/game/CommandLine.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"

namespace App {

// The local date and time as file names carry it: 20250103-224501.
[[nodiscard]] std::string LocalStamp();

// Opens the replay and checks that this game can play it (ReplayError).
[[nodiscard]] Replay::ReplayFile OpenReplay(const std::string& path);
// The recorded run's shape: device, orientation, seed, autopilot and bot,
// stress, debug read-outs and first scene.
void TakeRunShape(const Replay::RunHeader& header, Options& options);

// The header of the run about to start: `playValues` as the store held
// them at the start, `screen` the backend's render output when it draws.
[[nodiscard]] Replay::RunHeader HeaderOf(const Options& options, bool windowed, double frameStep,
                                         std::vector<Replay::StoredValue> playValues,
                                         std::optional<Replay::ScreenOutput> screen);
// --record's file, else a new one of the data dir's library; none with
// --no-record or without a data dir.
[[nodiscard]] std::optional<std::filesystem::path> RecordingPath(const Options& options,
                                                                 const std::optional<std::filesystem::path>& dataDir);

// F10 and the pause popup's button: the replay so far copied to a named
// file in the data dir (else the working directory), said on stderr.
void SaveReplay(Replay::ReplayRecorder* recorder, const std::optional<std::filesystem::path>& dataDir);

}  // namespace App
