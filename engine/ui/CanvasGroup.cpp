#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {
namespace {

// Walks the enabled groups from `object` upwards until one ignores its
// parents; `visit` returns false to stop early.
template <class Visit>
void ForEachGroupAbove(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        // The first enabled group that ends the walk.
        const auto stops = [&visit](const CanvasGroup& group) {
            return group.isActiveAndEnabled() && (!visit(group) || group.ignoreParentGroups());
        };
        if (t->gameObject().FindComponent<CanvasGroup>(stops) != nullptr) return;
    }
}

}  // namespace

void CanvasGroup::alpha(float value) {
    value = Mathf::Clamp01(value);
    if (value == m_alpha) return;
    m_alpha = value;
    NotifyChanged();
}

void CanvasGroup::interactable(bool value) {
    if (value == m_interactable) return;
    m_interactable = value;
    NotifyChanged();
}

void CanvasGroup::blocksRaycasts(bool value) {
    if (value == m_blocksRaycasts) return;
    m_blocksRaycasts = value;
    NotifyChanged();
}

void CanvasGroup::ignoreParentGroups(bool value) {
    if (value == m_ignoreParentGroups) return;
    m_ignoreParentGroups = value;
    NotifyChanged();
}

float CanvasGroup::AlphaFor(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupAbove(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroupAbove(object, [&interactable](const CanvasGroup& group) {
        interactable = group.interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupAbove(object, [&blocks](const CanvasGroup& group) {
        blocks = group.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

void CanvasGroup::NotifyChanged() {
    // Inactive branches are told when they come back (controls look the
    // groups up again when enabled).
    for (ICanvasGroupListener* listener : gameObject().GetComponentsInChildren<ICanvasGroupListener>()) {
        const auto* component = dynamic_cast<const Component*>(listener);
        if (component != nullptr && component->isActiveAndEnabled()) listener->OnCanvasGroupChanged();
    }
}

}  // namespace Engine::UI
