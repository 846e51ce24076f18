#include "engine/physics/Barrier2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void Barrier2D::OnEnable() {
    m_world = &PhysicsWorld::Current();
    m_world->Register(*this);
}

void Barrier2D::OnDisable() {
    if (m_world == nullptr) return;
    m_world->Unregister(*this);
    m_world = nullptr;
}

bool Barrier2D::CurrentLine(Line& line) const {
    const Collider2D* collider = GetComponent<Collider2D>();
    if (collider == nullptr || !collider->isActiveAndEnabled()) return false;
    const Rect box = collider->bounds();
    switch (m_face) {
        case BarrierFace::Left: line = {Vector2::left(), -box.xMin()}; break;
        case BarrierFace::Right: line = {Vector2::right(), box.xMax()}; break;
        case BarrierFace::Bottom: line = {Vector2::down(), -box.yMin()}; break;
        case BarrierFace::Top: line = {Vector2::up(), box.yMax()}; break;
    }
    return true;
}

}  // namespace Engine
