#include "buttons/FocusScope.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "buttons/FocusIndicator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace QModules::Buttons {
namespace {

using Engine::Input::InputSystem;
using Engine::Input::Key;

// The enabled scopes, in the order they were enabled.
std::vector<Engine::WeakRef<FocusScope>>& Scopes() {
    static std::vector<Engine::WeakRef<FocusScope>> scopes;
    return scopes;
}

[[nodiscard]] bool AnyDown(const InputSystem& input, std::initializer_list<Key> keys) {
    return std::ranges::any_of(keys, [&input](Key key) { return input.GetKeyDown(key); });
}

struct Placed {
    QButtonUI* button;
    Engine::Vector2 centre;
    Engine::Vector2 halfSize;
};

Placed Place(QButtonUI* button) {
    const auto corners = Engine::UI::RectTransform::Of(button->gameObject()).GetWorldCorners();
    return {button,
            {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f},
            {std::abs(corners[2].x - corners[0].x) * 0.5f, std::abs(corners[2].y - corners[0].y) * 0.5f}};
}

// The arrow keys held down this frame, as a direction on screen (y up).
std::optional<Engine::Vector2> ArrowDown(const InputSystem& input) {
    if (AnyDown(input, {Key::Right, Key::D})) return Engine::Vector2{1.0f, 0.0f};
    if (AnyDown(input, {Key::Left, Key::A})) return Engine::Vector2{-1.0f, 0.0f};
    if (AnyDown(input, {Key::Up, Key::W})) return Engine::Vector2{0.0f, 1.0f};
    if (AnyDown(input, {Key::Down, Key::S})) return Engine::Vector2{0.0f, -1.0f};
    return std::nullopt;
}

// Of the buttons whose centres lie beyond `from`'s edge in `direction`, the
// nearest, counting a step aside twice as far as a step ahead; null when
// none does.
QButtonUI* Nearest(const std::vector<QButtonUI*>& buttons, QButtonUI* from, Engine::Vector2 direction) {
    const Placed origin = Place(from);
    const float edge = std::abs(direction.x) * origin.halfSize.x + std::abs(direction.y) * origin.halfSize.y;
    QButtonUI* nearest = nullptr;
    float nearestScore = std::numeric_limits<float>::infinity();
    for (QButtonUI* button : buttons) {
        if (button == from) continue;
        const Engine::Vector2 offset = Place(button).centre - origin.centre;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        if (ahead <= edge) continue;
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (const float score = ahead + 2.0f * aside; score < nearestScore) {
            nearest = button;
            nearestScore = score;
        }
    }
    return nearest;
}

}  // namespace

FocusScope* FocusScope::Active() {
    // Destroyed scopes are dropped first, so the last entry is a live one.
    std::erase_if(Scopes(), [](const Engine::WeakRef<FocusScope>& scope) { return !scope; });
    return Scopes().empty() ? nullptr : Scopes().back().get();
}

void FocusScope::OnEnable() { Scopes().emplace_back(this); }

void FocusScope::OnDisable() {
    std::erase_if(Scopes(), [this](const Engine::WeakRef<FocusScope>& scope) { return !scope || scope == this; });
    // Update will not see the key let go while the scope is disabled, so a held press is cancelled
    // here, not released.
    CancelKeyPress();
}

