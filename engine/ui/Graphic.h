#pragma once
// Graphic: the base of everything the interface draws (images, text labels,
// procedural shapes).
//
// A graphic keeps its mesh (a VertexHelper in its rectangle's space) and
// rebuilds it only when asked: SetVerticesDirty (geometry or colour
// changed), SetMaterialDirty (texture changed), SetLayoutDirty (its
// preferred size may have changed; the layout root above it is queued).
// The canvas update rebuilds each dirty graphic once, before drawing: the
// vertices by Clear, OnPopulateMesh and then ModifyMesh of every enabled
// IMeshModifier on the object; the texture by reading mainTexture(). A mesh
// with an index outside its vertices, or a fill that throws, is logged and
// leaves the graphic empty until its next rebuild.
//
// A graphic is drawn by its canvas (the nearest enabled Canvas above) with
// the texture of its last material rebuild, white by default. It is a
// pointer target while raycastTarget() is true and the point lies in its
// rectangle. Graphics need a RectTransform; they add one when it is missing.
//
// Enabling marks everything dirty; a change of the rectangle's size marks
// the vertices dirty. Subclasses that override OnEnable or OnDisable call
// the Graphic version first.

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tweenable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

class Canvas;

class Graphic : public Component, public IRectTransformListener, public IColorTweenable {
public:
    [[nodiscard]] Color color() const { return m_color; }
    void color(Color value);

    [[nodiscard]] virtual bool raycastTarget() const { return m_raycastTarget; }
    void raycastTarget(bool value) { m_raycastTarget = value; }

    // The texture set on the graphic itself; subclasses may draw another
    // (an image its sprite's), see mainTexture().
    [[nodiscard]] Render::TextureId texture() const { return m_texture; }
    void texture(Render::TextureId value);
    [[nodiscard]] virtual Render::TextureId mainTexture() const { return m_texture; }
    // The texture the canvas draws with: mainTexture() as of the last
    // material rebuild.
    [[nodiscard]] Render::TextureId canvasTexture() const { return m_canvasTexture; }

    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();
    void SetAllDirty();

    [[nodiscard]] Canvas* canvas() const;
    [[nodiscard]] RectTransform& rectTransform() const;
    // The mesh of the last rebuild, in rectangle space.
    [[nodiscard]] const VertexHelper& mesh() const { return m_mesh; }

    // Rebuilds what is dirty; the canvas update calls it. Does nothing while
    // the graphic is not active and enabled (enabling queues it again).
    void Rebuild();

    void OnRectTransformDimensionsChange() override;

    [[nodiscard]] Color TweenColor() const override { return color(); }
    void TweenColor(Color value) override { color(value); }

protected:
    Graphic() = default;

    // Fills `vh` (empty on entry) with the graphic's mesh. The default is
    // the rectangle as one quad in color(), uv 0..1.
    virtual void OnPopulateMesh(VertexHelper& vh);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Queue();
    void RebuildVertices();

    Color m_color = Color::white();
    bool m_raycastTarget = true;
    Render::TextureId m_texture = Render::kWhiteTexture;
    Render::TextureId m_canvasTexture = Render::kWhiteTexture;
    VertexHelper m_mesh;
    bool m_verticesDirty = true;
    bool m_materialDirty = true;
    bool m_queued = false;
};

}  // namespace Engine::UI
