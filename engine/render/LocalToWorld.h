#pragma once
// LocalToWorld: the affine map of a transform's local space into the world,
// taken once per renderer and frame. A renderer that places several points
// (a sprite's corners, particles) pays for one walk up the hierarchy, not
// one per point. Matches Transform::TransformPoint up to float rounding.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::Render {

class LocalToWorld {
public:
    explicit LocalToWorld(const Transform& transform);

    // While one lives (the world's Draw), the maps worked out are
    // remembered by transform, so the parts of one object share the walk up
    // to it. The maps are the same as without; the transforms must not
    // change meanwhile. Main thread only; not nested.
    class SharedWalks {
    public:
        SharedWalks();
        ~SharedWalks();
        SharedWalks(const SharedWalks&) = delete;
        SharedWalks& operator=(const SharedWalks&) = delete;
    };

    [[nodiscard]] Vector3 Apply(Vector3 local) const { return m_origin + m_x * local.x + m_y * local.y + m_z * local.z; }

private:
    LocalToWorld() = default;
    [[nodiscard]] static LocalToWorld Of(const Transform& transform);
    [[nodiscard]] static LocalToWorld Compute(const Transform& transform);
    void Set(const Transform& transform);
    [[nodiscard]] Vector3 ApplyLinear(Vector3 v) const { return m_x * v.x + m_y * v.y + m_z * v.z; }

    // Images of the local axes and of the local origin.
    Vector3 m_x{1, 0, 0};
    Vector3 m_y{0, 1, 0};
    Vector3 m_z{0, 0, 1};
    Vector3 m_origin;
};

}  // namespace Engine::Render
