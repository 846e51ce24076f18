#pragma once
// Barrier2D: turns one face of its object's collider into a surface that
// dynamic bodies are never left behind, whatever their speed.
//
// The face is a side of the collider's world bounds (for the axis-aligned
// boxes of walls and floors, the box's own side), and the line through it
// runs on without end: the barrier keeps bodies on the face's outer side
// everywhere, so a body thrown over the top of a wall comes back to the
// wall's side at any height. After each physics step, before transforms are
// written and contacts delivered, every awake dynamic body whose solid
// colliders reach past that line is moved back onto it and loses the part of
// its velocity that points into it (it keeps the part along the face).
// Only colliders whose layer collides with the barrier's own (its object's
// layer, in the layer matrix) are held; triggers never are.
//
// The world steps without continuous collision: with the barrier, a fast
// body may cross into a wall within a step but is always put back on its
// face. A wall at least as thick as a step's travel (2 units; see
// Rigidbody2D::velocity) also keeps Box2D's own contact pushing the body
// back the way it came.
//
// Without a collider on its object, or while that collider is not in the
// world, the barrier holds nothing. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class PhysicsWorld;

// Which side of the collider's world bounds is the surface; bodies are kept
// beyond it (left of Left, above Top, ...).
enum class BarrierFace : int { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class Barrier2D final : public Component {
public:
    explicit Barrier2D(BarrierFace face) : m_face(face) {}

    [[nodiscard]] BarrierFace face() const { return m_face; }

    // The surface as a line: bodies are kept where Dot(normal, point) >= offset.
    // False while there is no collider in the world to take it from.
    struct Line {
        Vector2 normal;
        float offset = 0.0f;
    };
    [[nodiscard]] bool CurrentLine(Line& line) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    BarrierFace m_face;
    PhysicsWorld* m_world = nullptr;
    size_t m_registryIndex = 0;
};

}  // namespace Engine
