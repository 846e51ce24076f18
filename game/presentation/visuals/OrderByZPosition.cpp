#include "game/presentation/visuals/OrderByZPosition.h"

namespace GameTemplate::Scripts::Utility {
namespace {

constexpr float kDeltaStep = 0.001f;
constexpr int kLastDelta = 998;
// Layer 0 lies this far in front of the world's plane.
constexpr int kFrontLayerDepth = 3;

}  // namespace

void OrderByZPosition::InitializeLayer() {
    _randomDelta += static_cast<float>(s_layerDeltaCounter) * kDeltaStep;
    if (++s_layerDeltaCounter > kLastDelta) s_layerDeltaCounter = 1;
}

void OrderByZPosition::Update() {
    Engine::Vector3 position = transform().position();
    position.z = _randomDelta + static_cast<float>(_layerIndex - kFrontLayerDepth);
    transform().position(position);
}

}  // namespace GameTemplate::Scripts::Utility
