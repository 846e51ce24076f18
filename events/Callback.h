#pragma once
// A callback with identity: a function bound to a target object, or a free
// function. Two callbacks are equal when they call the same function on the
// same object, so a callback built twice from the same object and member
// function removes what the first registered; Hash follows equality.
//
//     Bind<&Spawner::OnUnitDied>(this)   // Callback<void(UnitDied&)>
//     Bind<&OnAnyUnitDied>()             // a free function
//     Bind<LoudPing, &Hud::OnPing>(this) // Callback<void(LoudPing&)> calling a
//                                        // function that takes a base of LoudPing
//
// The function may take its event by reference or const reference, or take
// nothing (Callback<void()>). The target is borrowed: it must outlive every
// registration of the callback.
//
// A callback of an event that Bind made also carries how a bus calls many
// listeners of its function in one go (detail/ListenerTable.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "events/IEvent.h"
#include "events/detail/ListenerTable.h"

namespace QModules::EventsManager {

template <class Signature>
class Callback;

template <class... Args>
class Callback<void(Args...)> {
public:
    // Casts the target back to its type and calls the bound function on it.
    using Invoker = void (*)(void* target, Args... args);

    // An empty callback: nothing to call.
    constexpr Callback() noexcept = default;
    // Low level: `invoke` identifies the function; Bind is the usual way in.
    // `calls`, when given, must call what `invoke` calls.
    constexpr Callback(void* target, Invoker invoke, const detail::ListenerCalls* calls = nullptr) noexcept
        : m_target(target), m_invoke(invoke), m_calls(calls) {}

    // Precondition: not empty.
    void operator()(Args... args) const { m_invoke(m_target, std::forward<Args>(args)...); }

    [[nodiscard]] explicit operator bool() const noexcept { return m_invoke != nullptr; }
    [[nodiscard]] bool operator==(const Callback& other) const noexcept {
        return m_target == other.m_target && m_invoke == other.m_invoke;
    }
    [[nodiscard]] std::size_t Hash() const noexcept {
        const std::size_t target = std::hash<const void*>{}(m_target);
        const std::size_t function = std::hash<std::uintptr_t>{}(reinterpret_cast<std::uintptr_t>(m_invoke));
        return target ^ (function + 0x9e3779b97f4a7c15ULL + (target << 6) + (target >> 2));
    }

    // Low level, for buses: the parts of the callback.
    [[nodiscard]] void* target() const noexcept { return m_target; }
    [[nodiscard]] Invoker invoker() const noexcept { return m_invoke; }
    [[nodiscard]] const detail::ListenerCalls* listenerCalls() const noexcept { return m_calls; }

private:
    void* m_target = nullptr;
    Invoker m_invoke = nullptr;
    const detail::ListenerCalls* m_calls = nullptr;
};

namespace detail {

// The callback argument for a function parameter: events arrive by reference.
template <class Parameter>
using CallbackArgument = std::remove_cvref_t<Parameter>&;

template <class Function>
struct FunctionTraits;

template <class R, class... P>
struct FunctionTraits<R (*)(P...)> {
    using Callback = EventsManager::Callback<void(CallbackArgument<P>...)>;
};
template <class R, class... P>
struct FunctionTraits<R (*)(P...) noexcept> : FunctionTraits<R (*)(P...)> {};

template <class C, class R, class... P>
struct FunctionTraits<R (C::*)(P...)> {
    using Class = C;
    using Callback = EventsManager::Callback<void(CallbackArgument<P>...)>;
};
template <class C, class R, class... P>
struct FunctionTraits<R (C::*)(P...) noexcept> : FunctionTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct FunctionTraits<R (C::*)(P...) const> {
    using Class = const C;
    using Callback = EventsManager::Callback<void(CallbackArgument<P>...)>;
};
template <class C, class R, class... P>
struct FunctionTraits<R (C::*)(P...) const noexcept> : FunctionTraits<R (C::*)(P...) const> {};

// Makes callbacks of one signature from functions known at compile time; the
// instantiated invoker is the function's identity.
template <class Signature>
struct Binder;

template <class... Args>
struct Binder<Callback<void(Args...)>> {
    template <auto Function, class Class>
    [[nodiscard]] static Callback<void(Args...)> Member(Class* target) {
        return {const_cast<void*>(static_cast<const void*>(target)), &InvokeMember<Function, Class>,
                CallsOf<MemberCall<Function, Class>>()};
    }
    template <auto Function>
    [[nodiscard]] static Callback<void(Args...)> Free() {
        return {nullptr, &InvokeFree<Function>, CallsOf<FreeCall<Function>>()};
    }

private:
    // The run loop for a callback of one event; none for other signatures.
    template <class Call>
    [[nodiscard]] static constexpr const ListenerCalls* CallsOf() {
        if constexpr (sizeof...(Args) == 1 && (std::is_base_of_v<IEvent, std::remove_reference_t<Args>> && ...)) {
            return &kListenerCalls<std::remove_reference_t<Args>..., Call>;
        } else {
            return nullptr;
        }
    }

    template <auto Function, class Class>
    static void InvokeMember(void* target, Args... args) {
        (static_cast<Class*>(target)->*Function)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static void InvokeFree(void*, Args... args) {
        Function(std::forward<Args>(args)...);
    }
};

}  // namespace detail

// Binds a member function to `target`; a null target gives an empty callback.
template <auto Function, class Target>
    requires std::is_member_function_pointer_v<decltype(Function)>
[[nodiscard]] auto Bind(Target* target) {
    using Traits = detail::FunctionTraits<decltype(Function)>;
    using Result = typename Traits::Callback;
    // Identity is the object as the function's class sees it, whatever the
    // static type of the pointer handed in.
    typename Traits::Class* object = target;
    if (object == nullptr) return Result{};
    return detail::Binder<Result>::template Member<Function>(object);
}

// Binds a member function that takes a base of T to `target`, as a callback
// for events of type T; it is a different callback from the deduced form.
template <class T, auto Function, class Target>
    requires std::is_member_function_pointer_v<decltype(Function)>
[[nodiscard]] Callback<void(T&)> Bind(Target* target) {
    typename detail::FunctionTraits<decltype(Function)>::Class* object = target;
    if (object == nullptr) return {};
    return detail::Binder<Callback<void(T&)>>::template Member<Function>(object);
}

// Binds a free function (or a static member function).
template <auto Function>
    requires std::is_pointer_v<decltype(Function)>
[[nodiscard]] auto Bind() {
    using Result = typename detail::FunctionTraits<decltype(Function)>::Callback;
    return detail::Binder<Result>::template Free<Function>();
}

}  // namespace QModules::EventsManager

template <class Signature>
struct std::hash<QModules::EventsManager::Callback<Signature>> {
    std::size_t operator()(const QModules::EventsManager::Callback<Signature>& callback) const noexcept {
        return callback.Hash();
    }
};
