#pragma once
// DiContainer: the dependency-injection container of a scene.
//
//   container.Bind<GameData>().FromInstance(gameData);
//   container.Bind<HapticService>().AsSingle().AlsoAs<IHapticService>().NonLazy();
//   container.Bind<CameraShaker>().FromComponentInHierarchy().NonLazy();
//   container.Bind<SceneObjectPool>().WithId("EnemyPool").FromInstance(pool);
//   ...
//   auto& pool = container.Resolve<SceneObjectPool>("EnemyPool");
//
// A binding is keyed by type and identifier (empty: none). Instances given
// with FromInstance are borrowed and must outlive the container; AsSingle
// instances are owned by the container; components found in the scene are
// owned by their scene. Resolving something that is not bound throws
// ResolveError naming the type and the identifier. Main thread only.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine::Di {

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::string TypeName(const std::type_index& type);

class DiContainer;

template <class T>
class BindingBuilder;

class DiContainer {
public:
    // `scene` is where FromComponentInHierarchy looks; without one it looks
    // in every loaded scene.
    explicit DiContainer(Scene* scene = nullptr) : m_scene(scene) {}
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;
    ~DiContainer();

    template <class T>
    BindingBuilder<T> Bind();

    template <class T>
    [[nodiscard]] T& Resolve(std::string_view id = {});
    template <class T>
    [[nodiscard]] T* TryResolve(std::string_view id = {});
    template <class T>
    [[nodiscard]] bool HasBinding(std::string_view id = {}) const {
        return m_bindings.contains(Key{std::type_index(typeid(T)), std::string(id)});
    }

    // Calls `method` on `target` with every parameter resolved by its type
    // (no identifiers): container.Call(*this, &Spawner::Construct).
    template <class C, class... Args>
    void Call(C& target, void (C::*method)(Args&...));

    // Creates, in binding order, every binding marked NonLazy.
    void ResolveNonLazy();
    // Hands the container to the component's InjectDependencies.
    void Inject(Component& component);

    [[nodiscard]] Scene* scene() const { return m_scene; }

private:
    template <class T>
    friend class BindingBuilder;

    struct Key {
        std::type_index type;
        std::string id;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.type.hash_code() ^ (std::hash<std::string>()(k.id) << 1); }
    };
    struct Binding {
        std::function<void*(DiContainer&)> provide;
        void* cached = nullptr;
        std::shared_ptr<void> owned;
        bool resolving = false;
        bool nonLazy = false;
        bool cache = true;
    };

    Binding& Add(Key key);
    void* ResolveRaw(const Key& key, bool required);
    void* FindInScene(const std::function<void*(Scene&)>& find);
    [[noreturn]] static void ThrowMissing(const Key& key);

    Scene* m_scene;
    std::unordered_map<Key, Binding, KeyHash> m_bindings;
    std::vector<Key> m_order;
};

template <class T>
class BindingBuilder {
public:
    BindingBuilder(DiContainer& container) : m_container(container) {}  // NOLINT
    BindingBuilder(BindingBuilder&&) = default;
    ~BindingBuilder();

    BindingBuilder& WithId(std::string id) {
        m_id = std::move(id);
        return *this;
    }
    // A borrowed instance.
    BindingBuilder& FromInstance(T& instance) {
        m_provide = [p = &instance](DiContainer&) -> void* { return p; };
        return *this;
    }
    // One instance created by the container (default constructor, or the
    // factory), owned by it.
    BindingBuilder& AsSingle() {
        static_assert(std::is_default_constructible_v<T>, "AsSingle without a factory needs a default constructor");
        return FromFactory([](DiContainer&) { return std::make_shared<T>(); });
    }
    BindingBuilder& FromFactory(std::function<std::shared_ptr<T>(DiContainer&)> factory) {
        m_factory = std::move(factory);
        return *this;
    }
    // The first component of type T in the scene, inactive objects included.
    BindingBuilder& FromComponentInHierarchy(bool includeInactive = true);
    // Also resolvable as each of these (base classes or interfaces of T),
    // with the same identifier, sharing the one instance.
    template <class... Interfaces>
    BindingBuilder& AlsoAs() {
        (m_aliases.push_back([](DiContainer& c, const std::string& id) {
             static_assert(std::is_base_of_v<Interfaces, T>, "AlsoAs takes bases of the bound type");
             DiContainer::Binding& alias = c.Add({std::type_index(typeid(Interfaces)), id});
             // Null when the bound instance is missing, so that TryResolve of
             // the alias answers null and Resolve reports it.
             alias.provide = [id](DiContainer& owner) -> void* {
                 T* instance = owner.template TryResolve<T>(id);
                 return instance ? static_cast<Interfaces*>(instance) : nullptr;
             };
         }),
         ...);
        return *this;
    }
    // Created when the scene is set up rather than on first use.
    BindingBuilder& NonLazy() {
        m_nonLazy = true;
        return *this;
    }

private:
    DiContainer& m_container;
    std::string m_id;
    std::function<void*(DiContainer&)> m_provide;
    std::function<std::shared_ptr<T>(DiContainer&)> m_factory;
    std::vector<std::function<void(DiContainer&, const std::string&)>> m_aliases;
    bool m_nonLazy = false;
};

template <class T>
BindingBuilder<T> DiContainer::Bind() {
    return BindingBuilder<T>(*this);
}

template <class T>
T& DiContainer::Resolve(std::string_view id) {
    return *static_cast<T*>(ResolveRaw(Key{std::type_index(typeid(T)), std::string(id)}, true));
}

template <class T>
T* DiContainer::TryResolve(std::string_view id) {
    return static_cast<T*>(ResolveRaw(Key{std::type_index(typeid(T)), std::string(id)}, false));
}

template <class C, class... Args>
void DiContainer::Call(C& target, void (C::*method)(Args&...)) {
    (target.*method)(Resolve<std::remove_cv_t<Args>>()...);
}

template <class T>
BindingBuilder<T>& BindingBuilder<T>::FromComponentInHierarchy(bool includeInactive) {
    m_provide = [includeInactive](DiContainer& c) -> void* {
        return c.FindInScene([includeInactive](Scene& scene) -> void* {
            return scene.template FindObjectOfType<T>(includeInactive);
        });
    };
    return *this;
}

// The binding is registered when the builder statement ends.
template <class T>
BindingBuilder<T>::~BindingBuilder() {
    DiContainer::Binding& binding = m_container.Add({std::type_index(typeid(T)), m_id});
    binding.nonLazy = m_nonLazy;
    if (m_factory) {
        binding.provide = [factory = std::move(m_factory), &binding](DiContainer& c) -> void* {
            std::shared_ptr<T> instance = factory(c);
            binding.owned = instance;
            return instance.get();
        };
    } else {
        binding.provide = std::move(m_provide);
    }
    for (auto& alias : m_aliases) alias(m_container, m_id);
}

}  // namespace Engine::Di
