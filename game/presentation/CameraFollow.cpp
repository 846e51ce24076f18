/*
 * Computes the allowed range for the camera's centre from the two walls and the view's half width,
 * then moves the camera within it. The half width is measured once in Start, while walls and
 * target are read again in each LateUpdate.
 */
#include "game/presentation/CameraFollow.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace GameTemplate::Scripts::Gameplay {

CameraFollow::CameraFollow(CameraFollowDef def) : _leftBorder(def.leftBorder), _rightBorder(def.rightBorder) {}

void CameraFollow::SetTarget(Engine::Transform* target) {
    _target = target == nullptr ? nullptr : &target->gameObject();
}

void CameraFollow::Start() {
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    // Without a main camera the half width stays 0, so the camera's centre, not the view's edge,
    // stops at the walls.
    if (camera == nullptr) return;
    // The casts avoid an integer division: size 5 on a 1920 x 1080 screen gives about 8.89.
    _cameraHalfWidth = camera->orthographicSize() * static_cast<float>(Engine::Render::Screen::width()) /
                       static_cast<float>(Engine::Render::Screen::height());
}

void CameraFollow::LateUpdate() {
    const Engine::GameObject* target = _target.get();
    const Engine::GameObject* left = _leftBorder.get();
    const Engine::GameObject* right = _rightBorder.get();
    if (target == nullptr || left == nullptr || right == nullptr) return;

    const Engine::Transform& leftWall = left->transform();
    const Engine::Transform& rightWall = right->transform();
    // With a half width of 8 and walls 2 wide at -20 and 20, the limits are -11 and 11, so a
    // target at 15 leaves the camera at 11.
    const float minX = leftWall.position().x + 0.5f * leftWall.lossyScale().x + _cameraHalfWidth;
    const float maxX = rightWall.position().x - 0.5f * rightWall.lossyScale().x - _cameraHalfWidth;
    const float targetX = target->transform().position().x;
    // Min is tested first, so that an arena narrower than the view keeps
    // the camera at max for every target that is not left of min.
    const float x = Engine::Mathf::Clamp(targetX, minX, maxX);

    Engine::Vector3 position = transform().position();
    position.x = x;
    transform().position(position);
}

}  // namespace GameTemplate::Scripts::Gameplay
