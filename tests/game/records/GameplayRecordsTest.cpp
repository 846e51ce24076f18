/*
 * Runs one set of checks over each record type listed in AllRecords: its bubbling flag, its base
 * events and its qualified name. The single test unpacks a tuple of default-made records and
 * repeats the checks per type, so a new record is covered once it is added to that tuple and goes
 * unchecked until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "events/EventPtr.h"
#include "game/records/BallShieldEffectEvent.h"
#include "game/records/BlackHoleEffectEvent.h"
#include "game/records/ChainLightingEffectEvent.h"
#include "game/records/CountdownTimerFinished.h"
#include "game/records/EXPGainEffectEvent.h"
#include "game/records/ExplosionEvent.h"
#include "game/records/HomingRocketEffectEvent.h"
#include "game/records/HpHealEffectEvent.h"
#include "game/records/HudTargetStateChanged.h"
#include "game/records/LaserEffectEvent.h"
#include "game/records/LevelUpMessageEvent.h"
#include "game/records/MachineGunEffectEvent.h"
#include "game/records/PickupRadiusEffectEvent.h"
#include "game/records/RotateControllerPressed.h"
#include "game/records/ShockwaveEffectEvent.h"
#include "game/records/SkillChoosenEvent.h"
#include "game/records/SpeedEffectEvent.h"
#include "game/records/UnitDied.h"
#include "game/records/UnitSpawned.h"
#include "game/records/WeaponLevelUp.h"

namespace {

namespace Gameplay = GameTemplate::Events::Gameplay;
using QModules::EventsManager::MakeEvent;

using AllRecords =
    std::tuple<Gameplay::RotateControllerPressed, Gameplay::UnitDied, Gameplay::UnitSpawned,
               Gameplay::HudTargetStateChanged, Gameplay::CountdownTimerFinished, Gameplay::WeaponLevelUp,
               Gameplay::MachineGunEffectEvent, Gameplay::PickupRadiusEffectEvent, Gameplay::HpHealEffectEvent,
               Gameplay::LaserEffectEvent, Gameplay::BallShieldEffectEvent, Gameplay::ChainLightingEffectEvent,
               Gameplay::ShockwaveEffectEvent, Gameplay::EXPGainEffectEvent, Gameplay::SpeedEffectEvent,
               Gameplay::BlackHoleEffectEvent, Gameplay::HomingRocketEffectEvent, Gameplay::LevelUpMessageEvent,
               Gameplay::ExplosionEvent, Gameplay::SkillChoosenEvent>;

// A record's only event base is IEvent and it never bubbles, so only the
// listeners of its exact type hear it.
TEST(GameplayRecordsTest, EveryRecordImplementsIEventDirectlyAndNeverBubbles) {
    // The tuple's values only carry their types into the lambdas, which is why a record must be
    // default constructible and copyable to be listed. The comma fold calls the inner lambda once
    // per type, in tuple order.
    std::apply(
        [](auto... none) {
            (
                [](auto record) {
                    using Record = decltype(record);
                    const auto event = MakeEvent<Record>();
                    const auto& type = event->GetEventType();
                    EXPECT_FALSE(event->bubblesUp()) << type.QualifiedName();
                    // A failed ASSERT returns from the inner lambda only, so the remaining records
                    // are still checked. It also guards the index below, which would read past the
                    // end of an empty hierarchy.
                    ASSERT_EQ(type.Hierarchy().size(), 1u) << type.QualifiedName();
                    // Compares addresses, so the base has to be IEvent's own type object and not
                    // merely one with an equal name.
                    EXPECT_EQ(type.Hierarchy()[0], &QModules::EventsManager::IEvent::StaticEventType());
                    // Searching backwards from position 0 can match only at the very start: the
                    // result is 0 when the name begins with the prefix and npos otherwise, even if
                    // the prefix occurs later in the name.
                    EXPECT_EQ(std::string(type.QualifiedName()).rfind("GameTemplate.Events.Gameplay.", 0), 0u)
                        << type.QualifiedName();
                }(none),
                ...);
        },
        AllRecords{});
}

}  // namespace
