#pragma once
// ICameraFollow: the camera's follower, as the units handler points it at
// the player of the round. The scene's camera follower implements it.

namespace Engine {
class Transform;
}

namespace GameTemplate::Scripts::Gameplay {

class ICameraFollow {
public:
    virtual ~ICameraFollow() = default;

    // `target` is borrowed; nullptr stops the following.
    virtual void SetTarget(Engine::Transform* target) = 0;

protected:
    ICameraFollow() = default;
    ICameraFollow(const ICameraFollow&) = default;
    ICameraFollow& operator=(const ICameraFollow&) = default;
};

}  // namespace GameTemplate::Scripts::Gameplay
