/*
 * Builds a complete button on an object the caller supplies: stacked polygon children first, then
 * the feedbacks for press and tap, then four style aspects, and last the QButtonUI itself.
 * MakeButton runs MakeControl and hangs a label under the Content child; LabelOf and ContentOf
 * find those children again by walking the hierarchy, so no per-button record is kept here. Looks
 * come from a style asset, and one press clip is shared by all buttons. Order matters twice:
 * siblings draw in the order they are made, and a stylizer must hold its normal look before its
 * feedback is added.
 */
#include "content/GameButtons.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/settings/PlayerSettings.h"
#include "buttons/AnimationFeedback.h"
#include "buttons/AudioFeedback.h"
#include "buttons/ColorStyleFeedback.h"
#include "buttons/ColorStylizer.h"
#include "buttons/CompositionStyleFeedback.h"
#include "buttons/CompositionStylizer.h"
#include "buttons/FocusIndicator.h"
#include "buttons/RoundingStyleFeedback.h"
#include "buttons/RoundingStylizer.h"
#include "buttons/SizeStyleFeedback.h"
#include "buttons/SizeStylizer.h"
#include "buttons/VibrationFeedback.h"
#include "content/InterfaceParts.h"
#include "content/StyleAssets.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/render/Animator.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "polygons/ProceduralPolygon.h"
#include "safearea/LayoutRectScaler.h"

