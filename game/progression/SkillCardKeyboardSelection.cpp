/*
 * Moves a selection over the popup's cards with newly pressed keys and chooses the selected card.
 * The cards are fetched anew each frame, so the index is wrapped to the current count before it is
 * used, and the selection marks are updated only when the index has changed.
 */
#include "game/progression/SkillCardKeyboardSelection.h"

#include <initializer_list>

#include "engine/input/InputSystem.h"
#include "game/progression/LevelUpPopup.h"

namespace GameTemplate::Scripts::LevelUp {
namespace {

using Engine::Input::InputSystem;
using Engine::Input::Key;

[[nodiscard]] bool AnyDown(const InputSystem& input, std::initializer_list<Key> keys) {
    for (const Key key : keys) {
        if (input.GetKeyDown(key)) return true;
    }
    return false;
}

}  // namespace

void SkillCardKeyboardSelection::Update() {
    const LevelUpPopup* popup = GetComponent<LevelUpPopup>();
    const InputSystem* input = Engine::Runtime::Current().FindSystem<InputSystem>();
    if (popup == nullptr) return;
    const std::vector<SkillCard*> cards = popup->SkillCards();
    if (cards.empty()) return;
    const int count = static_cast<int>(cards.size());

    if (input != nullptr) {
        if (AnyDown(*input, {Key::Down, Key::Right, Key::S, Key::D})) _selectedIndex += 1;
        if (AnyDown(*input, {Key::Up, Key::Left, Key::W, Key::A})) _selectedIndex -= 1;
    }
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder: with 3 cards, -1 becomes 2, the last card, and 3 becomes 0.
    _selectedIndex = ((_selectedIndex % count) + count) % count;
    // The shown index starts at -1, so the first pass with cards marks one even without a key
    // press.
    if (_selectedIndex != _shownIndex) {
        for (int i = 0; i < count; ++i) cards[static_cast<size_t>(i)]->Select(i == _selectedIndex);
        _shownIndex = _selectedIndex;
    }
    if (input != nullptr && AnyDown(*input, {Key::Return, Key::Space})) {
        cards[static_cast<size_t>(_selectedIndex)]->OnSkillChosen();
    }
}

}  // namespace GameTemplate::Scripts::LevelUp
