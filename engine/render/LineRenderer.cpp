#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/render/LocalToWorld.h"

namespace Engine::Render {

void LineRenderer::positionCount(int count) {
    // Checked before the cast, which would turn -1 into an enormous size.
    if (count < 0) throw std::invalid_argument("positionCount must not be negative");
    m_positions.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line position index " + std::to_string(index) + " out of range");
    m_positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line position index " + std::to_string(index) + " out of range");
    return m_positions[static_cast<std::size_t>(index)];
}

// Does no range check, so callers must keep the index below the point count.
Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return m_useWorldSpace ? m_positions[index] : transform().TransformPoint(m_positions[index]);
}

// Smallest z over all points, inner ones included: depths 2, -1 and 5 give -1. A line without
// points falls back to the object's own z.
float LineRenderer::sortingDepth() const {
    if (m_positions.empty()) return transform().position().z;
    float nearest = WorldPoint(0).z;
    for (std::size_t i = 1; i < m_positions.size(); ++i) nearest = std::min(nearest, WorldPoint(i).z);
    return nearest;
}

void LineRenderer::Emit(DrawList& list, const CameraView& view) {
    const std::size_t count = m_positions.size();
    if (count < 2) return;
    std::vector<Vector2>& points = m_points;
    std::vector<float>& along = m_along;
    points.resize(count);
    along.assign(count, 0.0f);
    const std::optional<LocalToWorld> toWorld =
        m_useWorldSpace ? std::nullopt : std::optional<LocalToWorld>(std::in_place, transform());
    for (std::size_t i = 0; i < count; ++i) {
        points[i] = view.WorldToDrawList(toWorld ? toWorld->Apply(m_positions[i]) : m_positions[i]);
        if (i > 0) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    }
    const float total = along.back();
    const float pixelsPerUnit = view.pixelsPerUnit();
    const auto fraction = [&](std::size_t i) {
        return total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(count - 1);
    };
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vector2 direction = (points[i + 1] - points[i]).normalized();
        if (direction == Vector2::zero()) continue;
        const Vector2 normal{-direction.y, direction.x};
        const float t0 = fraction(i);
        const float t1 = fraction(i + 1);
        const Vector2 half0 = normal * (Mathf::Lerp(m_startWidth, m_endWidth, t0) * pixelsPerUnit * 0.5f);
        const Vector2 half1 = normal * (Mathf::Lerp(m_startWidth, m_endWidth, t1) * pixelsPerUnit * 0.5f);
        const Color32 c0 = Color32::From(Color::Lerp(m_startColor, m_endColor, t0));
        const Color32 c1 = Color32::From(Color::Lerp(m_startColor, m_endColor, t1));
        const std::array<UI::UIVertex, 4> vertices{{
            {Vector3(points[i] + half0), c0, {0.0f, 0.0f}},
            {Vector3(points[i + 1] + half1), c1, {1.0f, 0.0f}},
            {Vector3(points[i + 1] - half1), c1, {1.0f, 1.0f}},
            {Vector3(points[i] - half0), c0, {0.0f, 1.0f}},
        }};
        static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
        list.Add(kWhiteTexture, vertices, kIndices);
    }
}

}  // namespace Engine::Render
