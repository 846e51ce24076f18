/*
 * Keeps two tallies of enemy deaths: `_counter`, which starts from zero with each component, and
 * the run summary's entry, which is only ever added to here and so carries on from one counter to
 * the next.
 */
#include "game/presentation/hud/DiedEnemiesCounter.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/core/RunSummary.h"
#include "events/EventBus.h"

namespace GameTemplate::Scripts::Gameplay::UI {
namespace {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

constexpr std::string_view kKills = "kills";

}  // namespace

void DiedEnemiesCounter::Start() {
    // Paired with OnDestroy rather than OnDisable, so disabling the component does not unsubscribe
    // it.
    EventBus::singleton().AddListener(Bind<&DiedEnemiesCounter::OnUnitDied>(this));
    // Gives the name its place in the summary before the first kill.
    Engine::RunSummary::Add(kKills, 0.0);
    Show();
}

void DiedEnemiesCounter::OnDestroy() {
    EventBus::singleton().RemoveListener(Bind<&DiedEnemiesCounter::OnUnitDied>(this));
}

void DiedEnemiesCounter::OnUnitDied(Events::Gameplay::UnitDied& unitDied) {
    // Other units' deaths arrive on the same record and must leave both tallies alone.
    if (unitDied.UnitType() != GameData::UnitType::Enemy) return;
    ++_counter;
    Engine::RunSummary::Add(kKills, 1.0);
    Show();
}

void DiedEnemiesCounter::Show() {
    if (Engine::UI::Text* label = _counterLabel.get()) label->text(fmt::format("{}", _counter));
}

}  // namespace GameTemplate::Scripts::Gameplay::UI
