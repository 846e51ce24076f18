#pragma once
// Rigidbody2D: puts its object under the 2D physics simulation.
//
// The body exists while the component is enabled on an active object; it
// starts at the transform's pose (x, y and the angle about z). Before each
// physics step a transform moved by the game is carried over to the body
// (waking it); after the step the body's pose is written back to the
// transform (x, y and the angle; depth and the object's turns about x and y
// stay unless the body turned). The colliders of the object and of its
// children (down to the next Rigidbody2D) are the body's shape.
//
// Every setting may be changed at any time, also while there is no body; a
// body starts at rest each time it is created unless a velocity was set
// while it had none. Angles are degrees, counter-clockwise; angular velocity
// is degrees per second. Main thread only; the simulation never runs game
// code while it steps, so every operation is allowed in every hook and
// contact notification.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/TrackedPose.h"

class b2Body;

namespace Engine {

class Collider2D;
class PhysicsWorld;

// A kinematic body moves only by its velocity (and MovePosition/position),
// pushes dynamic bodies and collides with nothing else; its triggers, and
// triggers it passes, notice static and kinematic colliders too.
enum class RigidbodyType2D : int { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : int { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
public:
    static constexpr float kMinimumMass = 0.0001f;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    [[nodiscard]] RigidbodyType2D bodyType() const { return m_settings.type; }
    void bodyType(RigidbodyType2D value);
    // Default 1; values below kMinimumMass are raised to it. Spread over the
    // colliders by area. Only dynamic bodies have mass.
    [[nodiscard]] float mass() const { return m_settings.mass; }
    void mass(float value);
    [[nodiscard]] float gravityScale() const { return m_settings.gravityScale; }
    void gravityScale(float value);
    // Linear and angular damping (Box2D's: v *= 1 / (1 + dt * drag)); 0 and 0.05 by default.
    [[nodiscard]] float drag() const { return m_settings.drag; }
    void drag(float value);
    [[nodiscard]] float angularDrag() const { return m_settings.angularDrag; }
    void angularDrag(float value);
    [[nodiscard]] bool freezeRotation() const { return m_settings.freezeRotation; }
    void freezeRotation(bool value);
    // A body that is not simulated neither moves, nor touches, nor is found
    // by queries; it keeps its velocity for when it is simulated again.
    [[nodiscard]] bool simulated() const { return m_settings.simulated; }
    void simulated(bool value);

    // Box2D moves a body at most 2 units per step (100 units per second at
    // the 0.02 s fixed step) and cuts a faster velocity down to that, for
    // good; impulses that would go beyond it need more mass. Nothing is
    // swept: a fast body may pass through thin colliders (Barrier2D keeps it
    // in behind walls).
    [[nodiscard]] Vector2 velocity() const;
    void velocity(Vector2 value);
    [[nodiscard]] float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);

    // The body's position and angle; setting them moves the body and the
    // transform at once (a teleport: nothing is swept on the way).
    [[nodiscard]] Vector2 position() const;
    void position(Vector2 value);
    [[nodiscard]] float rotation() const;
    void rotation(float degrees);
    // Moves the body to `value` during the next physics step: a kinematic or
    // dynamic body travels there with the velocity that takes it there in
    // one step (pushing what is in the way; a dynamic body is stopped by what
    // stops it), then gets its previous velocity back. A static body is
    // placed there. The last call before the step wins.
    void MovePosition(Vector2 value);

    // Force: accumulates until the next step, which changes the velocity by
    // force / mass * step time. Impulse: changes the velocity by
    // impulse / mass at once. Only dynamic bodies respond; a body without a
    // simulation (disabled component, inactive object) ignores it.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // A resting body sleeps until something touches, pushes or moves it.
    // IsSleeping is false while there is no body.
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float mass = 1.0f;
        float gravityScale = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        bool simulated = true;
        // Handed to the next body created; zero afterwards.
        Vector2 pendingVelocity;
        float pendingAngularVelocity = 0.0f;
    };

    // Spreads the configured mass over the fixtures; after every change of
    // fixtures, type or rotation freeze (Box2D recomputes mass from density).
    void ApplyMass();
    void WakeIfMovable();
    // Physics step stages (PhysicsWorld).
    void SyncFromTransform();
    void BeginMove(float stepSeconds);
    void EndMove();
    void WriteToTransform();

    Settings m_settings;
    b2Body* m_body = nullptr;
    PhysicsWorld* m_world = nullptr;
    size_t m_registryIndex = 0;
    std::vector<Collider2D*> m_colliders;  // whose fixtures sit on m_body
    detail::TransformPose m_pose;
    std::optional<Vector2> m_moveTarget;
    Vector2 m_velocityBeforeMove;
};

}  // namespace Engine
