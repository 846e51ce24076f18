/*
 * Resolves bindings by type and identifier, running a binding's source on first need and caching
 * the instance it returns. m_bindings holds the bindings and m_order the sequence in which their
 * keys were first added, which ResolveNonLazy follows. Failures surface as ResolveError.
 */
#include "engine/di/DiContainer.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Runtime.h"

namespace Engine::Di {

std::string TypeName(const std::type_index& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

DiContainer::~DiContainer() = default;

// Binding a key again discards the old source and cached instance but keeps the key's place in
// m_order.
DiContainer::Binding& DiContainer::Add(Key key) {
    auto [it, inserted] = m_bindings.try_emplace(key);
    if (inserted) m_order.push_back(std::move(key));
    it->second = Binding{};
    return it->second;
}

void DiContainer::ThrowMissing(const Key& key) {
    const std::string id = key.id.empty() ? "no identifier" : "identifier '" + key.id + "'";
    throw ResolveError("Unable to resolve '" + TypeName(key.type) + "' with " + id + ": nothing is bound");
}

// With required false, a missing binding or a null instance gives nullptr; a circular or
// sourceless binding throws regardless.
void* DiContainer::ResolveRaw(const Key& key, bool required) {
    const auto it = m_bindings.find(key);
    if (it == m_bindings.end()) {
        if (required) ThrowMissing(key);
        return nullptr;
    }
    Binding& binding = it->second;
    if (binding.cached) return binding.cached;
    const std::string id = key.id.empty() ? "no identifier" : "identifier '" + key.id + "'";
    if (binding.resolving) throw ResolveError("Circular dependency while resolving '" + TypeName(key.type) + "' with " + id);
    if (!binding.provide) throw ResolveError("The binding of '" + TypeName(key.type) + "' with " + id + " has no source");
    // Marks the binding while its source runs: if A needs B and B needs A, the second request for
    // A finds the mark and throws.
    binding.resolving = true;
    void* instance = nullptr;
    try {
        instance = binding.provide(*this);
    } catch (...) {
        // Cleared on failure as well, or a later attempt would be reported as circular.
        binding.resolving = false;
        throw;
    }
    binding.resolving = false;
    if (!instance) {
        // A null result is not cached, so the next request runs the source again.
        if (!required) return nullptr;
        throw ResolveError("Unable to resolve '" + TypeName(key.type) + "' with " + id + ": no such component in the scene");
    }
    binding.cached = instance;
    return instance;
}

void* DiContainer::FindInScene(const std::function<void*(Scene&)>& find) {
    if (m_scene) return find(*m_scene);
    SceneManager& scenes = Scenes();
    if (void* found = find(scenes.persistentScene())) return found;
    return find(scenes.activeScene());
}

void DiContainer::ResolveNonLazy() {
    // Bindings may be added while resolving; index walk over the order.
    for (size_t i = 0; i < m_order.size(); ++i) {
        // Copied, because resolving may add bindings and reallocate m_order.
        const Key key = m_order[i];
        if (m_bindings.at(key).nonLazy) ResolveRaw(key, true);
    }
}

void DiContainer::Inject(Component& component) { component.InjectDependencies(*this); }

}  // namespace Engine::Di
