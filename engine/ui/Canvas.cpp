/*
 * Fits a root canvas to the screen, gathers the graphics of a canvas's branch and batches their
 * meshes for drawing. OnEnable registers the canvas with the update registry and the render
 * system. Draw then runs pending updates, lets CollectGraphics walk the hierarchy with the alpha
 * and raycast state of the groups, and sends one batch for each run of graphics with the same
 * texture. The order of that walk is the drawing order, so batches never merge across a different
 * texture.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

constexpr int kLowestSortingOrder = -32768;
constexpr int kHighestSortingOrder = 32767;

// Starts at the parent, so a canvas on `object` itself does not count. Disabled canvases are
// passed over and the search goes on upwards.
Canvas* EnabledCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (Canvas* canvas = t->gameObject().FindComponent<Canvas>(&Canvas::isActiveAndEnabled)) return canvas;
    }
    return nullptr;
}

// Passed by value down the walk, so a group affects its own branch and not its siblings.
struct BranchState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// With 0.5 from above and a group alpha of 0.5 the result is 0.25, or 0.5 when the group ignores
// its parents.
BranchState ApplyGroup(const CanvasGroup& group, BranchState state) {
    if (group.ignoreParentGroups()) return {group.alpha(), group.blocksRaycasts()};
    return {state.alpha * group.alpha(), state.blocksRaycasts && group.blocksRaycasts()};
}

enum class Part { NestedCanvas, Group, Graphic, Other };

// What a component is to the collection, remembered per dynamic type: a
// cast that searches the class hierarchy, for every component of every
// interface object in every frame, cost more than the rest of the walk.
Part PartOf(const Component& component) {
    // Compared by address. Should a type have two type_info objects, it merely gets a second entry
    // with the same part.
    static std::vector<std::pair<const std::type_info*, Part>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [knownType, part] : known) {
        if (knownType == type) return part;
    }
    Part part = Part::Other;
    // Canvas and CanvasGroup are matched by exact type, while the cast for Graphic takes in its
    // subclasses.
    if (*type == typeid(Canvas)) {
        part = Part::NestedCanvas;
    } else if (*type == typeid(CanvasGroup)) {
        part = Part::Group;
    } else if (dynamic_cast<const Graphic*>(&component) != nullptr) {
        part = Part::Graphic;
    }
    known.emplace_back(type, part);
    return part;
}

// Appends an object's own graphics before those of its children, in child order. An inactive
// object ends its whole branch.
void CollectBranch(const GameObject& object, BranchState state, bool isCanvasObject, std::vector<CanvasGraphic>& out) {
    if (!object.activeInHierarchy()) return;
    // One look at each component (this runs for every interface object
    // every frame): a nested canvas that draws itself takes the branch
    // away, the groups decide the state of the object's graphics.
    const std::size_t first = out.size();
    bool drawnElsewhere = false;
    object.ForEachComponent<Component>([&](Component& component) {
        if (drawnElsewhere || !component.isActiveAndEnabled()) return;
        switch (PartOf(component)) {
            case Part::NestedCanvas:
                // The canvas being collected is exempt; without that, one that overrides sorting
                // would drop its own branch.
                drawnElsewhere = !isCanvasObject && static_cast<const Canvas&>(component).overrideSorting();
                break;
            case Part::Group:
                state = ApplyGroup(static_cast<const CanvasGroup&>(component), state);
                break;
            case Part::Graphic:
                out.push_back({&static_cast<Graphic&>(component)});
                break;
            case Part::Other:
                break;
        }
    });
    if (drawnElsewhere) {
        // Takes back graphics of this object that were added before the nested canvas was met.
        out.resize(first);
        return;
    }
    // Done after the visit, because a group may come later in the component list than a graphic it
    // affects.
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].alpha = state.alpha;
        out[i].blocksRaycasts = state.blocksRaycasts;
    }
    for (const Transform* child : object.transform().children()) {
        CollectBranch(child->gameObject(), state, false, out);
    }
}

// Climbs to the topmost enabled canvas; with none above, the canvas is its own root, even while
// disabled.
template <class Self>
Self& RootOf(Self& canvas) {
    Self* root = &canvas;
    while (Canvas* above = EnabledCanvasAbove(root->gameObject())) root = above;
    return *root;
}

}  // namespace

void Canvas::sortingOrder(int value) {
    value = Mathf::Clamp(value, kLowestSortingOrder, kHighestSortingOrder);
    // An unchanged value must not re-register the canvas, which would move it behind its equals.
    // While disabled the value is only stored, and OnEnable registers with it.
    if (value == m_sortingOrder) return;
    m_sortingOrder = value;
    if (isActiveAndEnabled()) {
        Runtime::Current().System<Render::RenderSystem>().RegisterProducer(*this, kInterfaceOrder + m_sortingOrder);
        // Re-registering puts it last among equal orders, in drawing and in hits.
        CanvasUpdateRegistry::Instance().UnregisterCanvas(*this);
        CanvasUpdateRegistry::Instance().RegisterCanvas(*this);
    }
}

// A nested canvas reports the root's factor, not its own. The root of a root is itself, so the
// call goes one level deep.
float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    return &root == this ? m_scaleFactor : root.scaleFactor();
}

void Canvas::scaleFactor(float value) {
    // Zero and negative values are ignored, as RefreshRoot divides the screen size by the scale.
    if (value > 0.0f) m_scaleFactor = value;
}

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(gameObject()) == nullptr; }

Canvas& Canvas::rootCanvas() { return RootOf(*this); }

const Canvas& Canvas::rootCanvas() const { return RootOf(*this); }

void Canvas::CollectGraphics(std::vector<CanvasGraphic>& out) const {
    out.clear();
    BranchState start;
    // Starts from the parent because CollectBranch applies the groups on the canvas object itself;
    // starting there would count them twice.
    if (const Transform* parent = transform().parent()) {
        start = {CanvasGroup::AlphaFor(parent->gameObject()), CanvasGroup::BlocksRaycasts(parent->gameObject())};
    }
    CollectBranch(gameObject(), start, true, out);
}

// Makes the scaled rect cover the screen: at 1920x1080 and scale 2 the size is 960x540, centred at
// (960, 540). An enabled scaler overwrites the stored factor, and nested canvases are left alone.
void Canvas::RefreshRoot(Vector2 screenSize) {
    if (!isRootCanvas()) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler != nullptr && scaler->isActiveAndEnabled()) m_scaleFactor = scaler->ScaleFactorFor(screenSize);
    const float scale = m_scaleFactor;

    RectTransform& rect = RectTransform::Of(gameObject());
    const Vector2 size = screenSize / scale;
    const Vector2 centre = screenSize * 0.5f;
    // Each property is compared before it is written, so a frame without changes sets nothing on
    // the rect.
    if (rect.anchorMin() != Vector2::zero()) rect.anchorMin(Vector2::zero());
    if (rect.anchorMax() != Vector2::zero()) rect.anchorMax(Vector2::zero());
    if (rect.pivot() != Vector2{0.5f, 0.5f}) rect.pivot({0.5f, 0.5f});
    if (rect.sizeDelta() != size) rect.sizeDelta(size);
    if (rect.anchoredPosition() != centre) rect.anchoredPosition(centre);
    const Vector3 wanted{scale, scale, 1.0f};
    if (transform().localScale() != wanted) transform().localScale(wanted);

    // Listeners hear only of a new size or scale. Both are stored before the call, so a refresh
    // from inside a listener stops here.
    if (screenSize == m_screenSize && scale == m_appliedScale) return;
    m_screenSize = screenSize;
    m_appliedScale = scale;
    m_changed.Invoke();
}

void Canvas::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterCanvas(*this);
    Runtime::Current().System<Render::RenderSystem>().RegisterProducer(*this, kInterfaceOrder + m_sortingOrder);
    // Sizes the canvas at once, without waiting for a later refresh.
    RefreshRoot({static_cast<float>(Render::Screen::width()), static_cast<float>(Render::Screen::height())});
}

void Canvas::OnDisable() {
    Runtime::Current().System<Render::RenderSystem>().UnregisterProducer(*this);
    CanvasUpdateRegistry::Instance().UnregisterCanvas(*this);
}

void Canvas::Draw(Render::DrawList& list, Vector2 screenSize) {
    if (!drawsItself()) return;
    // Comes before collecting, so that what the update changes is drawn in this same frame.
    CanvasUpdateRegistry::Instance().PerformUpdateBeforeDrawing(
        Runtime::Current().System<Render::RenderSystem>().framesDrawn());
    CollectGraphics(m_drawn);

    m_batchVertices.clear();
    m_batchIndices.clear();
    Render::TextureId batchTexture = Render::kWhiteTexture;
    for (const CanvasGraphic& entry : m_drawn) {
        const VertexHelper& mesh = entry.graphic->mesh();
        // Skipped before the texture is looked at, so an invisible graphic does not split a batch.
        if (entry.alpha <= 0.0f || mesh.currentIndexCount() == 0) continue;
        const Render::TextureId texture = entry.graphic->canvasTexture();
        if (texture != batchTexture) {
            // On the first texture change the batch may still be empty; Flush then adds nothing.
            Flush(list, batchTexture);
            batchTexture = texture;
        }
        const detail::Affine2D toScreen = entry.graphic->rectTransform().localToWorld();
        // Mesh indices start at 0 for each graphic. After a first mesh of 4 vertices, index 0 of
        // the next becomes 4.
        const auto base = static_cast<std::uint32_t>(m_batchVertices.size());
        // `vertex` is a copy, so the flips and the fade leave the graphic's own mesh as it was for
        // the next frame.
        for (UIVertex vertex : mesh.vertices()) {
            const Vector2 world = toScreen.Apply(vertex.position);
            // The draw list works top left, y down, in both positions and uv.
            vertex.position = {world.x, screenSize.y - world.y, 0.0f};
            vertex.uv0.y = 1.0f - vertex.uv0.y;
            if (entry.alpha < 1.0f) vertex.color.a = Color32::Channel(vertex.color.a / 255.0f * entry.alpha);
            m_batchVertices.push_back(vertex);
        }
        for (const std::int32_t index : mesh.indices())
            m_batchIndices.push_back(base + static_cast<std::uint32_t>(index));
    }
    // The last batch has no texture change after it to send it.
    Flush(list, batchTexture);
}

// Clearing both vectors together keeps them in step: the next batch counts its vertices from 0
// again.
void Canvas::Flush(Render::DrawList& list, Render::TextureId texture) {
    if (m_batchIndices.empty()) return;
    list.Add(texture, m_batchVertices, m_batchIndices);
    m_batchVertices.clear();
    m_batchIndices.clear();
}

}  // namespace Engine::UI
