#pragma once
// InputSystem: keyboard axes, a few keys, pointers and the gamepad stick,
// read once per frame in the runtime's input phase.
//
// With a window, an input source (SdlInput) is attached and reports what
// SDL's event queue holds: keys, mouse and touch as pointers (render-output
// pixels), the gamepad stick, focus changes and the close request. Without
// one nothing arrives by itself, and tests or the autopilot inject key states
// and pointer events. The source is one of the frame seam's channels: it is
// polled when the frame takes in its events (before the input phase), and
// a replay feeds the recorded events instead. Each input phase makes
// everything reported since the previous phase current: injected input is
// seen in the next phase, the source's in the frame that polled it. A press
// and release between two phases still read as GetKeyDown and GetKeyUp.
//
// Access: Engine::Runtime::Current().System<Engine::Input::InputSystem>().
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerEvents.h"

namespace Engine::Input {

// The keys gameplay and the interface ask about. Arrows and WASD both drive
// the axes; Back is Escape, the platform's back button and the gamepad's
// Back and B buttons; Pause is P and the gamepad's Start; Mute is M,
// DebugReadouts F3 and Screenshot F12. A gamepad also reports its d-pad as
// the arrows, A as Return, and its right shoulder as Tab (the next control).
enum class Key : std::uint8_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    A = 4,
    D = 5,
    W = 6,
    S = 7,
    Space = 8,
    Return = 9,
    Back = 10,
    Screenshot = 11,
    Tab = 12,
    Pause = 13,
    Mute = 14,
    DebugReadouts = 15,
};
inline constexpr std::size_t kKeyCount = 16;

class InputSystem;

// The frame seam's events of the input system's kinds.
[[nodiscard]] SeamEvent KeyEvent(Key key, bool held);
[[nodiscard]] SeamEvent PointerSeamEvent(const PointerEvent& pointer);
// The gamepad's left stick, each component in -1..1, y up.
[[nodiscard]] SeamEvent StickEvent(Vector2 value);
// Focus lost or the app sent to the background (true), and back (false):
// Runtime::NotifyApplicationPause.
[[nodiscard]] SeamEvent PauseEvent(bool paused);
// The window's close request: Runtime::RequestQuit.
[[nodiscard]] SeamEvent QuitEvent();

// Where real input comes from. Poll runs when each frame takes in its
// events and appends what arrived since the previous poll, in order.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(std::vector<SeamEvent>& events) = 0;
    // Rumble on the source's gamepad; false where there is none or it
    // cannot rumble.
    virtual bool Rumble(float /*lowFrequency*/, float /*highFrequency*/, int /*milliseconds*/) { return false; }
};

class InputSystem final : public IRuntimeSystem, public ISeamChannel {
public:
    // Keyboard axes move towards the pressed direction at kSensitivity units
    // per second of unscaled time, return to 0 at kGravity, and jump to 0
    // first when the opposite direction is pressed (snap).
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;
    // Stick deflections shorter than this read as 0; the rest is rescaled
    // so that the output still starts at 0 and reaches 1.
    static constexpr float kStickDeadZone = 0.19f;

    InputSystem();
    ~InputSystem() override;

    // "Horizontal" or "Vertical" in -1..1, smoothed for keys; a stick
    // deflection overrides the keys. std::invalid_argument naming the axis
    // for any other name.
    [[nodiscard]] float GetAxis(std::string_view axisName) const;
    // -1, 0 or 1 from the keys, or the stick's value past the dead zone.
    [[nodiscard]] float GetAxisRaw(std::string_view axisName) const;

    [[nodiscard]] bool GetKey(Key key) const;
    // Pressed / released since the previous input phase.
    [[nodiscard]] bool GetKeyDown(Key key) const;
    [[nodiscard]] bool GetKeyUp(Key key) const;

    // This frame's pointer events; valid until the next input phase.
    [[nodiscard]] const PointerFrame& pointers() const { return m_pointers; }

    // Injected input (tests, bots inside the simulation); the source's comes
    // through the seam.
    void SetKey(Key key, bool held);
    void PushPointer(const PointerEvent& event);
    // The gamepad's left stick, each component in -1..1, y up.
    void SetStick(Vector2 value) { m_pendingStick = value; }

    // The system owns the source; nullptr detaches it (headless).
    void UseSource(std::unique_ptr<IInputSource> source);
    [[nodiscard]] IInputSource* source() const { return m_source.get(); }

    // Rumble on the first connected gamepad (see IInputSource::Rumble); each
    // call replaces the previous effect. False without a source.
    [[nodiscard]] bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

    void OnInput() override;
    // The seam channel: polls the source; applies key, pointer, stick,
    // pause and quit events.
    void Collect(std::vector<SeamEvent>& events) override;
    void Apply(const SeamEvent& event) override;

private:
    struct Axis {
        std::string_view name;
        bool horizontal;  // reads the stick's x, else its y
        Key negative;
        Key positive;
        Key negativeAlt;
        Key positiveAlt;
        float value = 0.0f;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    [[nodiscard]] const Axis& FindAxis(std::string_view axisName) const;
    [[nodiscard]] float KeyRaw(const Axis& axis) const;
    [[nodiscard]] float StickRaw(const Axis& axis) const;

    std::array<KeyState, kKeyCount> m_pending{};
    std::array<KeyState, kKeyCount> m_keys{};
    std::vector<PointerEvent> m_pendingPointers;
    PointerFrame m_pointers;
    Vector2 m_pendingStick;
    Vector2 m_stick;
    std::array<Axis, 2> m_axes;
    std::unique_ptr<IInputSource> m_source;
    // The runtime whose seam this system is a channel of, if any.
    Runtime* m_runtime;
};

}  // namespace Engine::Input
