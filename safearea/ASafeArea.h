#pragma once
// ASafeArea: a component that keeps its layout rectangle clear of the
// device's unsafe screen border.
//
// Each side it follows is inset by addMargin + max(unsafe border, minMargin),
// in the interface units of the component's own transform; sides it does not
// follow are inset by 0. The insets are recomputed when the component is
// enabled and, after a SetDirty, in its next LateUpdate: the root canvas's
// CanvasChangeDetector calls SetDirty whenever the canvas changes size,
// scale or position or the screen turns, so the insets follow at the latest
// one frame after the canvas took the new screen. Insets that come out
// not-a-number (a zero scale) are not applied.
//
// A component that is not under any canvas does nothing and looks for one
// every frame. Derived classes decide how the insets shape the rectangle.
// Margins are interface units; negative ones count as 0. Changing a setting
// requests a recomputation.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "safearea/SafeAreaOffsets.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace QModules::SafeArea {

class CanvasChangeDetector;

class ASafeArea : public Engine::Component {
public:
    // Requests a recomputation at the next frame step.
    void SetDirty() { m_isDirty = true; }

    // The insets last applied.
    [[nodiscard]] const SafeAreaOffsets& offset() const { return m_offset; }
    // The root canvas above the component, once found.
    [[nodiscard]] Engine::UI::Canvas* rootCanvas() const { return m_rootCanvas.get(); }

    [[nodiscard]] bool hasLeftSafeArea() const { return m_hasLeftSafeArea; }
    void hasLeftSafeArea(bool value) { Change(m_hasLeftSafeArea, value); }
    [[nodiscard]] bool hasRightSafeArea() const { return m_hasRightSafeArea; }
    void hasRightSafeArea(bool value) { Change(m_hasRightSafeArea, value); }
    [[nodiscard]] bool hasBottomSafeArea() const { return m_hasBottomSafeArea; }
    void hasBottomSafeArea(bool value) { Change(m_hasBottomSafeArea, value); }
    [[nodiscard]] bool hasTopSafeArea() const { return m_hasTopSafeArea; }
    void hasTopSafeArea(bool value) { Change(m_hasTopSafeArea, value); }

    [[nodiscard]] float minLeftMargin() const { return m_minLeftMargin; }
    void minLeftMargin(float value) { ChangeMargin(m_minLeftMargin, value); }
    [[nodiscard]] float minRightMargin() const { return m_minRightMargin; }
    void minRightMargin(float value) { ChangeMargin(m_minRightMargin, value); }
    [[nodiscard]] float minBottomMargin() const { return m_minBottomMargin; }
    void minBottomMargin(float value) { ChangeMargin(m_minBottomMargin, value); }
    [[nodiscard]] float minTopMargin() const { return m_minTopMargin; }
    void minTopMargin(float value) { ChangeMargin(m_minTopMargin, value); }

    [[nodiscard]] float addLeftMargin() const { return m_addLeftMargin; }
    void addLeftMargin(float value) { ChangeMargin(m_addLeftMargin, value); }
    [[nodiscard]] float addRightMargin() const { return m_addRightMargin; }
    void addRightMargin(float value) { ChangeMargin(m_addRightMargin, value); }
    [[nodiscard]] float addBottomMargin() const { return m_addBottomMargin; }
    void addBottomMargin(float value) { ChangeMargin(m_addBottomMargin, value); }
    [[nodiscard]] float addTopMargin() const { return m_addTopMargin; }
    void addTopMargin(float value) { ChangeMargin(m_addTopMargin, value); }

protected:
    ASafeArea() = default;

    // Called once the root canvas is known, when the component is enabled.
    virtual void Prepare() = 0;
    // Shapes the rectangle from offset(); called after every recomputation.
    virtual void UpdateAnchors() = 0;

    // The component's layout rectangle, added when the object has none.
    [[nodiscard]] Engine::UI::RectTransform& layoutRect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Change(bool& field, bool value);
    void ChangeMargin(float& field, float value);
    // Takes the root canvas above the component and its detector; false when
    // the component is not under a canvas.
    bool FindRootCanvas();
    void Attach();
    void UpdateLayout();

    bool m_hasLeftSafeArea = false;
    bool m_hasRightSafeArea = false;
    bool m_hasBottomSafeArea = false;
    bool m_hasTopSafeArea = false;
    float m_minLeftMargin = 0.0f;
    float m_minRightMargin = 0.0f;
    float m_minBottomMargin = 0.0f;
    float m_minTopMargin = 0.0f;
    float m_addLeftMargin = 0.0f;
    float m_addRightMargin = 0.0f;
    float m_addBottomMargin = 0.0f;
    float m_addTopMargin = 0.0f;

    Engine::WeakRef<Engine::UI::Canvas> m_rootCanvas;
    SafeAreaOffsets m_offset;
    Engine::WeakRef<CanvasChangeDetector> changeDetector;
    bool m_isDirty = false;
};

}  // namespace QModules::SafeArea
