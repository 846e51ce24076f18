#include "buttons/StyledButton.h"

#include <memory>
#include <string>
#include <utility>

#include "buttons/AnimationFeedback.h"
#include "buttons/ColorStyleFeedback.h"
#include "buttons/ColorStylizer.h"
#include "buttons/CompositionStyleFeedback.h"
#include "buttons/CompositionStylizer.h"
#include "buttons/FocusIndicator.h"
#include "buttons/RoundingStyleFeedback.h"
#include "buttons/RoundingStylizer.h"
#include "buttons/SizeStyleFeedback.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "polygons/BodySettings.h"
#include "polygons/StrokeSettings.h"
#include "safearea/LayoutRectScaler.h"

namespace QModules::Buttons {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using ProceduralPolygons::ProceduralPolygon;
using UIGoodies::LayoutRectScaler;

GameObject& StretchedChild(GameObject& parent, std::string name) {
    GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
    return object;
}

LayoutRectScaler& ScaledPart(GameObject& parent, std::string name) {
    return StretchedChild(parent, std::move(name)).AddComponent<LayoutRectScaler>();
}

// A polygon graphic in `parent`'s rectangle, its lower left corner moved by
// `offsetMin` and its upper right by `offsetMax` units. It shows nothing
// until a style gives it a body.
ProceduralPolygon& Polygon(GameObject& parent, std::string name, const ButtonPartsLayout& layout,
                           Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    GameObject& object = StretchedChild(parent, std::move(name));
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.offsetMin(offsetMin);
    rect.offsetMax(offsetMax);
    auto& polygon = object.AddComponent<ProceduralPolygon>();
    polygon.SetBodySettings(ProceduralPolygons::BodySettings::WithoutBody());
    polygon.SetStrokeSettings(ProceduralPolygons::StrokeSettings::WithoutStroke());
    polygon.SetVerticesSettings(layout.vertices);
    polygon.raycastTarget(false);
    return polygon;
}

// The clip of a press: scale from 1 to `pressedScale`; a release plays it backwards.
std::shared_ptr<const Engine::Render::AnimationClip> PressClip(float pressedScale, float seconds) {
    return std::make_shared<const Engine::Render::AnimationClip>(Engine::Render::AnimationClip{
        "ButtonPress", seconds, false, [pressedScale](GameObject& object, float t) {
            const float scale = 1.0f + (pressedScale - 1.0f) * Engine::Mathf::Clamp01(t);
            object.transform().localScale({scale, scale, 1.0f});
        }});
}

// Stylizer and style feedback of one aspect: the normal look is written (and
// so shown) first, so the feedback takes it as the look to return to.
// Release and enable restore the normal look by themselves.
template <class Feedback, class Stylizer, class Parts, class Style>
void StyleAspect(GameObject& object, Parts parts, const std::shared_ptr<const Style>& normal,
                 const std::shared_ptr<const Style>& pressed, const std::shared_ptr<const Style>& disabled) {
    object.AddComponent<Stylizer>(std::move(parts)).style(normal);
    object.AddComponent<Feedback>(
        FeedbackReactions<std::shared_ptr<const Style>>{.press = pressed, .disable = disabled, .expired = disabled});
}

}  // namespace

StyledButtonParts MakeButtonParts(GameObject& object, const ButtonPartsLayout& layout) {
    // Children draw in the order they are made: the roles bottom to top.
    LayoutRectScaler& body = ScaledPart(object, "Body");
    GameObject& bodyObject = body.gameObject();
    const float lip = layout.lipHeight;
    const float inset = layout.faceInset;
    ProceduralPolygon& background = Polygon(bodyObject, "Background", layout);
    ProceduralPolygon& bottom = Polygon(bodyObject, "Bottom", layout);
    ProceduralPolygon& top = Polygon(bodyObject, "Top", layout, {0.0f, lip});
    ProceduralPolygon& foreground = Polygon(bodyObject, "Foreground", layout, {inset, lip + inset}, {-inset, -inset});
    ProceduralPolygon& flare = Polygon(bodyObject, "Flare", layout, {inset, lip}, {-inset, -inset});
    Engine::UI::RectTransform::Of(flare.gameObject()).anchorMin({0.0f, layout.flareStart});
    LayoutRectScaler& overlay = ScaledPart(object, "Overlay");
    ProceduralPolygon& shade = Polygon(overlay.gameObject(), "Shade", layout);
    // The overlay is never switched off by a composition: it takes the pointer.
    shade.raycastTarget(true);
    LayoutRectScaler& content = ScaledPart(object, "Content");
    ProceduralPolygon& focusRing = Polygon(object, "Focus", layout);
    return {{&background, &top, &bottom, &foreground, &flare, &shade}, {&body, &overlay, &content}, &focusRing};
}

QButtonUI& MakeStyledButton(GameObject& object, const ButtonStyleAsset& style, const StyledButtonParts& parts,
                            const StyledButtonOptions& options) {
    if (ProceduralPolygon* focusRing = parts.focusRing.get()) {
        ProceduralPolygons::ApplyIfPresent(style.focusColor.get(), focusRing);
        ProceduralPolygons::ApplyIfPresent(style.focusRounding.get(), focusRing);
        object.AddComponent<FocusIndicator>(focusRing->gameObject());
    }

    auto& animator = object.AddComponent<Engine::Render::Animator>();
    animator.updateMode(Engine::Render::Animator::UpdateMode::UnscaledTime);
    object.AddComponent<Engine::Audio::AudioSource>();
    const auto clip = PressClip(options.pressedScale, options.pressSeconds);
    object.AddComponent<AnimationFeedback>(
        FeedbackReactions<AnimationData>{.press = AnimationData{clip, 1.0f}, .release = AnimationData{clip, -1.0f}});
    object.AddComponent<AudioFeedback>(FeedbackReactions<AudioClipPtr>{.tap = options.tapSound});
    object.AddComponent<VibrationFeedback>(FeedbackReactions<bool>{.tap = true}, true, options.vibrationGate);

    StyleAspect<CompositionStyleFeedback, CompositionStylizer>(object, parts.polygons, style.normal.composition,
                                                               style.pressed.composition, style.disabled.composition);
    StyleAspect<ColorStyleFeedback, ColorStylizer>(object, parts.polygons, style.normal.color, style.pressed.color,
                                                   style.disabled.color);
    StyleAspect<RoundingStyleFeedback, RoundingStylizer>(object, parts.polygons, style.normal.rounding,
                                                         style.pressed.rounding, style.disabled.rounding);
    StyleAspect<SizeStyleFeedback, SizeStylizer>(object, parts.sizes, style.normal.size, style.pressed.size,
                                                 style.disabled.size);
    return object.AddComponent<QButtonUI>(options.settings);
}

}  // namespace QModules::Buttons