namespace Content::GameButtons {
namespace {

namespace Buttons = QModules::Buttons;
using Engine::GameObject;
using QModules::ProceduralPolygons::ProceduralPolygon;
using QModules::UIGoodies::LayoutRectScaler;

constexpr float kPressedScale = 0.93f;
constexpr float kPressSeconds = 0.08f;
// Inset of the foreground and flare from the face's edge.
constexpr float kFaceInset = 6.0f;
constexpr const char* kContentName = "Content";

// The static is built on the first call and later calls return the same const clip. Sharing works
// because the lambda captures nothing and is handed the object it scales.
std::shared_ptr<const Engine::Render::AnimationClip> PressClip() {
    static const auto clip = std::make_shared<const Engine::Render::AnimationClip>(Engine::Render::AnimationClip{
        "ButtonPress", kPressSeconds, false, [](GameObject& object, float t) {
            // A straight blend from 1 at t = 0 to kPressedScale at t = 1; t = 0.5 gives 1 - 0.07 *
            // 0.5 = 0.965. The clamp keeps a t outside 0..1 from passing either end.
            const float scale = 1.0f + (kPressedScale - 1.0f) * Engine::Mathf::Clamp01(t);
            // This replaces the object's local scale instead of multiplying it, so a button is
            // expected to rest at scale 1.
            object.transform().localScale({scale, scale, 1.0f});
        }});
    return clip;
}

// Handed to VibrationFeedback as a function, so the setting is read when it is called, not frozen
// at build time. The null test comes first: without a current store the answer is true and
// PlayerSettings is not asked.
bool VibrationAllowed() {
    return Engine::SettingsStore::TryCurrent() == nullptr || GameTemplate::Settings::PlayerSettings::vibration();
}

LayoutRectScaler& ScaledPart(GameObject& parent, std::string name) {
    return InterfaceParts::Stretched(parent, std::move(name)).AddComponent<LayoutRectScaler>();
}

// A polygon graphic in `parent`'s rectangle, its lower left corner moved by
// `offsetMin` and its upper right by `offsetMax` units.
ProceduralPolygon& Polygon(GameObject& parent, std::string name, Engine::Vector2 offsetMin = {},
                           Engine::Vector2 offsetMax = {}) {
    GameObject& object = InterfaceParts::Stretched(parent, std::move(name));
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.offsetMin(offsetMin);
    rect.offsetMax(offsetMax);
    ProceduralPolygon& polygon = InterfaceParts::StyledPanel(object);
    // MakeControl switches this back on for the shade alone, so one polygon of the button takes
    // the pointer.
    polygon.raycastTarget(false);
    return polygon;
}

// The disabled style serves two reactions and is copied into both; the pressed one is used once
// and can be moved.
template <class Style>
Buttons::FeedbackReactions<std::shared_ptr<const Style>> StateReactions(std::shared_ptr<const Style> pressed,
                                                                         std::shared_ptr<const Style> disabled) {
    // Release and enable restore the normal look by themselves.
    return {.press = std::move(pressed), .disable = disabled, .expired = disabled};
}

// Stylizer and style feedback of one aspect: the normal look is written (and
// so shown) first, so the feedback takes it as the look to return to.
template <class Feedback, class Stylizer, class Parts, class Style>
void StyleAspect(GameObject& object, Parts parts, const std::shared_ptr<const Style>& normal,
                 const std::shared_ptr<const Style>& pressed, const std::shared_ptr<const Style>& disabled) {
    object.AddComponent<Stylizer>(std::move(parts)).style(normal);
    object.AddComponent<Feedback>(StateReactions<Style>(pressed, disabled));
}

}  // namespace

Buttons::QButtonUI& MakeButton(GameObject& object, std::string label, int fontSize, std::function<void()> onTap,
                               std::string_view style, const Buttons::QButtonUI::Settings& settings) {
    // Must run before ContentOf, which throws while there is no Content child.
    Buttons::QButtonUI& button = MakeControl(object, std::move(onTap), style, settings);
    InterfaceParts::Label(InterfaceParts::Stretched(ContentOf(button), "Label"), std::move(label), fontSize);
    return button;
}

Buttons::QButtonUI& MakeControl(GameObject& object, std::function<void()> onTap, std::string_view style,
                                const Buttons::QButtonUI::Settings& settings) {
    // Looked up before any child is made, so a bad style throws while the object is still
    // untouched.
    const Buttons::ButtonStyleAsset& styles = StyleAssets::ButtonStyle(style);

    // Children draw in the order they are made: the roles bottom to top.
    LayoutRectScaler& body = ScaledPart(object, "Body");
    GameObject& bodyObject = body.gameObject();
    ProceduralPolygon& background = Polygon(bodyObject, "Background");
    ProceduralPolygon& bottom = Polygon(bodyObject, "Bottom");
    ProceduralPolygon& top = Polygon(bodyObject, "Top", {0.0f, kLipHeight});
    // On a body 200 wide and 100 high this spans x 6 to 194 and y 14 to 94: the lip's 8 plus the
    // inset's 6 at the bottom, the inset alone elsewhere.
    ProceduralPolygon& foreground =
        Polygon(bodyObject, "Foreground", {kFaceInset, kLipHeight + kFaceInset}, {-kFaceInset, -kFaceInset});
    ProceduralPolygon& flare = Polygon(bodyObject, "Flare", {kFaceInset, kLipHeight}, {-kFaceInset, -kFaceInset});
    // A gloss over the upper part of the face.
    Engine::UI::RectTransform::Of(flare.gameObject()).anchorMin({0.0f, 0.55f});
    // Made between Body and Content, so the shade covers the face but leaves the label clear.
    LayoutRectScaler& overlay = ScaledPart(object, "Overlay");
    ProceduralPolygon& shade = Polygon(overlay.gameObject(), "Shade");
    // The overlay is never switched off by a composition: it takes the pointer.
    shade.raycastTarget(true);
    LayoutRectScaler& content = ScaledPart(object, kContentName);
    // Made last to draw over everything. It is in neither `roles` nor the size parts, so the state
    // styles leave it alone.
    ProceduralPolygon& focusRing = Polygon(object, "Focus");
    QModules::ProceduralPolygons::ApplyIfPresent(styles.focusColor.get(), &focusRing);
    QModules::ProceduralPolygons::ApplyIfPresent(styles.focusRounding.get(), &focusRing);
    object.AddComponent<Buttons::FocusIndicator>(focusRing.gameObject());
    // Filled by position, with top before bottom, unlike the order of creation. Swapping two
    // pointers still compiles but styles the wrong polygon.
    const Buttons::ButtonPolygons roles{&background, &top, &bottom, &foreground, &flare, &shade};

    auto& animator = object.AddComponent<Engine::Render::Animator>();
    animator.updateMode(Engine::Render::Animator::UpdateMode::UnscaledTime);
    object.AddComponent<Engine::Audio::AudioSource>();
    // One clip serves both directions: at speed -1 it runs backwards, from 0.93 up to 1.
    const Buttons::AnimationData press{PressClip(), 1.0f};
    const Buttons::AnimationData release{PressClip(), -1.0f};
    object.AddComponent<Buttons::AnimationFeedback>(
        Buttons::FeedbackReactions<Buttons::AnimationData>{.press = press, .release = release});
    object.AddComponent<Buttons::AudioFeedback>(
        Buttons::FeedbackReactions<Buttons::AudioClipPtr>{.tap = Engine::Audio::SoundGenerator::Click()});
    object.AddComponent<Buttons::VibrationFeedback>(Buttons::FeedbackReactions<bool>{.tap = true}, true,
                                                    VibrationAllowed);

    const Buttons::ButtonLook& normal = styles.normal;
    const Buttons::ButtonLook& pressed = styles.pressed;
    const Buttons::ButtonLook& disabled = styles.disabled;
    StyleAspect<Buttons::CompositionStyleFeedback, Buttons::CompositionStylizer>(
        object, roles, normal.composition, pressed.composition, disabled.composition);
    StyleAspect<Buttons::ColorStyleFeedback, Buttons::ColorStylizer>(object, roles, normal.color, pressed.color,
                                                                     disabled.color);
    StyleAspect<Buttons::RoundingStyleFeedback, Buttons::RoundingStylizer>(object, roles, normal.rounding,
                                                                           pressed.rounding, disabled.rounding);
    // Size works on the three scaled parts, not the polygons, so the root rectangle keeps the
    // footprint the caller gave it.
    StyleAspect<Buttons::SizeStyleFeedback, Buttons::SizeStylizer>(
        object, Buttons::SizeStylizer::Parts{&body, &overlay, &content}, normal.size, pressed.size, disabled.size);

    auto& button = object.AddComponent<Buttons::QButtonUI>(settings);
    // Calling an empty std::function throws std::bad_function_call, so an empty `onTap` is not
    // registered.
    if (onTap) button.OnTap().AddListener(std::move(onTap));
    return button;
}

// Needs a Text under Content, as MakeButton leaves there; the search result is dereferenced
// directly.
Engine::UI::Text& LabelOf(Buttons::QButtonUI& button) {
    return *ContentOf(button).GetComponentInChildren<Engine::UI::Text>();
}

// Compares names of direct children only, so renaming the Content child breaks the lookup, while
// objects nested deeper are not considered.
GameObject& ContentOf(Buttons::QButtonUI& button) {
    for (Engine::Transform* child : button.transform().children()) {
        if (child->gameObject().name() == kContentName) return child->gameObject();
    }
    throw std::logic_error("ContentOf: not a game button: " + button.gameObject().name());
}

}  // namespace Content::GameButtons
