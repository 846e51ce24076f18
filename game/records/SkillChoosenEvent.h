#pragma once
// The player picked a skill card: its skill is applied and the experience
// bar is emptied.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Scripts::LevelUp {
// The designer's description of one skill card (name, text, kind, effect
// values); defined with the level-up choice. The record only points at it.
class SkillData;
}  // namespace GameTemplate::Scripts::LevelUp

namespace GameTemplate::Events::Gameplay {

class SkillChoosenEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(SkillChoosenEvent, QModules::EventsManager::IEvent)

    SkillChoosenEvent() noexcept : IEvent(false) {}

    // Borrowed: the skill asset outlives the round.
    const Scripts::LevelUp::SkillData* skillData = nullptr;
};

}  // namespace GameTemplate::Events::Gameplay
