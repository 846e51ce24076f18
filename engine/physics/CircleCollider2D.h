#pragma once
// CircleCollider2D: a circle; its radius follows the larger of the object's
// x and y world scales.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : m_radius(radius) {}

    // Default 0.5.
    [[nodiscard]] float radius() const { return m_radius; }
    void radius(float value);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace Engine
