/*
 * Turns an image's sprite, colour and fill settings into vertices. A setter that changes a value
 * marks the graphic dirty, and the later rebuild reaches OnPopulateMesh, which takes the rectangle
 * from DrawingRect, sets up a map from positions to texture coordinates, and adds either one quad
 * or a fan of triangles. Texture coordinates come from a point's place in the whole drawn
 * rectangle, so a partial fill crops the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine::UI {
namespace {

// Maps rectangle positions to the sprite's part of its texture, bottom-left
// origin (see VertexHelper).
struct UvMapper {
    // The whole drawn rectangle, even when only a part of it is filled.
    Rect area;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    [[nodiscard]] Vector2 At(Vector2 p) const {
        // A rectangle without width or height maps to the start of the uv range, which avoids a
        // division by zero.
        const float u = area.width > 0.0f ? (p.x - area.xMin()) / area.width : 0.0f;
        const float v = area.height > 0.0f ? (p.y - area.yMin()) / area.height : 0.0f;
        return {uv.xMin() + u * uv.width, uv.yMin() + v * uv.height};
    }
};

// The map covers the whole image while the part may be smaller: the left quarter of the area gets
// the left quarter of the sprite. Corners run clockwise from the bottom left.
void AddQuad(VertexHelper& vh, const Rect& part, const UvMapper& map, Color32 tint) {
    const std::array<Vector2, 4> corners{{{part.xMin(), part.yMin()},
                                          {part.xMin(), part.yMax()},
                                          {part.xMax(), part.yMax()},
                                          {part.xMax(), part.yMin()}}};
    std::array<UIVertex, 4> quad;
    for (std::size_t i = 0; i < 4; ++i) quad[i] = {Vector3(corners[i]), tint, map.At(corners[i])};
    vh.AddUIVertexQuad(quad);
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -45 stays -45 and needs the added turn to become 315.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Where the ray from the centre at `degrees` leaves the rectangle.
Vector2 BoundaryPoint(const Rect& r, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    const Vector2 half = r.size() * 0.5f;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The distance along the ray to the left or right edge. A nearly vertical ray never reaches
    // one, and since the cosine of 90 degrees is not exactly zero in floats, the test uses a small
    // threshold. The nearer of the two distances is where the ray leaves.
    const float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : kInfinity;
    const float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : kInfinity;
    return r.center() + direction * std::min(tx, ty);
}

// Builds a fan around the centre: the start point on the edge, the rectangle corners inside the
// sweep, then the end point. For a square with origin 0, clockwise and amount 0.25, the sweep runs
// from -90 to -180 degrees. Only the bottom-left corner, 45 degrees along, lies within it, giving
// four vertices and two triangles.
void AddRadialFill(VertexHelper& vh, const Rect& r, const UvMapper& map, Color32 tint, float amount, int origin,
                   bool clockwise) {
    static constexpr std::array<float, 4> kOriginDegrees{-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // fillOrigin accepts any int, so the clamp keeps the index inside the table.
    const float start = kOriginDegrees[static_cast<std::size_t>(Mathf::Clamp(origin, 0, 3))];
    const float turn = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    const Vector2 centre = r.center();

    struct Corner {
        float along;  // degrees from the start, in the fill's direction
        Vector2 point;
    };
    std::array<Corner, 4> corners{
        {{0.0f, r.min()}, {0.0f, {r.xMin(), r.yMax()}}, {0.0f, r.max()}, {0.0f, {r.xMax(), r.yMin()}}}};
    for (Corner& corner : corners) {
        const float degrees = std::atan2(corner.point.y - centre.y, corner.point.x - centre.x) * Mathf::Rad2Deg;
        corner.along = Wrap360((degrees - start) * turn);
    }
    // The fan needs its rim in the order the sweep meets it, which depends on origin and
    // direction.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });

    const int first = vh.currentVertCount();
    vh.AddVert(Vector3(centre), tint, map.At(centre));
    const Vector2 from = BoundaryPoint(r, start);
    vh.AddVert(Vector3(from), tint, map.At(from));
    for (const Corner& corner : corners) {
        // Both comparisons are strict because a corner exactly at the start or end is already
        // added as a boundary point.
        if (corner.along > 0.0f && corner.along < sweep) vh.AddVert(Vector3(corner.point), tint, map.At(corner.point));
    }
    const Vector2 to = BoundaryPoint(r, start + turn * sweep);
    vh.AddVert(Vector3(to), tint, map.At(to));
    // Indices count from first, as the helper may already hold vertices.
    for (int i = first + 1; i + 1 < vh.currentVertCount(); ++i) vh.AddTriangle(first, i, i + 1);
}

}  // namespace

void Image::sprite(std::shared_ptr<const Render::Sprite> value) {
    if (value == m_sprite) return;
    m_sprite = std::move(value);
    // A new sprite can change the texture and the preferred size as well as the vertices, so more
    // than the vertices is marked.
    SetAllDirty();
}

void Image::type(Type value) {
    if (value == m_type) return;
    m_type = value;
    SetVerticesDirty();
}

void Image::fillMethod(FillMethod value) {
    if (value == m_fillMethod) return;
    m_fillMethod = value;
    SetVerticesDirty();
}

void Image::fillAmount(float value) {
    // Clamping comes before the comparison, so setting 1.5 on a full image causes no rebuild.
    value = Mathf::Clamp01(value);
    if (value == m_fillAmount) return;
    m_fillAmount = value;
    SetVerticesDirty();
}

void Image::fillOrigin(int value) {
    if (value == m_fillOrigin) return;
    m_fillOrigin = value;
    SetVerticesDirty();
}

void Image::fillClockwise(bool value) {
    if (value == m_fillClockwise) return;
    m_fillClockwise = value;
    SetVerticesDirty();
}

void Image::preserveAspect(bool value) {
    if (value == m_preserveAspect) return;
    m_preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    RectTransform& rect = rectTransform();
    // With both anchors at one point the parent's size no longer contributes, and sizeDelta alone
    // gives the size.
    rect.anchorMax(rect.anchorMin());
    rect.sizeDelta(m_sprite->rect.size());
}

Render::TextureId Image::mainTexture() const { return m_sprite ? m_sprite->texture : Graphic::mainTexture(); }

float Image::preferredWidth() const { return m_sprite ? m_sprite->rect.width : 0.0f; }

float Image::preferredHeight() const { return m_sprite ? m_sprite->rect.height : 0.0f; }

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    // Without a sprite, or with a height that is not positive, there is no ratio to compute and
    // the rectangle stays as it is.
    if (!m_preserveAspect || !m_sprite || !(m_sprite->rect.height > 0.0f) || !(r.height > 0.0f)) return r;
    const float spriteRatio = m_sprite->rect.width / m_sprite->rect.height;
    const Vector2 pivot = rectTransform().pivot();
    // The rectangle is wider than the sprite's shape, so the width shrinks. For 200 by 100 and a
    // square sprite it becomes 100, and a pivot of 0.5 moves x by half of the spare 100.
    if (r.width / r.height > spriteRatio) {
        const float full = r.width;
        r.width = r.height * spriteRatio;
        r.x += (full - r.width) * pivot.x;
    } else {
        const float full = r.height;
        r.height = r.width / spriteRatio;
        r.y += (full - r.height) * pivot.y;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = DrawingRect();
    UvMapper map{r};
    if (m_sprite) {
        // The sprite's uv has its origin at the top left of the image.
        const Rect& uv = m_sprite->uv;
        // Flips v to a bottom-left origin: a sprite in the top quarter, y 0 to 0.25, gets v from
        // 0.75 to 1.
        map.uv = {uv.xMin(), 1.0f - uv.yMax(), uv.width, uv.height};
    }
    const Color32 tint = Color32::From(color());
    // A full fill looks the same for every method, so one quad replaces the fan.
    if (m_type == Type::Simple || m_fillAmount >= 1.0f) {
        AddQuad(vh, r, map, tint);
        return;
    }
    if (m_fillAmount <= 0.0f) return;
    switch (m_fillMethod) {
        case FillMethod::Horizontal: {
            const float width = r.width * m_fillAmount;
            // Any origin other than Right fills from the left. At 0.25 of a width of 200, Right
            // starts 50 before xMax.
            const float x = m_fillOrigin == static_cast<int>(OriginHorizontal::Right) ? r.xMax() - width : r.xMin();
            AddQuad(vh, {x, r.y, width, r.height}, map, tint);
            break;
        }
        case FillMethod::Vertical: {
            const float height = r.height * m_fillAmount;
            const float y = m_fillOrigin == static_cast<int>(OriginVertical::Top) ? r.yMax() - height : r.yMin();
            AddQuad(vh, {r.x, y, r.width, height}, map, tint);
            break;
        }
        case FillMethod::Radial360: AddRadialFill(vh, r, map, tint, m_fillAmount, m_fillOrigin, m_fillClockwise); break;
    }
}

}  // namespace Engine::UI
