/*
 * Execute puts the stored text into a newly made record on each call and leaves the member
 * unchanged, so a command can be executed repeatedly.
 */
#include "game/progression/ShowLevelUpMessageCommand.h"

#include "events/EventBus.h"
#include "game/records/LevelUpMessageEvent.h"

namespace GameTemplate::Scripts::LevelUp::Commands {

void ShowLevelUpMessageCommand::Execute() {
    auto record = QModules::EventsManager::MakeEvent<Events::Gameplay::LevelUpMessageEvent>();
    record->message = _message;
    QModules::EventsManager::EventBus::singleton().Send(record);
}

}  // namespace GameTemplate::Scripts::LevelUp::Commands
