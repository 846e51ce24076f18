#pragma once
// CameraFollow: keeps the camera (the object it sits on) over its target
// horizontally without showing anything beyond the arena's side walls.
//
// After all frame updates it reads the visible half width (the main camera's
// orthographic size times the screen's width / height: it follows the screen,
// which a resized window or a turned device changes) and sets the camera's x
// to the target's x, clamped so that the view ends at the inner faces of the
// walls (a wall's world scale in x is its width, its position its centre);
// y and depth never change. Where the arena is narrower than the view (a
// landscape or wide screen), the camera stays over the arena's middle, so
// that the arena is centred.
//
// The walls and the target are borrowed; without a target, or once a wall is
// gone, the camera stays where it is.

#include "engine/core/Component.h"
#include "game/player/ICameraFollow.h"

namespace GameTemplate::Scripts::Gameplay {

struct CameraFollowDef {
    Engine::GameObject* leftBorder = nullptr;
    Engine::GameObject* rightBorder = nullptr;
};

class CameraFollow final : public Engine::Component, public ICameraFollow {
public:
    explicit CameraFollow(CameraFollowDef def);

    void SetTarget(Engine::Transform* target) override;

protected:
    void LateUpdate() override;

private:
    Engine::WeakRef<Engine::GameObject> _leftBorder;
    Engine::WeakRef<Engine::GameObject> _rightBorder;
    Engine::WeakRef<Engine::GameObject> _target;
    // As last read; updated every frame.
    float _cameraHalfWidth = 0.0f;
};

}  // namespace GameTemplate::Scripts::Gameplay
