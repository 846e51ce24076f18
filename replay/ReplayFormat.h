#pragma once
// The .qreplay layout, version 1. Numbers are little-endian; "varint" is an
// unsigned LEB128, "svarint" a zig-zag one, "string" a varint length and
// UTF-8 bytes, f32 / f64 the IEEE bits.
//
//   magic          8 bytes  "QREPLAY" and a 0x1a byte
//   format         u16      kFormatVersion
//   frames         u64      frames in the stream; the recorder raises it
//                           once a second, so a file cut short by a crash
//                           still plays to its last whole second, and
//                           bytes after the counted frames are ignored
//   header size    u32      bytes of the header that follows
//   header         see RunHeader and EncodeHeader: who made the run and
//                  how it started
//   frames         `frames` records, one per frame in order:
//     flags        u8       bits 0-1: the frame's length (kLength*), bit 2:
//                           events follow, bit 3: a state check follows,
//                           bit 4: a popup mark follows; the rest are 0
//     length       none (the header's frame step), varint nanoseconds, or f64 seconds
//     events       varint count, then each: u8 kind (Engine::SeamEventKind)
//                  and by kind:
//                    Key              u8 key, u8 held (0 or 1)
//                    Pointer          u8 phase, svarint pointer id, f32 x, f32 y
//                    Stick            f32 x, f32 y
//                    ApplicationPause u8 paused (0 or 1)
//                    Screen           f32 width, f32 height, f32 pixels per point
//                    Outcome          u8 id, varint refusals
//                    Quit, DeviceTurn nothing
//     state check  varint second, u8 player present, f32 player x, f32 player
//                  y, f32 player hit points, varint live enemies, varint
//                  kills, varint level, u64 random state hash
//     popup mark   varint popups shown, then each one's name as a string
//
// A 10-minute round in a window at 60 frames a second takes about 5 bytes
// a frame and 40 a second of checks: some 200 KB.

#include <array>
#include <cstdint>

namespace Replay {

inline constexpr std::array<std::uint8_t, 8> kMagic = {'Q', 'R', 'E', 'P', 'L', 'A', 'Y', 0x1a};
inline constexpr std::uint16_t kFormatVersion = 1;
// Bytes before the header: magic, format, frames, header size.
inline constexpr std::size_t kPreambleSize = 8 + 2 + 8 + 4;
inline constexpr std::size_t kFrameCountOffset = 8 + 2;

namespace FrameFlag {
inline constexpr std::uint8_t kLengthMask = 0x03;
inline constexpr std::uint8_t kLengthIsStep = 0;
inline constexpr std::uint8_t kLengthInNanoseconds = 1;
inline constexpr std::uint8_t kLengthInSeconds = 2;
inline constexpr std::uint8_t kEvents = 0x04;
inline constexpr std::uint8_t kStateCheck = 0x08;
inline constexpr std::uint8_t kPopupMark = 0x10;
inline constexpr std::uint8_t kKnown = 0x1f;
}  // namespace FrameFlag

// A frame longer than this is no recording of a run: a stall as long as a
// day still plays, anything beyond is damage.
inline constexpr double kMaximumFrameSeconds = 86400.0;
// Pointers and screens live within this many pixels.
inline constexpr float kMaximumPixels = 1.0e6f;

}  // namespace Replay
