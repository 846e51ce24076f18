#pragma once
// TrackedPose: the world pose of a transform (x, y, angle about z) as it was
// when a body last read or wrote it.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::detail {

// Difference of two angles in degrees, folded into -180..180.
[[nodiscard]] inline float AngleDelta(float a, float b) { return std::remainder(a - b, 360.0f); }

// A transform is compared exactly with its last reading: any difference is
// a move by the game. A body is compared with a tolerance: writing a pose
// into a transform and reading it back passes through the float rounding of
// the parents, and a body that has not really moved should not rewrite it.
struct TrackedPose {
    static constexpr float kPositionTolerance = 1e-5f;
    static constexpr float kAngleTolerance = 1e-4f;  // degrees

    Vector2 position;
    float angle = 0.0f;

    [[nodiscard]] static TrackedPose Of(const Transform& transform) {
        return {transform.position().xy(), transform.angle()};
    }
    bool operator==(const TrackedPose&) const = default;
    [[nodiscard]] bool Near(const TrackedPose& other) const {
        return std::fabs(position.x - other.position.x) <= kPositionTolerance &&
               std::fabs(position.y - other.position.y) <= kPositionTolerance &&
               std::fabs(AngleDelta(angle, other.angle)) <= kAngleTolerance;
    }
};

// A body's TrackedPose with the local values it was read from: its
// transform's position and rotation and, for each parent up to the root, the
// parent and its position, rotation and scale. While those are the same to
// the bit, reading the transform again gives the same pose to the bit, so the
// physics need not work it out through the parents (and an arctangent for the
// angle) for the bodies that did not move, nor the angle of those that did
// not turn. Deeper than kMaxParents, it is always worked out.
class TransformPose {
public:
    static constexpr int kMaxParents = 4;

    [[nodiscard]] const TrackedPose& pose() const { return m_pose; }

    // TrackedPose::Of(transform), remembered with what it was read from.
    const TrackedPose& Read(const Transform& transform) {
        if (m_parentCount >= 0 && SameBits(transform.localRotation(), m_localRotation) && SameParents(transform)) {
            m_pose.position = transform.position().xy();
        } else {
            m_pose = TrackedPose::Of(transform);
        }
        Remember(transform);
        return m_pose;
    }
    // `pose`, just read off `transform` with TrackedPose::Of.
    void Set(const TrackedPose& pose, const Transform& transform) {
        m_pose = pose;
        Remember(transform);
    }
    // True when reading the transform now would give pose() again.
    [[nodiscard]] bool Unchanged(const Transform& transform) const {
        return m_parentCount >= 0 && SameBits(transform.localPosition(), m_localPosition) &&
               SameBits(transform.localRotation(), m_localRotation) && SameParents(transform);
    }

private:
    struct Parent {
        const Transform* transform = nullptr;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    bool SameParents(const Transform& transform) const {
        const Transform* parent = transform.parent();
        for (int i = 0; i < m_parentCount; ++i, parent = parent->parent()) {
            const Parent& seen = m_parents[static_cast<std::size_t>(i)];
            if (parent != seen.transform || !SameBits(parent->localPosition(), seen.position) ||
                !SameBits(parent->localRotation(), seen.rotation) || !SameBits(parent->localScale(), seen.scale)) {
                return false;
            }
        }
        return parent == nullptr;
    }
    void Remember(const Transform& transform) {
        m_localPosition = transform.localPosition();
        m_localRotation = transform.localRotation();
        m_parentCount = 0;
        for (const Transform* parent = transform.parent(); parent != nullptr; parent = parent->parent()) {
            if (m_parentCount == kMaxParents) {
                m_parentCount = -1;
                return;
            }
            m_parents[static_cast<std::size_t>(m_parentCount++)] = {parent, parent->localPosition(),
                                                                   parent->localRotation(), parent->localScale()};
        }
    }

    TrackedPose m_pose;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    int m_parentCount = -1;  // -1: nothing remembered (or too deep)
    std::array<Parent, kMaxParents> m_parents{};
};

}  // namespace Engine::detail
