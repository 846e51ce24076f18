#pragma once
// LineRenderer: a polyline of two or more points, drawn as flat bands whose
// width and colour run from the start values to the end values along its
// length. Points are world positions (useWorldSpace, the default) or local
// to the object's transform. Fewer than two points draw nothing. Its enabled
// flag (Component::enabled) switches the line on and off.

#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine::Render {

class LineRenderer final : public Renderer {
public:
    LineRenderer() : m_positions(2) {}

    [[nodiscard]] int positionCount() const { return static_cast<int>(m_positions.size()); }
    // New points are (0, 0, 0); std::invalid_argument for a negative count.
    void positionCount(int count);
    // std::out_of_range outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    [[nodiscard]] Vector3 GetPosition(int index) const;
    // Replaces all points (and the count).
    void SetPositions(std::span<const Vector3> positions) { m_positions.assign(positions.begin(), positions.end()); }

    [[nodiscard]] float startWidth() const { return m_startWidth; }
    void startWidth(float value) { m_startWidth = value; }
    [[nodiscard]] float endWidth() const { return m_endWidth; }
    void endWidth(float value) { m_endWidth = value; }
    [[nodiscard]] Color startColor() const { return m_startColor; }
    void startColor(Color value) { m_startColor = value; }
    [[nodiscard]] Color endColor() const { return m_endColor; }
    void endColor(Color value) { m_endColor = value; }
    [[nodiscard]] bool useWorldSpace() const { return m_useWorldSpace; }
    void useWorldSpace(bool value) { m_useWorldSpace = value; }

    // The nearer end of the line decides its depth in the draw order.
    [[nodiscard]] float sortingDepth() const override;

protected:
    void Emit(DrawList& list, const CameraView& view) override;

private:
    [[nodiscard]] Vector3 WorldPoint(std::size_t index) const;

    std::vector<Vector3> m_positions;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::white();
    Color m_endColor = Color::white();
    bool m_useWorldSpace = true;
    // Scratch of Emit, kept to reuse its storage.
    std::vector<Vector2> m_points;
    std::vector<float> m_along;  // distance from the start, pixels
};

}  // namespace Engine::Render
