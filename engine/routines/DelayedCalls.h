#pragma once
// Named delayed calls of a component, on the current runtime's scheduler:
//
//   Engine::Invoke(*this, "FireEvent", 2.0f, [this] { FireEvent(); });
//
// The delay is game time. Pending calls are dropped when their owner is
// disabled, deactivated or destroyed, like routines.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Component;

void Invoke(Component& owner, std::string name, float delay, std::function<void()> call);
void InvokeRepeating(Component& owner, std::string name, float delay, float repeatRate, std::function<void()> call);
void CancelInvoke(const Component& owner, std::string_view name);
void CancelInvoke(const Component& owner);
[[nodiscard]] bool IsInvoking(const Component& owner, std::string_view name);

}  // namespace Engine
