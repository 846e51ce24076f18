/*
 * Forwards to the owning game object, which must be set before any of these calls, and reports
 * enabled changes to the scene's lifecycle.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneManager.h"

namespace Engine {

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const { return m_gameObject->name(); }

void Component::enabled(bool value) {
    if (m_enabled == value) return;
    // Stored first, so hooks run by the lifecycle read the new value.
    m_enabled = value;
    m_gameObject->scene().manager().lifecycle().OnEnabledChanged(*this);
}

void Component::InjectDependencies(Di::DiContainer& /*container*/) {}

}  // namespace Engine
