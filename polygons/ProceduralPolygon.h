#pragma once
// ProceduralPolygon: an interface graphic that draws a convex polygon with
// optionally rounded corners, filled with a body colour, outlined with a
// stroke and underlaid with a drop shadow, every edge softened by a thin
// antialiasing fade. Lengths are in the units of its rectangle.
//
// Meshes come from the process-wide MeshCache: polygons that look the same
// (same settings, corners and rectangle size) share one computed mesh. A
// polygon holds at most one claim there; every successful fill moves it to
// the fill's key, and disabling or destroying the polygon releases it. The
// cached mesh is centred on the rectangle; a fill hands the vertex builder a
// copy moved to the pivot, so the shared vertices never move.
//
// Every setter asks for a rebuild before the next draw (and clamps negative
// widths); the canvas update then runs the fill. Enabling asks for one too
// (Graphic's own enabling). The Graphic tint colour is not applied: colours
// come from the settings and the corners.
//
// Texture: the source image's texture, or white without one; texture
// coordinates map the rectangle onto 0..1 (v up), or run along the outline
// when the stroke tiles. A pointer target only while raycastTarget() is set,
// which is off by default.
//
// A fill that fails (corners listed counter-clockwise) is logged and leaves
// the polygon empty until its next fill; a concave corner list is no error
// and draws nothing. Main thread only.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "polygons/BodySettings.h"
#include "polygons/IMeshOwner.h"
#include "polygons/MeshGenerator.h"
#include "polygons/ShadowSettings.h"
#include "polygons/ShapeGenerator.h"
#include "polygons/StrokeSettings.h"
#include "polygons/VerticesSettings.h"

namespace QModules::ProceduralPolygons {

class ProceduralPolygon : public Engine::UI::Graphic, public IMeshOwner {
public:
    using Corner = ShapeGenerator::Corner;

    // A white body with a 3-unit black stroke inside its edge, no shadow, the
    // four default corners: a plain rectangle.
    ProceduralPolygon();
    ~ProceduralPolygon() override;

    // Bottom-left, top-left, top-right, bottom-right corner of the rectangle
    // (clockwise with y up), unrounded and white; a new list on every call.
    [[nodiscard]] static std::vector<Corner> defaultCorners();

    [[nodiscard]] std::span<const Corner> corners() const { return m_corners; }
    [[nodiscard]] BodySettings GetBodySettings() const { return m_body; }
    [[nodiscard]] StrokeSettings GetStrokeSettings() const { return m_stroke; }
    [[nodiscard]] ShadowSettings GetShadowSettings() const { return m_shadow; }
    [[nodiscard]] VerticesSettings GetVerticesSettings() const { return m_vertices; }
    [[nodiscard]] const std::shared_ptr<const Engine::Render::Sprite>& GetSourceImage() const {
        return m_sourceImage;
    }

    // Each stores the record with its widths clamped to at least 0 and asks
    // for new geometry and material.
    void SetBodySettings(BodySettings settings);
    void SetStrokeSettings(StrokeSettings settings);
    void SetShadowSettings(ShadowSettings settings);
    // Units per vertex at least 0, at most vertices per rounded corner at
    // least 1.
    void SetVerticesSettings(VerticesSettings settings);
    void SetSourceImage(std::shared_ptr<const Engine::Render::Sprite> sprite);
    // Takes the list over and asks for new geometry, even when the values
    // are those already stored: whether the mesh changes is the cache key's
    // decision, by value.
    void SetCorners(std::vector<Corner> corners);
    // Asks for new geometry and material.
    void MarkDirty();
    // Clamps the stored widths, units per vertex and vertices per rounded
    // corner, as the setters do.
    void ValidateParameters();

    // The key of this polygon's claim in the mesh cache; empty while it holds
    // none. After a failed fill it still names the key of the last
    // successful one, whose claim the failed fill has released.
    [[nodiscard]] const std::optional<MeshGenerator::Key>& key() const { return m_key; }

    [[nodiscard]] Engine::Render::TextureId mainTexture() const override;

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;
    void OnDisable() override;

private:
    void ReleaseClaim();

    BodySettings m_body = BodySettings::DefaultValues();
    StrokeSettings m_stroke = StrokeSettings::DefaultValues();
    ShadowSettings m_shadow = ShadowSettings::DefaultValues();
    VerticesSettings m_vertices = VerticesSettings::DefaultValues();
    std::shared_ptr<const Engine::Render::Sprite> m_sourceImage;
    std::vector<Corner> m_corners = defaultCorners();
    std::optional<MeshGenerator::Key> m_key;
    // The key of the fill in progress; kept between fills so that building
    // it reuses its storage.
    std::optional<MeshGenerator::Key> m_nextKey;
};

}  // namespace QModules::ProceduralPolygons
