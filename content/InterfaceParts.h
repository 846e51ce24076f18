#pragma once
// Small builders of interface objects for the content's templates and
// scenes: rectangles, labels, styled panels and screen canvases (buttons
// come from GameButtons). Sizes are layout units of a 1080-wide portrait
// reference screen.

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "polygons/VerticesSettings.h"

namespace Engine::UI {
class Text;
}  // namespace Engine::UI

namespace QModules::ProceduralPolygons {
class ProceduralPolygon;
}  // namespace QModules::ProceduralPolygons

namespace Content::InterfaceParts {

inline constexpr Engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// Makes `object` a root canvas that scales with the screen (by its width on
// a portrait phone, its height on its side), drawn in `sortingOrder` among
// the canvases.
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
// A procedural polygon filling `object`'s rectangle that draws nothing (no
// body, no outline) until a style gives it its look; its corners are cut
// finely enough for the large roundings of interface panels. It takes
// pointer hits, so that what lies under it stays untouched.
QModules::ProceduralPolygons::ProceduralPolygon& StyledPanel(Engine::GameObject& object);
// How finely the interface's polygons cut their rounded corners.
[[nodiscard]] QModules::ProceduralPolygons::VerticesSettings PanelVertices();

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
