#pragma once
// RotateTowards: keeps a picture pointing along the direction that the
// IDirectionable on its own object reports (a bullet's flight, the way to
// the player). Every frame the target transform turns about the depth axis
// to the direction's angle minus the offset angle, so with the default 90 a
// picture drawn pointing up faces along the direction; a zero direction
// gives -offset. The IDirectionable is looked up once, when the component
// is created (Awake); without one nothing turns.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/IDirectionable.h"

namespace GameTemplate::Scripts::Utility {

struct RotateTowardsDef {
    // The transform to turn (borrowed); none: the component's own.
    Engine::Transform* targetTransform = nullptr;
    float offsetAngle = 90.0f;
};

class RotateTowards final : public Engine::Component {
public:
    explicit RotateTowards(RotateTowardsDef def = {});

    void Rotate();

protected:
    void Awake() override;
    void Update() override { Rotate(); }

private:
    Engine::WeakRef<Engine::GameObject> _targetTransform;
    float _offsetAngle;
    float _angle = 0.0f;
    Engine::Vector2 _direction;
    Engine::WeakRef<IDirectionable> _directionable;
};

}  // namespace GameTemplate::Scripts::Utility
