#pragma once
// CanvasGroup: settings for a whole branch of the interface.
//
// alpha multiplies the opacity of every graphic below (groups above
// multiply in as well); interactable false switches off the controls below;
// blocksRaycasts false lets pointers pass through the graphics below to
// whatever lies under them. A group with ignoreParentGroups stops the
// groups above it from having a say. Only enabled groups count.
//
// Whenever a group's settings change, or it is enabled or disabled, the
// enabled components on its object and below it that implement
// ICanvasGroupListener are told (OnCanvasGroupChanged), so controls can
// refresh what they cache. The listeners may change groups from the
// notification; that change notifies again.

#include "engine/core/Component.h"

namespace Engine::UI {

class ICanvasGroupListener {
public:
    virtual ~ICanvasGroupListener() = default;
    virtual void OnCanvasGroupChanged() = 0;
};

class CanvasGroup final : public Component {
public:
    [[nodiscard]] float alpha() const { return m_alpha; }
    // Clamped to 0..1.
    void alpha(float value);
    [[nodiscard]] bool interactable() const { return m_interactable; }
    void interactable(bool value);
    [[nodiscard]] bool blocksRaycasts() const { return m_blocksRaycasts; }
    void blocksRaycasts(bool value);
    [[nodiscard]] bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void ignoreParentGroups(bool value);

    // What the groups at and above `object` decide for it.
    [[nodiscard]] static float AlphaFor(const GameObject& object);
    [[nodiscard]] static bool IsInteractable(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject& object);

protected:
    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }

private:
    void NotifyChanged();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Engine::UI
