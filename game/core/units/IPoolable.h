#pragma once
// IPoolable: a scene object that knows the pool it was taken from, so that
// it can give itself back.

namespace GameTemplate::Gameplay {

class SceneObjectPool;

class IPoolable {
public:
    virtual ~IPoolable() = default;

    // The pool the object came from, or nullptr (not pooled, or the pool is
    // gone). Borrowed.
    [[nodiscard]] virtual SceneObjectPool* GetPool() const = 0;
    virtual void SetPool(SceneObjectPool* pool) = 0;

protected:
    IPoolable() = default;
    IPoolable(const IPoolable&) = default;
    IPoolable& operator=(const IPoolable&) = default;
};

}  // namespace GameTemplate::Gameplay
