/*
 * Turns the unsafe screen border into four insets and has the derived class shape the rectangle
 * from them. Awake looks for the root canvas and OnEnable attaches to its detector; while there is
 * no canvas, LateUpdate retries both. After that the detector's event only sets the dirty flag and
 * LateUpdate does the work, so several changes before it cost one layout.
 */
#include "safearea/ASafeArea.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "safearea/CanvasChangeDetector.h"
#include "safearea/Utils.h"

namespace QModules::SafeArea {
namespace {

// With a border of 40, a minimum of 20 and an added 10 the inset is 50; a border of 5 gives 30.
float Inset(bool follows, float unsafeBorder, float minMargin, float addMargin) {
    return follows ? addMargin + std::max(unsafeBorder, minMargin) : 0.0f;
}

}  // namespace

Engine::UI::RectTransform& ASafeArea::layoutRect() const { return Engine::UI::RectTransform::Of(gameObject()); }

void ASafeArea::Change(bool& field, bool value) {
    field = value;
    SetDirty();
}

void ASafeArea::ChangeMargin(float& field, float value) {
    // 0 must stay the first argument: std::max returns the first one when the comparison is false.
    field = std::max(0.0f, value);  // also turns not-a-number into 0
    SetDirty();
}

bool ASafeArea::FindRootCanvas() {
    // Starts at the parent, so a canvas on the component's own object is not taken.
    const Engine::Transform* parent = transform().parent();
    Engine::UI::Canvas* nearest = parent ? parent->gameObject().GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    if (nearest == nullptr) return false;
    Engine::UI::Canvas& root = nearest->rootCanvas();
    m_rootCanvas = root;
    changeDetector = CanvasChangeDetector::GetDetector(root);
    m_isDirty = true;
    return true;
}

void ASafeArea::Awake() { FindRootCanvas(); }

void ASafeArea::OnEnable() {
    if (m_rootCanvas) Attach();
}

void ASafeArea::OnDisable() {
    if (CanvasChangeDetector* detector = changeDetector.get()) {
        detector->OnChanged().RemoveListener<&ASafeArea::SetDirty>(*this);
    }
}

void ASafeArea::LateUpdate() {
    if (m_isDirty) {
        UpdateLayout();
        // Cleared last, so a SetDirty made while UpdateAnchors runs does not cause another layout
        // next frame.
        m_isDirty = false;
    }
    if (!m_rootCanvas && FindRootCanvas()) Attach();
}

void ASafeArea::Attach() {
    if (!changeDetector) changeDetector = CanvasChangeDetector::GetDetector(*m_rootCanvas);
    changeDetector->OnChanged().AddListener<&ASafeArea::SetDirty>(*this);
    // Has to precede UpdateLayout, which calls UpdateAnchors.
    Prepare();
    UpdateLayout();
}

void ASafeArea::UpdateLayout() {
    const Engine::UI::Canvas* root = m_rootCanvas.get();
    if (!isActiveAndEnabled() || root == nullptr) return;
    const SafeAreaOffsets unsafe = Utils::GetScaledSafeAreaOffsets(*root, transform());
    const SafeAreaOffsets insets{Inset(m_hasLeftSafeArea, unsafe.left, m_minLeftMargin, m_addLeftMargin),
                                 Inset(m_hasRightSafeArea, unsafe.right, m_minRightMargin, m_addRightMargin),
                                 Inset(m_hasBottomSafeArea, unsafe.bottom, m_minBottomMargin, m_addBottomMargin),
                                 Inset(m_hasTopSafeArea, unsafe.top, m_minTopMargin, m_addTopMargin)};
    // Invalid insets leave the previous m_offset in place, and UpdateAnchors still runs with it.
    if (insets.IsValid()) m_offset = insets;
    UpdateAnchors();
}

}  // namespace QModules::SafeArea
