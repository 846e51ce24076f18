#pragma once
// Object: the base of everything that lives in a scene (game objects and
// components). WeakRef<T>: a reference that may outlive its target and then
// resolves to null.
//
// An object is alive from construction until the engine deletes it at the end
// of the frame in which it was destroyed; every WeakRef to it reads null from
// then on. WeakRefs are cheap to copy (one shared control block per object).

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] int GetInstanceID() const { return m_instanceId; }

protected:
    Object();

private:
    template <class T>
    friend class WeakRef;

    std::shared_ptr<detail::Liveness> m_liveness;
    int m_instanceId;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}  // NOLINT: a null reference reads naturally as nullptr
    WeakRef(T* target) { Reset(target); }  // NOLINT: implicit like a pointer
    WeakRef(T& target) { Reset(&target); }  // NOLINT

    template <class U>
        requires std::is_convertible_v<U*, T*>
    WeakRef(const WeakRef<U>& other) : m_target(other.m_target), m_liveness(other.m_liveness) {}  // NOLINT

    // The target, or nullptr once it has been deleted (or was never set).
    [[nodiscard]] T* get() const { return m_liveness && m_liveness->alive ? m_target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two references are equal when they resolve to the same live target.
    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class WeakRef;

    void Reset(T* target) {
        m_target = target;
        if (target == nullptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            m_liveness = static_cast<const Object*>(target)->m_liveness;
        } else {
            // An interface: the object that implements it carries the liveness.
            const auto* object = dynamic_cast<const Object*>(target);
            m_liveness = object ? object->m_liveness : std::make_shared<detail::Liveness>();
        }
    }

    T* m_target = nullptr;
    std::shared_ptr<detail::Liveness> m_liveness;
};

}  // namespace Engine
