#pragma once
// The header and the frame records in bytes (see ReplayFormat.h). Decoding
// checks every value it reads and throws ReplayError saying what is wrong.

#include "replay/ByteCodec.h"
#include "replay/ReplayRecords.h"

namespace Replay {

void EncodeHeader(const RunHeader& header, ByteWriter& out);
[[nodiscard]] RunHeader DecodeHeader(ByteReader& in);

void EncodeFrame(const Engine::SeamFrame& intake, const std::optional<StateCheck>& check,
                 const std::optional<PopupMark>& popups, double frameStep, ByteWriter& out);
// Fills `frame` (reusing its storage); the message names frame `index`.
void DecodeFrame(ByteReader& in, double frameStep, std::uint64_t index, RecordedFrame& frame);

}  // namespace Replay
