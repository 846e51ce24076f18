/*
 * Collects changes to a drawn element as dirty flags and settles them in one later Rebuild. The
 * vertex and material setters raise a flag and call Queue, which enters the graphic in the canvas
 * update registry once until Rebuild clears m_queued. Layout requests go straight to
 * LayoutRebuilder instead. Flags raised while inactive are kept for the rebuild after enabling.
 */
#include "engine/ui/Graphic.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

void Graphic::color(Color value) {
    if (value == m_color) return;
    m_color = value;
    SetVerticesDirty();
}

void Graphic::texture(Render::TextureId value) {
    if (value == m_texture) return;
    m_texture = value;
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    Queue();
}

void Graphic::SetMaterialDirty() {
    m_materialDirty = true;
    Queue();
}

void Graphic::SetLayoutDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object and passes over disabled canvases, so the
    // result can change as parents are enabled or moved.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Canvas* found = t->gameObject().FindComponent<Canvas>(&Canvas::isActiveAndEnabled)) return found;
    }
    return nullptr;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

void Graphic::Rebuild() {
    // This and the dirty flags below are cleared before the work they stand for, so a change made
    // while the mesh is filled queues another rebuild instead of being lost.
    m_queued = false;
    if (!isActiveAndEnabled()) return;
    if (m_verticesDirty) {
        m_verticesDirty = false;
        RebuildVertices();
    }
    if (m_materialDirty) {
        m_materialDirty = false;
        m_canvasTexture = mainTexture();
    }
}

void Graphic::RebuildVertices() {
    m_mesh.Clear();
    try {
        OnPopulateMesh(m_mesh);
        for (IMeshModifier* modifier : gameObject().GetComponents<IMeshModifier>()) {
            const auto* component = dynamic_cast<const Component*>(modifier);
            // A modifier that is not a Component has no enabled state to test and is applied.
            if (component == nullptr || component->isActiveAndEnabled()) modifier->ModifyMesh(m_mesh);
        }
    } catch (...) {
        Log::Exception(std::current_exception(), this);
        // A fill that failed midway may have left part of a mesh.
        m_mesh.Clear();
        return;
    }
    // Tested after the modifiers, since they can break a mesh that was filled correctly.
    if (!m_mesh.IsWellFormed()) {
        Log::Error(name() + ": the mesh has an index outside its vertices or a partial triangle; nothing is drawn",
                   this);
        m_mesh.Clear();
    }
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = rectTransform().rect();
    const Color32 tint = Color32::From(m_color);
    // Corners run bottom left, top left, top right, bottom right, with uv (0, 0) at the bottom
    // left.
    vh.AddUIVertexQuad({{
        {Vector3{r.xMin(), r.yMin()}, tint, {0.0f, 0.0f}},
        {Vector3{r.xMin(), r.yMax()}, tint, {0.0f, 1.0f}},
        {Vector3{r.xMax(), r.yMax()}, tint, {1.0f, 1.0f}},
        {Vector3{r.xMax(), r.yMin()}, tint, {1.0f, 0.0f}},
    }});
}

void Graphic::OnEnable() {
    // A rebuild request from before Awake (or while disabled) was dropped
    // by Rebuild; enabling asks again.
    m_queued = false;
    SetAllDirty();
}

void Graphic::OnDisable() {
    // The layout around it no longer counts it. (No RectTransform is added
    // here: while an object is destroyed its components read as gone.)
    if (RectTransform* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::Queue() {
    if (m_queued || !isActiveAndEnabled()) return;
    m_queued = true;
    CanvasUpdateRegistry::Instance().QueueGraphicRebuild(*this);
}

}  // namespace Engine::UI
