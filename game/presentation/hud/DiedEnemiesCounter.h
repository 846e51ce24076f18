#pragma once
// DiedEnemiesCounter: the count of enemies killed in this gameplay scene.
//
// From Start until it is destroyed it hears UnitDied on the shared bus; each
// enemy's death (not the player's) adds one and shows the count ("{0}",
// from "0" at Start). Every kill also adds one to the run summary's "kills",
// which so counts the enemies killed over the whole run, all rounds
// together, and is present (0) from the first counter's Start on.
// The label is borrowed; without it only the counting goes on.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/records/UnitDied.h"

namespace GameTemplate::Scripts::Gameplay::UI {

struct DiedEnemiesCounterDef {
    Engine::UI::Text* counterLabel = nullptr;
};

class DiedEnemiesCounter final : public Engine::Component {
public:
    explicit DiedEnemiesCounter(DiedEnemiesCounterDef def = {}) : _counterLabel(def.counterLabel) {}

    [[nodiscard]] int Counter() const { return _counter; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUnitDied(Events::Gameplay::UnitDied& unitDied);
    void Show();

    Engine::WeakRef<Engine::UI::Text> _counterLabel;
    int _counter = 0;
};

}  // namespace GameTemplate::Scripts::Gameplay::UI
