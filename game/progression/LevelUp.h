#pragma once
// LevelUp: the message line that tells the player about a level-up.
//
// From Start it hides its text and hears LevelUpMessageEvent on the shared
// bus until it is destroyed. A message shows the text with the record's
// message and hides it again `duration` seconds of game time later. A
// second message within that time replaces the text but not the timer: the
// line goes when the first timer runs out.
//
// The text is a borrowed scene reference, hidden by disabling it (so the
// component may sit on the text's own object); without one nothing shows.

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "events/IEventListener.h"
#include "game/records/LevelUpMessageEvent.h"

namespace GameTemplate::Scripts::Gameplay {

struct LevelUpDef {
    Engine::UI::Text* messageText = nullptr;
    float duration = 2.5f;  // seconds of game time
};

class LevelUp final : public Engine::Component,
                      public QModules::EventsManager::IEventListener<Events::Gameplay::LevelUpMessageEvent> {
public:
    explicit LevelUp(LevelUpDef def);

    void OnEventSent(Events::Gameplay::LevelUpMessageEvent& message) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine HideAfterDuration();
    void ShowText(bool visible) const;

    float _duration;
    Engine::WeakRef<Engine::UI::Text> _messageText;
};

}  // namespace GameTemplate::Scripts::Gameplay
