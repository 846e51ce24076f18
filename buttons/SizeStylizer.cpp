/*
 * Hands the current style's two sizes to the button's layout scalers, skipping absent ones.
 */
#include "buttons/SizeStylizer.h"

#include <utility>

namespace QModules::Buttons {

namespace {

void Scale(const Engine::WeakRef<UIGoodies::LayoutRectScaler>& part, float scale) {
    if (part) part->scale(scale);
}

}  // namespace

SizeStylizer::SizeStylizer(Parts parts, StylePtr style)
    : AStylizer(std::move(style)),
      m_body(std::move(parts.body)),
      m_overlay(std::move(parts.overlay)),
      m_content(std::move(parts.content)) {}

// Needs a non-null style(). A bodySize of 0.9 and a contentSize of 1 give body and overlay 0.9,
// content 1.
void SizeStylizer::ApplyStyle() {
    const SizeStyle& size = *style();
    Scale(m_body, size.bodySize);
    // The overlay follows the body's size.
    Scale(m_overlay, size.bodySize);
    Scale(m_content, size.contentSize);
}

}  // namespace QModules::Buttons
