#include "game/presentation/CameraFollow.h"

#include "engine/render/Camera.h"

namespace GameTemplate::Scripts::Gameplay {

CameraFollow::CameraFollow(CameraFollowDef def) : _leftBorder(def.leftBorder), _rightBorder(def.rightBorder) {}

void CameraFollow::SetTarget(Engine::Transform* target) {
    _target = target == nullptr ? nullptr : &target->gameObject();
}

void CameraFollow::LateUpdate() {
    const Engine::GameObject* target = _target.get();
    const Engine::GameObject* left = _leftBorder.get();
    const Engine::GameObject* right = _rightBorder.get();
    if (target == nullptr || left == nullptr || right == nullptr) return;
    if (const Engine::Render::Camera* camera = Engine::Render::Camera::main()) {
        _cameraHalfWidth = camera->orthographicSize() * camera->aspect();
    }

    const Engine::Transform& leftWall = left->transform();
    const Engine::Transform& rightWall = right->transform();
    const float minX = leftWall.position().x + 0.5f * leftWall.lossyScale().x + _cameraHalfWidth;
    const float maxX = rightWall.position().x - 0.5f * rightWall.lossyScale().x - _cameraHalfWidth;
    const float targetX = target->transform().position().x;
    const float x = minX <= maxX ? Engine::Mathf::Clamp(targetX, minX, maxX) : 0.5f * (minX + maxX);

    Engine::Vector3 position = transform().position();
    position.x = x;
    transform().position(position);
}

}  // namespace GameTemplate::Scripts::Gameplay
