#pragma once
// OrderByZPosition: puts an enemy at the depth of its layer, plus a tiny
// offset of its own, so that no two enemies share a depth and their sprites
// never flicker over one another.
//
// The offset is fixed the first time the component starts: successive
// components get 0.001, 0.002, ... 0.998 and then 0.001 again (the counter
// is shared by the whole process). It survives the enemy's trips through its
// pool. Every frame the object's depth becomes offset + LayerIndex - 3
// (layer 0 about -3, nearest the camera; layer 2 about -1), x and y kept.
// The spawner sets LayerIndex through IDepthLayered.

#include "engine/core/Component.h"
#include "game/enemies/IDepthLayered.h"

namespace GameTemplate::Scripts::Utility {

class OrderByZPosition final : public Engine::Component, public GameTemplate::Gameplay::IDepthLayered {
public:
    // The step the next component to start takes; 1..998.
    [[nodiscard]] static int LayerDeltaCounter() { return s_layerDeltaCounter; }

    // Takes this object's depth offset; Start calls it.
    void InitializeLayer();

    [[nodiscard]] int LayerIndex() const override { return _layerIndex; }
    void LayerIndex(int value) override { _layerIndex = value; }

protected:
    void Start() override { InitializeLayer(); }
    void Update() override;

private:
    static inline int s_layerDeltaCounter = 1;

    int _layerIndex = 0;
    float _randomDelta = 0.0f;
};

}  // namespace GameTemplate::Scripts::Utility