std::vector<QButtonUI*> FocusScope::Buttons() const {
    std::vector<Placed> placed;
    for (QButtonUI* button : gameObject().GetComponentsInChildren<QButtonUI>()) {
        if (button->isActiveAndEnabled() && button->isInteractable() &&
            button->gameObject().GetComponentInParent<FocusScope>() == this) {
            placed.push_back(Place(button));
        }
    }
    // Top to bottom (y grows upwards); a button whose centre lies within
    // half a row's height of the row's first one joins that row.
    std::ranges::stable_sort(placed, [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    std::vector<QButtonUI*> ordered;
    for (auto row = placed.begin(); row != placed.end();) {
        const auto rowEnd = std::find_if(row, placed.end(), [&row](const Placed& other) {
            return row->centre.y - other.centre.y > row->halfSize.y;
        });
        std::stable_sort(row, rowEnd, [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (auto it = row; it != rowEnd; ++it) ordered.push_back(it->button);
        row = rowEnd;
    }
    return ordered;
}

void FocusScope::Update() {
    const InputSystem* input = Engine::Runtime::Current().FindSystem<InputSystem>();
    // A key let go ends its press even after another scope took the keys.
    if (QButtonUI* pressed = m_keyPressed.get();
        pressed != nullptr && (input == nullptr || (!input->GetKey(Key::Return) && !input->GetKey(Key::Space)))) {
        m_keyPressed = nullptr;
        pressed->KeyUp();
    }
    if (Active() != this) return;
    if (m_settings.focusAtStart && !m_started) {
        Move(0);
        m_started = static_cast<bool>(m_focused);
    }
    if (input == nullptr) return;

    for (const Engine::Input::PointerEvent& event : input->pointers().events()) {
        if (event.phase == Engine::Input::PointerPhase::Down) Show(m_focused.get(), false);
    }
    if (input->GetKeyDown(Key::Tab)) {
        Move(m_visible ? 1 : 0);
    } else if (const std::optional<Engine::Vector2> direction = ArrowDown(*input);
               direction && m_settings.arrowsMove) {
        Step(*direction);
    }

    QButtonUI* focused = m_focused.get();
    if (m_visible && focused != nullptr && m_keyPressed == nullptr && AnyDown(*input, {Key::Return, Key::Space})) {
        m_keyPressed = focused;
        focused->KeyDown();
    }
}

void FocusScope::Move(int step) {
    const std::vector<QButtonUI*> buttons = Buttons();
    if (buttons.empty()) return;
    const auto current = std::ranges::find(buttons, m_focused.get());
    const int count = static_cast<int>(buttons.size());
    const auto first = std::ranges::find(buttons, m_firstFocus.get());
    int index = first != buttons.end() ? static_cast<int>(first - buttons.begin()) : 0;
    // The step counts only from a button still in the list. If the focused one is gone or no
    // longer interactable, the focus restarts at the preferred first button, or at index 0.
    if (current != buttons.end()) index = static_cast<int>(current - buttons.begin()) + step;
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder: with 5 buttons, -1 becomes 4.
    index = ((index % count) + count) % count;
    // Moving away during a held key cancels that press, so letting the key go does not tap the
    // button left behind.
    if (buttons[static_cast<std::size_t>(index)] != m_focused.get()) CancelKeyPress();
    Show(buttons[static_cast<std::size_t>(index)], true);
}

void FocusScope::Step(Engine::Vector2 direction) {
    const std::vector<QButtonUI*> buttons = Buttons();
    QButtonUI* const from = m_focused.get();
    if (!m_visible || std::ranges::find(buttons, from) == buttons.end()) return Move(0);
    QButtonUI* const to = Nearest(buttons, from, direction);
    if (to == nullptr) return;
    CancelKeyPress();
    Show(to, true);
}

void FocusScope::Show(QButtonUI* button, bool visible) {
    QButtonUI* previous = m_focused.get();
    if (previous != nullptr && previous != button) {
        if (auto* indicator = previous->GetComponent<FocusIndicator>()) indicator->Show(false);
    }
    m_focused = button;
    m_visible = visible && button != nullptr;
    if (button != nullptr) {
        if (auto* indicator = button->GetComponent<FocusIndicator>()) indicator->Show(m_visible);
    }
}

void FocusScope::CancelKeyPress() {
    if (QButtonUI* pressed = m_keyPressed.get()) pressed->KeyCancel();
    m_keyPressed = nullptr;
}

}  // namespace QModules::Buttons
