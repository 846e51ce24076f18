#include "engine/render/LocalToWorld.h"

namespace Engine::Render {

LocalToWorld::LocalToWorld(const Transform& transform) {
    const Quaternion rotation = transform.localRotation();
    const Vector3 scale = transform.localScale();
    const Vector3 position = transform.localPosition();
    // Without an axis part the rotation leaves the axes as they are, and
    // each axis of the level is its parent's times the scale; the full
    // products would differ in the sign of a zero at most.
    const bool turns = rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f;
    const Transform* parent = transform.parent();
    if (!turns) {
        if (parent != nullptr) {
            const LocalToWorld above(*parent);
            m_x = above.m_x * scale.x;
            m_y = above.m_y * scale.y;
            m_z = above.m_z * scale.z;
            m_origin = above.Apply(position);
        } else {
            m_x = {scale.x, 0.0f, 0.0f};
            m_y = {0.0f, scale.y, 0.0f};
            m_z = {0.0f, 0.0f, scale.z};
            m_origin = position;
        }
        return;
    }
    const Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
    const Vector3 z = rotation * Vector3{0.0f, 0.0f, scale.z};
    if (parent != nullptr) {
        const LocalToWorld above(*parent);
        m_x = above.ApplyLinear(x);
        m_y = above.ApplyLinear(y);
        m_z = above.ApplyLinear(z);
        m_origin = above.Apply(position);
    } else {
        m_x = x;
        m_y = y;
        m_z = z;
        m_origin = position;
    }
}

}  // namespace Engine::Render
