#pragma once
// SceneObjectPool: a named store of reusable scene objects (enemies, pickups,
// bullets, effects), all copies of one template.
//
// GetItem hands out an active object: the one returned last if any is idle,
// else a new copy of the template made a child of the pool's transform
// (keeping the world placement the template gives it). A new copy is built
// in one creation batch, so the scene's injector gives its components their
// collaborators before any of them wakes; ItemCreated then hears it.
// ReturnItem deactivates the object and keeps it idle, or destroys it when
// the pool already holds its maximum of idle objects. Returning an object
// that is already idle is an error: it is logged and nothing changes.
//
// The pool keeps no list of handed-out objects; an object handed out belongs
// to its user until it is returned. An idle object destroyed from outside
// comes back from GetItem as nullptr. Main thread only; ItemCreated
// listeners must not use the pool.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UIEvent.h"
#include "game/core/ObjectPool.h"

namespace GameTemplate::Gameplay {

struct SceneObjectPoolDef {
    // What every pooled object is a copy of; without one the pool hands out
    // nothing.
    Engine::PrefabRef itemTemplate;
    // Initial room of the idle store.
    int capacity = 10;
    // The most idle objects kept.
    int maxSize = 100;
};

class SceneObjectPool final : public Engine::Component {
public:
    explicit SceneObjectPool(SceneObjectPoolDef def);

    // An active object, or nullptr (no template, or the idle object handed
    // out was destroyed meanwhile).
    [[nodiscard]] Engine::GameObject* GetItem();
    void ReturnItem(Engine::GameObject& item);

    [[nodiscard]] int CountIdle() const { return _pool.CountIdle(); }

    // Raised with every newly created object, after its components woke.
    Engine::UI::UIEvent<Engine::GameObject&> ItemCreated;

private:
    using Item = Engine::WeakRef<Engine::GameObject>;

    [[nodiscard]] Item CreateItem();

    Engine::PrefabRef _template;
    int _capacity;
    int _maxSize;
    ObjectPool<Item> _pool;
};

}  // namespace GameTemplate::Gameplay
