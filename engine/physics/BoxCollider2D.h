#pragma once
// BoxCollider2D: a rectangle of the given size, scaled with the object.

#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : m_size(size) {}

    // Default (1, 1).
    [[nodiscard]] Vector2 size() const { return m_size; }
    void size(Vector2 value);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    Vector2 m_size = Vector2::one();
};

}  // namespace Engine
