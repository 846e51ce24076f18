/*
 * Supplies the generic ObjectPool with callbacks that create, activate, deactivate and destroy
 * scene objects. The pool stores weak handles, so each callback checks that its object still
 * exists. GetItem and ReturnItem convert between these handles and plain objects.
 */
#include "game/core/SceneObjectPool.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace GameTemplate::Gameplay {

// _pool is built from _capacity and _maxSize, so both must stay declared before it in the class.
SceneObjectPool::SceneObjectPool(SceneObjectPoolDef def)
    : _template(std::move(def.itemTemplate)),
      _capacity(def.capacity),
      _maxSize(def.maxSize),
      _pool({
                [this] { return CreateItem(); },
                [](Item& item) {
                    if (Engine::GameObject* object = item.get()) object->SetActive(true);
                },
                [](Item& item) {
                    if (Engine::GameObject* object = item.get()) object->SetActive(false);
                },
                [](Item& item) {
                    // Runs after the deactivating callback: with maxSize 100 and 100 objects idle,
                    // the next one returned is switched off, then destroyed.
                    if (Engine::GameObject* object = item.get()) Engine::Destroy(*object);
                },
            },
            _capacity, _maxSize) {}

SceneObjectPool::Item SceneObjectPool::CreateItem() {
    // The empty handle passes through the activation callback unchanged, and GetItem returns
    // nullptr.
    if (!_template) return nullptr;
    Engine::Scene& scene = gameObject().scene();
    Engine::GameObject* created = nullptr;
    {
        // Placed under the pool before its components are born, so they
        // wake up where they will live.
        const Engine::CreationBatch batch(scene.manager().lifecycle());
        created = &_template->Instantiate(scene);
        created->transform().SetParent(&transform(), true);
    }
    const Item item(created);
    // Listeners run before the pool's activation callback, which follows once CreateItem returns.
    ItemCreated.Invoke(*created);
    return item;
}

Engine::GameObject* SceneObjectPool::GetItem() { return _pool.Get().get(); }

void SceneObjectPool::ReturnItem(Engine::GameObject& item) {
    // AlreadyIdle comes back before any callback has run, so the object's state is untouched.
    if (_pool.Return(Item(item)) == ObjectPool<Item>::ReturnResult::AlreadyIdle) {
        Engine::Log::Error(
            fmt::format("Pool \"{}\": \"{}\" was returned although it is already idle in the pool; it is kept once",
                        gameObject().name(), item.name()),
            this);
    }
}

}  // namespace GameTemplate::Gameplay
