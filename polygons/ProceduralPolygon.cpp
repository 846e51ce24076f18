/*
 * Setters store settings and mark the graphic dirty; the later fill builds a key from those
 * settings, the corners and the rectangle size, and asks MeshGenerator for the matching mesh.
 * m_key names the claim held in the shared cache, m_nextKey is working storage, and the two swap
 * only after the request has succeeded. Disabling and destruction both end in ReleaseClaim, which
 * gives the claim back.
 */
#include "polygons/ProceduralPolygon.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "polygons/MeshCache.h"

namespace QModules::ProceduralPolygons {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Cache entries age in real time, which runs on while the game is paused
// (time scale 0), so a paused game still evicts its oldest meshes first.
float RealTime() {
    // Without a current runtime there is no engine clock to ask, so the time reads 0.
    return Engine::Runtime::TryCurrent() != nullptr ? static_cast<float>(Engine::Time::realtimeSinceStartup()) : 0.0f;
}

void UseRealTimeForTheSharedCache() {
    // The static initialiser runs once, when the first polygon is constructed; later constructions
    // leave the cache's clock alone.
    static const bool installed = [] {
        MeshCache::shared().timeSource(RealTime);
        return true;
    }();
    (void)installed;
}

void ClampVertices(VerticesSettings& settings) {
    // Units of 0 are let through: ArcSegments then gets a quotient that is not finite and falls
    // back to its minimum of 4 segments.
    settings.unitsPerVertexInRounds(std::max(settings.unitsPerVertexInRounds(), 0.0f));
    settings.maxVerticesInRound(std::max(settings.maxVerticesInRound(), 1));
}

// From the rectangle's centre, where the cached mesh is centred, to the
// pivot, the graphic's local origin.
Vector3 PivotShift(Vector2 pivot, Vector2 size) {
    constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
    if (std::fabs(pivot.x - 0.5f) <= kSmallest && std::fabs(pivot.y - 0.5f) <= kSmallest) return {};
    // With pivot (0, 0) and size 100 by 40 the shift is (50, 20): the centre lies right of and
    // above the origin.
    return {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
}

}  // namespace

ProceduralPolygon::ProceduralPolygon() {
    UseRealTimeForTheSharedCache();
    raycastTarget(false);
}

ProceduralPolygon::~ProceduralPolygon() { ReleaseClaim(); }

std::vector<ProceduralPolygon::Corner> ProceduralPolygon::defaultCorners() {
    std::vector<Corner> corners;
    corners.reserve(4);
    // The order matters: this run has positive cross products and counts as Convex, while the
    // reverse would make CalculateShape throw.
    for (const Vector2 anchor : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
        corners.push_back(Corner::Create({0, 0}, anchor, 0.0f, false, Engine::Color::white()));
    return corners;
}

void ProceduralPolygon::SetBodySettings(BodySettings settings) {
    settings.OnValidate();
    m_body = settings;
    MarkDirty();
}

void ProceduralPolygon::SetStrokeSettings(StrokeSettings settings) {
    settings.OnValidate();
    m_stroke = settings;
    MarkDirty();
}

void ProceduralPolygon::SetShadowSettings(ShadowSettings settings) {
    settings.OnValidate();
    m_shadow = settings;
    MarkDirty();
}

void ProceduralPolygon::SetVerticesSettings(VerticesSettings settings) {
    ClampVertices(settings);
    m_vertices = settings;
    MarkDirty();
}

void ProceduralPolygon::SetSourceImage(std::shared_ptr<const Engine::Render::Sprite> sprite) {
    m_sourceImage = std::move(sprite);
    MarkDirty();
}

void ProceduralPolygon::SetCorners(std::vector<Corner> corners) {
    m_corners = std::move(corners);
    // Corner positions, roundings and colours end up in the vertices, so the material is not
    // marked dirty.
    SetVerticesDirty();
}

void ProceduralPolygon::MarkDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

// Works on the stored records in place and, unlike the setters, requests no rebuild.
void ProceduralPolygon::ValidateParameters() {
    m_body.OnValidate();
    m_stroke.OnValidate();
    m_shadow.OnValidate();
    ClampVertices(m_vertices);
}

Engine::Render::TextureId ProceduralPolygon::mainTexture() const {
    return m_sourceImage ? m_sourceImage->texture : Engine::Render::kWhiteTexture;
}

void ProceduralPolygon::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    // Clearing comes before both early returns, so a disabled polygon or a failed fill keeps no
    // old vertices.
    vh.Clear();
    if (!isActiveAndEnabled()) return;

    const Engine::UI::RectTransform& rect = rectTransform();
    const Vector2 size = rect.rect().size();
    if (m_nextKey) {
        m_nextKey->Assign(m_body, m_stroke, m_shadow, m_vertices, m_corners, size);
    } else {
        m_nextKey.emplace(m_body, m_stroke, m_shadow, m_vertices, m_corners, size);
    }

    std::shared_ptr<const CustomVertexHelper> mesh;
    try {
        // Gets the held key as well as the wanted one, so the claim can move from one to the
        // other.
        mesh = MeshGenerator::AddMesh(*this, m_key, *m_nextKey);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
        return;
    }
    // Swapping holds the new key and leaves the old one's storage to be
    // refilled by the next fill, where copying would write the key again.
    m_key.swap(m_nextKey);
    // The pivot is not part of the key, so polygons that differ only in pivot still share a mesh.
    vh.AddMesh(mesh->vertices(), mesh->indices(), PivotShift(rect.pivot(), size));
}

void ProceduralPolygon::OnDisable() {
    Graphic::OnDisable();
    ReleaseClaim();
}

void ProceduralPolygon::ReleaseClaim() {
    // A polygon disabled and then destroyed comes here twice; the key emptied by the first call
    // stops a second release.
    if (!m_key) return;
    MeshGenerator::RemoveMesh(*this, *m_key);
    m_key.reset();
}

}  // namespace QModules::ProceduralPolygons
