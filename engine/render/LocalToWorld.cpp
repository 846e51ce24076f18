#include "engine/render/LocalToWorld.h"

namespace Engine::Render {

LocalToWorld::LocalToWorld(const Transform& transform) {
    const Quaternion rotation = transform.localRotation();
    const Vector3 scale = transform.localScale();
    const Vector3 position = transform.localPosition();
    const Vector3 x = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 y = rotation * Vector3{0.0f, scale.y, 0.0f};
    const Vector3 z = rotation * Vector3{0.0f, 0.0f, scale.z};
    if (const Transform* parent = transform.parent()) {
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
