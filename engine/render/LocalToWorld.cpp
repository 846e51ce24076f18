#include "engine/render/LocalToWorld.h"

#include <cstdint>
#include <vector>

namespace Engine::Render {
namespace {

struct Remembered {
    const Transform* transform = nullptr;
    std::uint64_t walks = 0;  // the SharedWalks it belongs to
    LocalToWorld map;
};

// Enough for the transforms of a crowded frame; a slot taken by another
// transform only costs working the map out again.
constexpr std::size_t kSlots = 4096;

struct Sharing {
    std::uint64_t walks = 0;  // counts the SharedWalks; 0: none yet
    bool active = false;
    std::vector<Remembered> slots;
};

Sharing& Shared() {
    static Sharing sharing;
    return sharing;
}

}  // namespace

LocalToWorld::SharedWalks::SharedWalks() {
    Sharing& sharing = Shared();
    if (sharing.slots.empty()) sharing.slots.resize(kSlots, Remembered{nullptr, 0, LocalToWorld()});
    ++sharing.walks;
    sharing.active = true;
}

LocalToWorld::SharedWalks::~SharedWalks() { Shared().active = false; }

LocalToWorld::LocalToWorld(const Transform& transform) : LocalToWorld(Of(transform)) {}

LocalToWorld LocalToWorld::Of(const Transform& transform) {
    Sharing& sharing = Shared();
    if (!sharing.active) return Compute(transform);
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(&transform) / alignof(Transform)) % kSlots;
    if (const Remembered& known = sharing.slots[slot]; known.transform == &transform && known.walks == sharing.walks) {
        return known.map;
    }
    const LocalToWorld map = Compute(transform);
    sharing.slots[slot] = {&transform, sharing.walks, map};
    return map;
}

LocalToWorld LocalToWorld::Compute(const Transform& transform) {
    LocalToWorld result;
    result.Set(transform);
    return result;
}

void LocalToWorld::Set(const Transform& transform) {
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
            const LocalToWorld above = Of(*parent);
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
        const LocalToWorld above = Of(*parent);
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
