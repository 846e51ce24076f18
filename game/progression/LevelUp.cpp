/*
 * Shows a message text when its event arrives and hides it after a wait. The wait runs as a
 * routine on this component, so the handler returns at once and the game goes on.
 */
#include "game/progression/LevelUp.h"

#include "events/EventBus.h"

namespace GameTemplate::Scripts::Gameplay {

using QModules::EventsManager::EventBus;

LevelUp::LevelUp(LevelUpDef def) : _duration(def.duration), _messageText(def.messageText) {}

void LevelUp::Start() {
    EventBus::singleton().AddListener<Events::Gameplay::LevelUpMessageEvent>(this);
    ShowText(false);
}

void LevelUp::OnDestroy() { EventBus::singleton().RemoveListener<Events::Gameplay::LevelUpMessageEvent>(this); }

void LevelUp::OnEventSent(Events::Gameplay::LevelUpMessageEvent& message) {
    ShowText(true);
    if (Engine::UI::Text* text = _messageText.get()) text->text(message.message);
    Engine::StartRoutine(*this, HideAfterDuration());
}

Engine::Routine LevelUp::HideAfterDuration() {
    co_await Engine::WaitForSeconds{_duration};
    ShowText(false);
}

void LevelUp::ShowText(bool visible) const {
    // Looked up at each call, because the text may be gone by the time the wait ends.
    if (Engine::UI::Text* text = _messageText.get()) text->enabled(visible);
}

}  // namespace GameTemplate::Scripts::Gameplay
