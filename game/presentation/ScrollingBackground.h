#pragma once
// ScrollingBackground: slides its object (the scene's backdrop) steadily
// down at GameData.ScrollingBackgroundSpeed units per second of game time.
// It never wraps: the backdrop must be long enough for a round. GameData
// comes by injection; without it the object stays.

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Utility {

class ScrollingBackground final : public Engine::Component {
public:
    void Construct(const GameData::GameData& gameData) { _gameData = &gameData; }
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Update() override;

private:
    const GameData::GameData* _gameData = nullptr;
};

}  // namespace GameTemplate::Scripts::Utility
