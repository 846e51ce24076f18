#pragma once
// Small builders of interface objects for the content's templates and
// scenes: rectangles, labels, buttons and screen canvases. Sizes are layout
// units of a 1080-wide portrait reference screen.

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace QModules::ProceduralPolygons {
class ProceduralPolygon;
}  // namespace QModules::ProceduralPolygons

namespace Content::InterfaceParts {

inline constexpr Engine::Color kPanelColor{0.16f, 0.18f, 0.25f, 1.0f};
inline constexpr Engine::Color kButtonColor{0.25f, 0.55f, 0.95f, 1.0f};
inline constexpr Engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Makes `object` a root canvas that scales with the screen's width, drawn in
// `sortingOrder` among the canvases.
void MakeScreenCanvas(Engine::GameObject& object, int sortingOrder);

// A child that fills its parent's rectangle.
Engine::GameObject& Stretched(Engine::GameObject& parent, std::string name);
// Makes `object`'s rectangle fill its parent's but keep clear of the
// device's unsafe border (notch, punch hole, system bars) on every side.
void KeepSafe(Engine::GameObject& object);
// A child that KeepSafe shapes: where a screen's controls go.
Engine::GameObject& SafeArea(Engine::GameObject& parent);
// A child of `size` anchored (and pivoted) at `anchor` of its parent, moved
// by `offset` from there.
Engine::GameObject& Placed(Engine::GameObject& parent, std::string name, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 offset = {});
// A label filling `object`'s rectangle.
Engine::UI::Text& Label(Engine::GameObject& object, std::string text, int fontSize);
// A panel of `color` filling `object`'s rectangle: a procedural polygon
// with every corner rounded by `cornerRadius` units, no outline, and with
// `shadowed` a soft shadow falling down and right. It takes pointer hits,
// so that what lies under it stays untouched.
QModules::ProceduralPolygons::ProceduralPolygon& RoundedPanel(Engine::GameObject& object, Engine::Color color,
                                                              float cornerRadius, bool shadowed = false);
// A rounded panel of `color`, a button that shrinks a little while held and
// a centred label on `object`; `onClick` runs on each click.
Engine::UI::Button& MakeButton(Engine::GameObject& object, std::string label, int fontSize,
                               std::function<void()> onClick, Engine::Color color = kButtonColor);

// The centred label of a button that MakeButton made.
Engine::UI::Text& LabelOf(Engine::UI::Button& button);

// A click handler that calls `method` (with `args`) on the T of `holder`,
// while the object exists and has one. Looked up at the click, so a template
// may bind its buttons before it adds the component they call.
template <class T, class... Args>
[[nodiscard]] std::function<void()> Call(Engine::GameObject& holder, void (T::*method)(Args...),
                                         std::type_identity_t<Args>... args) {
    return [ref = Engine::WeakRef<Engine::GameObject>(holder), method, args...] {
        if (!ref) return;
        if (T* target = ref->GetComponent<T>()) (target->*method)(args...);
    };
}

}  // namespace Content::InterfaceParts
