/*
 * Turns the three flags of the current style into visibility; a style must be set before
 * ApplyStyle runs.
 */
#include "app/ui/popups/CompositionStylizer.h"

#include <utility>

namespace GameTemplate::UI::Popups {

namespace {

void Activate(const Engine::WeakRef<Engine::GameObject>& part, bool active) {
    if (part) part->SetActive(active);
}

}  // namespace

CompositionStylizer::CompositionStylizer(Definition definition, StylePtr style)
    : AStylizer(std::move(style)),
      m_background(std::move(definition.background)),
      m_header(std::move(definition.header)),
      m_xButton(std::move(definition.xButton)) {}

void CompositionStylizer::ApplyStyle() {
    const CompositionStyle& composition = *style();
    // Switches only the graphic, not its object, so the object itself stays active, unlike the
    // header and the close button below.
    if (m_background) m_background->enabled(composition.hasBackground);
    Activate(m_header, composition.hasHeader);
    Activate(m_xButton, composition.hasXButton);
}

}  // namespace GameTemplate::UI::Popups
