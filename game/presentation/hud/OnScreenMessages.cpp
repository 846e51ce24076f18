/*
 * Shares the screen between message lines, one at a time. Each LateUpdate first has Follow compare
 * every line with the message noted for it, then has Advance choose the line in view, and last
 * writes the alphas. An index is either in _shown, once in _queue, or in neither.
 */
#include "game/presentation/hud/OnScreenMessages.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace GameTemplate::Scripts::Gameplay::UI {

OnScreenMessages::OnScreenMessages(OnScreenMessagesDef def) : _minimumSeconds(def.minimumSeconds) {
    for (Engine::UI::Text* text : def.lines) _lines.push_back({text, nullptr, ""});
}

void OnScreenMessages::Awake() {
    for (Line& line : _lines) {
        Engine::UI::Text* text = line.text.get();
        if (text == nullptr) continue;
        Engine::GameObject& object = text->gameObject();
        Engine::UI::CanvasGroup* group = object.GetComponent<Engine::UI::CanvasGroup>();
        line.group = group != nullptr ? group : &object.AddComponent<Engine::UI::CanvasGroup>();
    }
}

std::string OnScreenMessages::WantedMessage(const Line& line) {
    const Engine::UI::Text* text = line.text.get();
    if (text == nullptr || !text->enabled() || !text->gameObject().activeInHierarchy()) return {};
    return text->text();
}

// Notes what the line's owner asks for now.
void OnScreenMessages::Follow(std::size_t index) {
    Line& line = _lines[index];
    std::string wanted = WantedMessage(line);
    // A line that gave way also stops here, as its message is still noted, so it does not queue
    // again.
    if (wanted == line.message) return;
    const bool wasShown = _shown == index;
    // A changed text loses its old place and goes to the back, without standing in the queue
    // twice.
    std::erase(_queue, index);
    line.message = std::move(wanted);
    if (wasShown) _shown = kNone;
    if (line.message.empty()) return;
    if (wasShown && _queue.empty()) {
        // A new text on the line in view, with nobody waiting: it stays in view.
        _shown = index;
        _shownSince = Engine::Time::unscaledTime();
        return;
    }
    _queue.push_back(index);
}

void OnScreenMessages::Advance() {
    const float now = Engine::Time::unscaledTime();
    // With 1.2 s, a line seen since 10.0 can give way from about 11.2.
    const bool givesWay = _shown != kNone && !_queue.empty() && now - _shownSince >= _minimumSeconds;
    // It stays out of view until its owner shows a new message on it.
    if (givesWay) _shown = kNone;
    if (_shown == kNone && !_queue.empty()) {
        _shown = _queue.front();
        _queue.erase(_queue.begin());
        _shownSince = now;
    }
}

void OnScreenMessages::LateUpdate() {
    for (std::size_t i = 0; i < _lines.size(); ++i) Follow(i);
    Advance();
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // Only the alpha is changed, because WantedMessage would take a disabled text for one its
        // owner withdrew.
        if (Engine::UI::CanvasGroup* group = _lines[i].group.get()) group->alpha(i == _shown ? 1.0f : 0.0f);
    }
}

}  // namespace GameTemplate::Scripts::Gameplay::UI
