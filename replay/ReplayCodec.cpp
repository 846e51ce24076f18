#include "replay/ReplayCodec.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/InputSystem.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFormat.h"

namespace Replay {
namespace {

using Engine::SeamEvent;
using Engine::SeamEventKind;

constexpr std::uint8_t kWindowed = 0x01;
constexpr std::uint8_t kAutoplay = 0x02;
constexpr std::uint8_t kParked = 0x04;
constexpr std::uint8_t kDebug = 0x08;
constexpr std::uint8_t kScreen = 0x10;

constexpr std::uint8_t kIntValue = 0;
constexpr std::uint8_t kFloatValue = 1;
constexpr std::uint8_t kStringValue = 2;

constexpr auto kLastPointerPhase = static_cast<std::uint8_t>(Engine::Input::PointerPhase::Cancel);
constexpr std::uint32_t kMaximumStressEnemies = 100000;

[[noreturn]] void Bad(const std::string& what) { throw ReplayError(what); }

bool Flag(ByteReader& in, std::string_view what) {
    const std::uint8_t value = in.U8(what);
    if (value > 1) Bad(fmt::format("has {} for {}, which is 0 or 1", value, what));
    return value == 1;
}

float Coordinate(ByteReader& in, std::string_view what) {
    const float value = in.F32(what);
    if (!std::isfinite(value) || std::fabs(value) > kMaximumPixels) Bad(fmt::format("has {} for {}", value, what));
    return value;
}

// A count of records that each take at least one byte.
std::uint64_t Count(ByteReader& in, std::string_view what) {
    const std::uint64_t count = in.Varint(what);
    if (count > in.remaining()) Bad(fmt::format("claims {} {} in {} bytes", count, what, in.remaining()));
    return count;
}

// A window's render output: at least a pixel each way, a sane density.
ScreenOutput DecodeScreen(ByteReader& in) {
    ScreenOutput screen;
    screen.width = Coordinate(in, "a screen's width");
    screen.height = Coordinate(in, "a screen's height");
    screen.pixelDensity = in.F32("a screen's density");
    if (!(screen.width >= 1.0f && screen.height >= 1.0f && screen.pixelDensity > 0.0f && screen.pixelDensity <= 16.0f))
        Bad(fmt::format("has a screen of {} x {} pixels at {} pixels per point", screen.width, screen.height,
                        screen.pixelDensity));
    return screen;
}

void EncodeEvent(const SeamEvent& event, ByteWriter& out) {
    out.U8(static_cast<std::uint8_t>(event.kind));
    switch (event.kind) {
        case SeamEventKind::Key:
            out.U8(event.code);
            out.U8(event.number != 0 ? 1 : 0);
            break;
        case SeamEventKind::Pointer:
            out.U8(event.code);
            out.SignedVarint(event.number);
            out.F32(event.x);
            out.F32(event.y);
            break;
        case SeamEventKind::Stick:
            out.F32(event.x);
            out.F32(event.y);
            break;
        case SeamEventKind::ApplicationPause: out.U8(event.number != 0 ? 1 : 0); break;
        case SeamEventKind::Screen:
            out.F32(event.x);
            out.F32(event.y);
            out.F32(event.z);
            break;
        case SeamEventKind::Outcome:
            out.U8(event.code);
            out.Varint(static_cast<std::uint64_t>(event.number));
            break;
        case SeamEventKind::Quit:
        case SeamEventKind::DeviceTurn: break;
    }
}

SeamEvent DecodeEvent(ByteReader& in) {
    SeamEvent event;
    const std::uint8_t kind = in.U8("an event");
    if (kind == 0 || kind > Engine::kLastSeamEventKind) Bad(fmt::format("has an event of unknown kind {}", kind));
    event.kind = static_cast<SeamEventKind>(kind);
    switch (event.kind) {
        case SeamEventKind::Key:
            event.code = in.U8("a key event");
            if (event.code >= Engine::Input::kKeyCount) Bad(fmt::format("has a key event for unknown key {}", event.code));
            event.number = Flag(in, "a key's state") ? 1 : 0;
            break;
        case SeamEventKind::Pointer:
            event.code = in.U8("a pointer event");
            if (event.code > kLastPointerPhase) Bad(fmt::format("has a pointer event of unknown phase {}", event.code));
            event.number = in.SignedVarint("a pointer event");
            event.x = Coordinate(in, "a pointer's x");
            event.y = Coordinate(in, "a pointer's y");
            break;
        case SeamEventKind::Stick:
            event.x = in.F32("a stick event");
            event.y = in.F32("a stick event");
            if (!(std::fabs(event.x) <= 1.0f && std::fabs(event.y) <= 1.0f))
                Bad(fmt::format("has a stick deflection of {}, {}", event.x, event.y));
            break;
        case SeamEventKind::ApplicationPause: event.number = Flag(in, "a pause event") ? 1 : 0; break;
        case SeamEventKind::Screen: {
            const ScreenOutput screen = DecodeScreen(in);
            event.x = screen.width;
            event.y = screen.height;
            event.z = screen.pixelDensity;
            break;
        }
        case SeamEventKind::Outcome: {
            event.code = in.U8("an outcome event");
            const std::uint64_t refusals = in.Varint("an outcome event");
            if (refusals > 1'000'000) Bad(fmt::format("has an outcome refused {} times in one frame", refusals));
            event.number = static_cast<std::int64_t>(refusals);
            break;
        }
        case SeamEventKind::Quit:
        case SeamEventKind::DeviceTurn: break;
    }
    return event;
}

void EncodeCheck(const StateCheck& check, ByteWriter& out) {
    out.Varint(check.second);
    out.U8(check.playerPresent ? 1 : 0);
    out.F32(check.playerX);
    out.F32(check.playerY);
    out.F32(check.playerHp);
    out.Varint(check.liveEnemies);
    out.Varint(check.kills);
    out.Varint(check.level);
    out.U64(check.randomState);
}

StateCheck DecodeCheck(ByteReader& in) {
    StateCheck check;
    check.second = in.Varint("a state check");
    check.playerPresent = Flag(in, "a state check's player");
    // Any bits: the check compares them as they are.
    check.playerX = in.F32("a state check");
    check.playerY = in.F32("a state check");
    check.playerHp = in.F32("a state check");
    check.liveEnemies = in.Varint("a state check");
    check.kills = in.Varint("a state check");
    check.level = in.Varint("a state check");
    check.randomState = in.U64("a state check");
    return check;
}

}  // namespace

void EncodeHeader(const RunHeader& header, ByteWriter& out) {
    out.String(header.gameVersion);
    out.Varint(header.designerData.size());
    for (const DesignerFile& file : header.designerData) {
        out.String(file.path);
        out.U64(file.hash);
    }
    out.String(header.device);
    out.U8(header.orientation);
    out.Varint(header.seed);
    out.U8(static_cast<std::uint8_t>((header.windowed ? kWindowed : 0) | (header.autoplay ? kAutoplay : 0) |
                                     (header.parked ? kParked : 0) | (header.debug ? kDebug : 0) |
                                     (header.screen ? kScreen : 0)));
    out.U8(static_cast<std::uint8_t>(header.bot));
    out.F64(header.frameStep);
    out.Varint(header.stressEnemies);
    out.String(header.scene);
    if (header.screen) {
        out.F32(header.screen->width);
        out.F32(header.screen->height);
        out.F32(header.screen->pixelDensity);
    }
    out.Varint(header.stored.size());
    for (const StoredValue& stored : header.stored) {
        out.String(stored.key);
        if (const auto* number = std::get_if<std::int32_t>(&stored.value)) {
            out.U8(kIntValue);
            out.SignedVarint(*number);
        } else if (const auto* real = std::get_if<float>(&stored.value)) {
            out.U8(kFloatValue);
            out.F32(*real);
        } else {
            out.U8(kStringValue);
            out.String(std::get<std::string>(stored.value));
        }
    }
}

RunHeader DecodeHeader(ByteReader& in) {
    RunHeader header;
    header.gameVersion = in.String("the game version");
    const std::uint64_t files = Count(in, "designer files");
    for (std::uint64_t i = 0; i < files; ++i) {
        DesignerFile file;
        file.path = in.String("a designer file's name");
        file.hash = in.U64("a designer file's hash");
        header.designerData.push_back(std::move(file));
    }
    header.device = in.String("the device");
    header.orientation = in.U8("the orientation");
    if (header.orientation > 1) Bad(fmt::format("has unknown orientation {}", header.orientation));
    const std::uint64_t seed = in.Varint("the seed");
    if (seed > UINT32_MAX) Bad(fmt::format("has seed {}, above 32 bits", seed));
    header.seed = static_cast<std::uint32_t>(seed);
    const std::uint8_t flags = in.U8("the run's flags");
    if ((flags & ~(kWindowed | kAutoplay | kParked | kDebug | kScreen)) != 0)
        Bad(fmt::format("has unknown run flags {:#x}", flags));
    header.windowed = (flags & kWindowed) != 0;
    header.autoplay = (flags & kAutoplay) != 0;
    header.parked = (flags & kParked) != 0;
    header.debug = (flags & kDebug) != 0;
    const std::uint8_t bot = in.U8("the bot");
    if (bot > static_cast<std::uint8_t>(GameTemplate::Gameplay::Input::Bot::Idle)) Bad(fmt::format("has unknown bot {}", bot));
    header.bot = static_cast<GameTemplate::Gameplay::Input::Bot>(bot);
    header.frameStep = in.F64("the frame step");
    if (!(header.frameStep > 0.0 && header.frameStep <= 1.0)) Bad(fmt::format("has a frame step of {} s", header.frameStep));
    const std::uint64_t enemies = in.Varint("the stress run's enemies");
    if (enemies > kMaximumStressEnemies) Bad(fmt::format("asks a stress run of {} enemies", enemies));
    header.stressEnemies = static_cast<std::uint32_t>(enemies);
    header.scene = in.String("the scene");
    if ((flags & kScreen) != 0) header.screen = DecodeScreen(in);
    const std::uint64_t stored = Count(in, "stored values");
    for (std::uint64_t i = 0; i < stored; ++i) {
        StoredValue value;
        value.key = in.String("a stored value's key");
        switch (const std::uint8_t type = in.U8("a stored value")) {
            case kIntValue: {
                const std::int64_t number = in.SignedVarint("a stored value");
                if (number < INT32_MIN || number > INT32_MAX) Bad(fmt::format("has stored value {} beyond 32 bits", number));
                value.value = static_cast<std::int32_t>(number);
                break;
            }
            case kFloatValue: value.value = in.F32("a stored value"); break;
            case kStringValue: value.value = in.String("a stored value"); break;
            default: Bad(fmt::format("has a stored value of unknown type {}", type));
        }
        header.stored.push_back(std::move(value));
    }
    return header;
}

void EncodeFrame(const Engine::SeamFrame& intake, const std::optional<StateCheck>& check,
                 const std::optional<PopupMark>& popups, double frameStep, ByteWriter& out) {
    // The shortest form that reads back as the same double: a real
    // clock's lengths are whole nanoseconds.
    const double length = intake.length;
    const bool inRange = length >= 0.0 && length <= kMaximumFrameSeconds;
    const std::int64_t nanoseconds = inRange ? std::llround(length * 1e9) : -1;
    std::uint8_t flags = FrameFlag::kLengthInSeconds;
    if (length == frameStep) {
        flags = FrameFlag::kLengthIsStep;
    } else if (inRange && static_cast<double>(nanoseconds) / 1e9 == length) {
        flags = FrameFlag::kLengthInNanoseconds;
    }
    if (!intake.events.empty()) flags |= FrameFlag::kEvents;
    if (check) flags |= FrameFlag::kStateCheck;
    if (popups) flags |= FrameFlag::kPopupMark;
    out.U8(flags);
    if ((flags & FrameFlag::kLengthMask) == FrameFlag::kLengthInNanoseconds) out.Varint(static_cast<std::uint64_t>(nanoseconds));
    if ((flags & FrameFlag::kLengthMask) == FrameFlag::kLengthInSeconds) out.F64(length);
    if (!intake.events.empty()) {
        out.Varint(intake.events.size());
        for (const SeamEvent& event : intake.events) EncodeEvent(event, out);
    }
    if (check) EncodeCheck(*check, out);
    if (popups) {
        out.Varint(popups->shown.size());
        for (const std::string& name : popups->shown) out.String(name);
    }
}

void DecodeFrame(ByteReader& in, double frameStep, std::uint64_t index, RecordedFrame& frame) {
    try {
        const std::uint8_t flags = in.U8("its flags");
        if ((flags & ~FrameFlag::kKnown) != 0 || (flags & FrameFlag::kLengthMask) == 3)
            Bad(fmt::format("has unknown flags {:#04x}", flags));
        double& length = frame.intake.length;
        switch (flags & FrameFlag::kLengthMask) {
            case FrameFlag::kLengthIsStep: length = frameStep; break;
            case FrameFlag::kLengthInNanoseconds: {
                length = static_cast<double>(in.Varint("its length")) / 1e9;
                break;
            }
            default: length = in.F64("its length"); break;
        }
        if (!(length >= 0.0 && length <= kMaximumFrameSeconds)) Bad(fmt::format("lasts an absurd {} s", length));
        frame.intake.events.clear();
        if ((flags & FrameFlag::kEvents) != 0) {
            const std::uint64_t count = Count(in, "events");
            if (count == 0) Bad("has an empty list of events");
            for (std::uint64_t i = 0; i < count; ++i) frame.intake.events.push_back(DecodeEvent(in));
        }
        frame.check.reset();
        if ((flags & FrameFlag::kStateCheck) != 0) frame.check = DecodeCheck(in);
        frame.popups.reset();
        if ((flags & FrameFlag::kPopupMark) != 0) {
            PopupMark& mark = frame.popups.emplace();
            const std::uint64_t count = Count(in, "popups");
            for (std::uint64_t i = 0; i < count; ++i) mark.shown.push_back(in.String("a popup's name"));
        }
    } catch (const ReplayError& e) {
        throw ReplayError(fmt::format("frame {} {}", index, e.what()));
    }
}

}  // namespace Replay
