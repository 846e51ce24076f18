/*
 * Polls the direction source every frame and writes the matching angle to the target. Awake must
 * run before Rotate, since it finds the source and fills in a missing target.
 */
#include "game/presentation/RotateTowards.h"

#include <cmath>

namespace GameTemplate::Scripts::Utility {

RotateTowards::RotateTowards(RotateTowardsDef def)
    : _targetTransform(def.targetTransform != nullptr ? &def.targetTransform->gameObject() : nullptr),
      _offsetAngle(def.offsetAngle) {}

void RotateTowards::Awake() {
    _directionable = GetComponent<IDirectionable>();
    if (!_targetTransform) _targetTransform = &gameObject();
}

void RotateTowards::Rotate() {
    IDirectionable* directionable = _directionable.get();
    Engine::GameObject* target = _targetTransform.get();
    // Either object can disappear after Awake, so both are checked at each turn.
    if (directionable == nullptr || target == nullptr) return;
    _direction = directionable->GetDirection();
    // With the default offset, direction (1, 0) gives 0 - 90 = -90 degrees, a clockwise quarter
    // turn from up to right.
    _angle = std::atan2(_direction.y, _direction.x) * Engine::Mathf::Rad2Deg - _offsetAngle;
    target->transform().rotation(Engine::Quaternion::Euler(0.0f, 0.0f, _angle));
}

}  // namespace GameTemplate::Scripts::Utility
