/*
 * Finds which rectangle a layout request should start from and runs the passes over its branch.
 * CalculateInputs and Control walk the same tree in opposite orders, and both stop at an object
 * that takes no part in layout. A shared depth counter tells MarkLayoutForRebuild that a rebuild
 * is running.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// Rebuilds nest (ForceRebuildLayoutImmediate from a layout callback);
// while any runs, requests are dropped.
int g_rebuildDepth = 0;

// Counting rather than flagging keeps requests blocked when a nested rebuild ends inside an outer
// one. The destructor also lowers the count if a callback throws.
struct RebuildScope {
    RebuildScope() { ++g_rebuildDepth; }
    ~RebuildScope() { --g_rebuildDepth; }
    RebuildScope(const RebuildScope&) = delete;
    RebuildScope& operator=(const RebuildScope&) = delete;
};

template <class T>
std::vector<T*> EnabledOn(const GameObject& object) {
    std::vector<T*> found = object.GetComponents<T>();
    std::erase_if(found, [](T* item) {
        // The layout interfaces are separate from Component, so the enabled state is reached by a
        // cast across the object.
        const auto* component = dynamic_cast<const Component*>(item);
        return component == nullptr || !component->isActiveAndEnabled();
    });
    return found;
}

bool HasEnabledLayoutGroup(const GameObject& object) { return !EnabledOn<ILayoutGroup>(object).empty(); }

template <class Call>
void ForEachChildRect(const RectTransform& rect, Call&& call) {
    for (const Transform* child : rect.transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) call(*childRect);
    }
}

// Children first: a parent's sizes depend on its children's.
void CalculateInputs(RectTransform& rect, void (ILayoutElement::*calculate)()) {
    const std::vector<ILayoutElement*> elements = EnabledOn<ILayoutElement>(rect.gameObject());
    // Ends the descent, so anything below this object is left to its own layout root.
    if (elements.empty() && !HasEnabledLayoutGroup(rect.gameObject())) return;  // a layout of its own below
    ForEachChildRect(rect, [calculate](RectTransform& child) { CalculateInputs(child, calculate); });
    for (ILayoutElement* element : elements) (element->*calculate)();
}

// Parents first: a child's rectangle depends on its parent's.
void Control(RectTransform& rect, void (ILayoutController::*control)()) {
    const std::vector<ILayoutController*> controllers = EnabledOn<ILayoutController>(rect.gameObject());
    if (controllers.empty()) return;  // a layout of its own below
    // Self controllers may resize this very rectangle, so they run before the groups that divide
    // it among children.
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) (controller->*control)();
    }
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) == nullptr) (controller->*control)();
    }
    ForEachChildRect(rect, [control](RectTransform& child) { Control(child, control); });
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (g_rebuildDepth > 0) return;
    RectTransform* root = &rect;
    // Climbs while each parent has an enabled group. For a text in a group inside another group
    // the outer one becomes the root; a plain object in between ends the climb.
    for (RectTransform* parent = rect.parentRect();
         parent != nullptr && parent->gameObject().activeInHierarchy() && HasEnabledLayoutGroup(parent->gameObject());
         parent = parent->parentRect()) {
        root = parent;
    }
    // No parent group and no controller of its own means that nothing would react to a rebuild.
    if (root == &rect && EnabledOn<ILayoutController>(rect.gameObject()).empty()) return;
    CanvasUpdateRegistry::Instance().QueueLayoutRebuild(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    const RebuildScope scope;
    // This pass must come first: LayoutGroup collects its children in it, and the later passes
    // work on that list.
    CalculateInputs(layoutRoot, &ILayoutElement::CalculateLayoutInputHorizontal);
    Control(layoutRoot, &ILayoutController::SetLayoutHorizontal);
    CalculateInputs(layoutRoot, &ILayoutElement::CalculateLayoutInputVertical);
    Control(layoutRoot, &ILayoutController::SetLayoutVertical);
}

}  // namespace Engine::UI
