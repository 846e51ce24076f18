#include "engine/input/InputSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::Input {
namespace {
constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
}  // namespace

SeamEvent KeyEvent(Key key, bool held) { return {SeamEventKind::Key, static_cast<std::uint8_t>(key), held ? 1 : 0}; }

SeamEvent PointerSeamEvent(const PointerEvent& pointer) {
    return {SeamEventKind::Pointer, static_cast<std::uint8_t>(pointer.phase), pointer.pointerId, pointer.position.x,
            pointer.position.y};
}

SeamEvent StickEvent(Vector2 value) { return {SeamEventKind::Stick, 0, 0, value.x, value.y}; }

SeamEvent PauseEvent(bool paused) { return {SeamEventKind::ApplicationPause, 0, paused ? 1 : 0}; }

SeamEvent QuitEvent() { return {SeamEventKind::Quit}; }

InputSystem::InputSystem()
    : m_axes{{{"Horizontal", true, Key::Left, Key::Right, Key::A, Key::D},
              {"Vertical", false, Key::Down, Key::Up, Key::S, Key::W}}},
      m_runtime(Runtime::TryCurrent()) {
    if (m_runtime != nullptr) {
        m_runtime->seam().AddChannel(*this, {SeamEventKind::Key, SeamEventKind::Pointer, SeamEventKind::Stick,
                                             SeamEventKind::ApplicationPause, SeamEventKind::Quit});
    }
}

InputSystem::~InputSystem() {
    if (m_runtime != nullptr) m_runtime->seam().RemoveChannel(*this);
}

void InputSystem::SetKey(Key key, bool held) {
    KeyState& state = m_pending[Index(key)];
    // Edges are latched until the next phase: a quick press and release leaves held false with
    // both down and up set. Reporting the same state again adds no edge.
    if (held && !state.held) state.down = true;
    if (!held && state.held) state.up = true;
    state.held = held;
}

void InputSystem::PushPointer(const PointerEvent& event) { m_pendingPointers.push_back(event); }

void InputSystem::UseSource(std::unique_ptr<IInputSource> source) { m_source = std::move(source); }

bool InputSystem::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    return m_source != nullptr && m_source->Rumble(lowFrequency, highFrequency, milliseconds);
}

void InputSystem::Collect(std::vector<SeamEvent>& events) {
    if (m_source) m_source->Poll(events);
}

void InputSystem::Apply(const SeamEvent& event) {
    switch (event.kind) {
        case SeamEventKind::Key:
            if (event.code < kKeyCount) SetKey(static_cast<Key>(event.code), event.number != 0);
            break;
        case SeamEventKind::Pointer:
            if (event.code > static_cast<std::uint8_t>(PointerPhase::Cancel)) break;
            PushPointer({event.number, static_cast<PointerPhase>(event.code), {event.x, event.y}});
            break;
        case SeamEventKind::Stick: SetStick({event.x, event.y}); break;
        case SeamEventKind::ApplicationPause:
            if (m_runtime != nullptr) m_runtime->NotifyApplicationPause(event.number != 0);
            break;
        case SeamEventKind::Quit:
            if (m_runtime != nullptr) m_runtime->RequestQuit();
            break;
        default: break;
    }
}

void InputSystem::OnInput() {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        m_keys[i] = m_pending[i];
        m_pending[i].down = false;
        m_pending[i].up = false;
    }
    m_pointers.Clear();
    for (const PointerEvent& event : m_pendingPointers) m_pointers.Push(event);
    m_pendingPointers.clear();

    // Radial dead zone, rescaled so that the output still spans 0..1.
    const float deflection = m_pendingStick.magnitude();
    m_stick = deflection <= kStickDeadZone
                  ? Vector2::zero()
                  : m_pendingStick * (std::min(1.0f, (deflection - kStickDeadZone) / (1.0f - kStickDeadZone)) / deflection);

    const float dt = Runtime::TryCurrent() ? Time::unscaledDeltaTime() : 0.0f;
    for (Axis& axis : m_axes) {
        const float target = KeyRaw(axis);
        if (target == 0.0f) {
            axis.value = Mathf::MoveTowards(axis.value, 0.0f, kGravity * dt);
            continue;
        }
        if (axis.value * target < 0.0f) axis.value = 0.0f;  // snap
        axis.value = Mathf::MoveTowards(axis.value, target, kSensitivity * dt);
    }
}

const InputSystem::Axis& InputSystem::FindAxis(std::string_view axisName) const {
    for (const Axis& axis : m_axes) {
        if (axis.name == axisName) return axis;
    }
    throw std::invalid_argument("unknown input axis \"" + std::string(axisName) + "\"");
}

float InputSystem::KeyRaw(const Axis& axis) const {
    const bool negative = m_keys[Index(axis.negative)].held || m_keys[Index(axis.negativeAlt)].held;
    const bool positive = m_keys[Index(axis.positive)].held || m_keys[Index(axis.positiveAlt)].held;
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float InputSystem::StickRaw(const Axis& axis) const { return axis.horizontal ? m_stick.x : m_stick.y; }

float InputSystem::GetAxis(std::string_view axisName) const {
    const Axis& axis = FindAxis(axisName);
    const float stick = StickRaw(axis);
    // The dead zone yields exact zeros, so a resting stick leaves the axis to the keys.
    return stick != 0.0f ? stick : axis.value;
}

float InputSystem::GetAxisRaw(std::string_view axisName) const {
    const Axis& axis = FindAxis(axisName);
    const float stick = StickRaw(axis);
    return stick != 0.0f ? stick : KeyRaw(axis);
}

bool InputSystem::GetKey(Key key) const { return m_keys[Index(key)].held; }

bool InputSystem::GetKeyDown(Key key) const { return m_keys[Index(key)].down; }

bool InputSystem::GetKeyUp(Key key) const { return m_keys[Index(key)].up; }

}  // namespace Engine::Input
