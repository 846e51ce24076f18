/*
 * Polls a canvas and compares it with the values last reported, not with those of the last frame.
 * GetDetector lets the containers under one canvas share a component, so they also share its
 * polling and its event. Awake looks up the rectangle that Update reads.
 */
#include "safearea/CanvasChangeDetector.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace QModules::SafeArea {
namespace {

using Engine::Render::ScreenOrientation;

bool HasDifference(float a, float b) { return std::fabs(a - b) >= 1.0f; }

bool HasDifference(Engine::Vector2 a, Engine::Vector2 b) { return HasDifference(a.x, b.x) || HasDifference(a.y, b.y); }

bool HasDifference(Engine::Vector3 a, Engine::Vector3 b) {
    return HasDifference(a.x, b.x) || HasDifference(a.y, b.y) || HasDifference(a.z, b.z);
}

// An empty stored value always differs, which makes the first comparison report a change.
bool HasDifference(std::optional<ScreenOrientation> stored, ScreenOrientation current) {
    return !stored || *stored != current;
}

}  // namespace

CanvasChangeDetector& CanvasChangeDetector::GetDetector(Engine::UI::Canvas& canvas) {
    if (auto* existing = canvas.GetComponent<CanvasChangeDetector>()) return *existing;
    return canvas.gameObject().AddComponent<CanvasChangeDetector>();
}

void CanvasChangeDetector::Awake() { m_layoutRect = Engine::UI::RectTransform::Of(gameObject()); }

void CanvasChangeDetector::Update() {
    Engine::UI::RectTransform* layoutRect = m_layoutRect.get();
    if (layoutRect == nullptr) return;
    const ScreenOrientation orientation = Engine::Render::Screen::orientation();
    // Reading the rectangle first brings the driven local position up to date.
    const Engine::Vector2 size = layoutRect->rect().size();
    const Engine::Vector3 scale = transform().localScale();
    const Engine::Vector3 position = transform().localPosition();

    const bool changed = HasDifference(size, m_previousCanvasSize) || HasDifference(scale, m_previousCanvasScale) ||
                         HasDifference(position, m_previousCanvasPosition) ||
                         HasDifference(m_previousScreenOrientation, orientation);
    // Smaller steps are not stored, so they add up: a width growing by 0.4 a frame is reported on
    // the third frame, at 1.2.
    if (!changed) return;
    // The new values were read before this call, so a change a listener makes to the canvas is
    // still compared in the next frame.
    m_onChanged.Invoke();
    m_previousCanvasSize = size;
    m_previousCanvasScale = scale;
    m_previousCanvasPosition = position;
    m_previousScreenOrientation = orientation;
}

}  // namespace QModules::SafeArea
