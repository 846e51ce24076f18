#include "content/HudTemplates.h"

#include <memory>
#include <string>

#include "app/utility/DebugReadoutsSwitch.h"
#include "content/InterfaceParts.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SceneObjectPool.h"
#include "game/presentation/hud/DiedEnemiesCounter.h"
#include "game/presentation/hud/EnemiesCounterLayers.h"
#include "game/presentation/hud/FPSCounter.h"
#include "game/presentation/hud/HudHp.h"
#include "game/presentation/hud/HudTransform.h"
#include "game/presentation/hud/HudsManager.h"
#include "game/presentation/hud/ControlsHint.h"
#include "game/presentation/hud/PlayerHealthBar.h"
#include "game/presentation/hud/TimeScaleSlider.h"

namespace Content::HudTemplates {
namespace {

namespace Parts = InterfaceParts;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;

// The gameplay camera shows 24 world units over the 2340 pixels of the
// reference screen.
constexpr float kPixelsPerUnit = 2340.0f / 24.0f;
constexpr float kBarGap = 16.0f;
constexpr Vector2 kBarSize{92.0f, 14.0f};
constexpr float kBarBorder = 3.0f;
constexpr Color kBarBack{0.04f, 0.05f, 0.09f, 0.85f};
constexpr Color kBarFill{0.4f, 0.95f, 0.45f, 1.0f};

constexpr Color kCounterColor{1.0f, 0.42f, 0.36f, 1.0f};
constexpr Color kDebugColor{0.75f, 0.78f, 0.88f, 0.7f};
// Written on the arena's floor, which fills the bottom 97 pixels, so that
// the read-outs never cover the units.
constexpr int kDebugFontSize = 20;
constexpr float kDebugLine = 23.0f;
constexpr float kDebugBottom = 3.0f;
constexpr float kDebugMargin = 24.0f;

Image& AddImage(GameObject& object, Color color, std::shared_ptr<const Engine::Render::Sprite> sprite = nullptr) {
    auto& image = object.AddComponent<Image>();
    if (sprite) image.sprite(std::move(sprite));
    image.color(color);
    image.raycastTarget(false);
    return image;
}

// A thin horizontal slider 0..1 that only shows a value.
Engine::UI::Slider& MakeBar(GameObject& parent, const std::string& name, Vector2 size, Color back, Color fill) {
    GameObject& root = Parts::Placed(parent, name, {0.5f, 0.5f}, size);
    AddImage(root, back);
    GameObject& area = Parts::Stretched(root, "FillArea");
    RectTransform::Of(area).offsetMin({kBarBorder, kBarBorder});
    RectTransform::Of(area).offsetMax({-kBarBorder, -kBarBorder});
    GameObject& fillObject = Parts::Stretched(area, "Fill");
    AddImage(fillObject, fill);
    auto& slider = root.AddComponent<Engine::UI::Slider>();
    slider.interactable(false);
    slider.fillRect(&RectTransform::Of(fillObject));
    slider.value(1.0f);
    return slider;
}

// A bar of the "HudPool": its root follows the target, its slider shows
// the hit points.
Engine::PrefabRef HpBar() {
    return Engine::MakePrefab("HpBar", [](GameObject& root) {
        RectTransform::Of(root).sizeDelta(kBarSize);
        root.AddComponent<GameTemplate::Scripts::Gameplay::UI::HudTransform>();
        Engine::UI::Slider& slider = MakeBar(root, "HpSlider", kBarSize, kBarBack, kBarFill);
        root.AddComponent<GameTemplate::Gameplay::UI::BotsHUD::HudHp>(
            GameTemplate::Gameplay::UI::BotsHUD::HudHpDef{&slider});
    });
}

void BuildBars(Engine::Scene& scene, GameObject& canvas) {
    GameObject& holder = Parts::Stretched(canvas, "HudPool");
    // Drawn first on the canvas, so the top bar's band covers the bars of
    // the enemies massing beneath it.
    holder.transform().SetAsFirstSibling();
    auto& pool = holder.AddComponent<GameTemplate::Gameplay::SceneObjectPool>(
        GameTemplate::Gameplay::SceneObjectPoolDef{HpBar(), 30, 150});
    // The pool keeps a new bar's world placement, which would make it count
    // in pixels; the bar's sizes are canvas units, so it takes the canvas's scale.
    pool.ItemCreated.AddListener([](GameObject& bar) { bar.transform().localScale(Engine::Vector3::one()); });
    scene.CreateGameObject("HudsManager")
        .AddComponent<GameTemplate::Gameplay::UI::BotsHUD::HudsManager>(
            GameTemplate::Gameplay::UI::BotsHUD::HudsManagerDef{&pool});
}

// Under the right end of the experience bar: a little enemy face and the
// number of enemies killed this round.
void BuildKillCounter(GameObject& canvas) {
    // Room for seven digits on one line.
    GameObject& counter = Parts::Placed(canvas, "KillCounter", {1.0f, 1.0f}, {420.0f, 84.0f}, {-40.0f, -300.0f});
    GameObject& icon = Parts::Placed(counter, "Icon", {0.0f, 0.5f}, {64.0f, 64.0f}, {10.0f, 0.0f});
    AddImage(icon, kCounterColor, Engine::Render::SpriteFactory::Circle(1.0f, 96));
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& eye = Parts::Placed(icon, "Eye", {0.5f, 0.5f}, {16.0f, 16.0f}, {side * 12.0f, 6.0f});
        AddImage(eye, Color::white(), Engine::Render::SpriteFactory::Circle(1.0f, 32));
    }
    GameObject& number = Parts::Placed(counter, "Count", {1.0f, 0.5f}, {330.0f, 84.0f});
    Text& label = Parts::Label(number, "0", 60);
    label.bold(true);
    label.wrap(false);
    label.alignment(Engine::UI::TextAnchor::MiddleLeft);
    counter.AddComponent<GameTemplate::Scripts::Gameplay::UI::DiedEnemiesCounter>(
        GameTemplate::Scripts::Gameplay::UI::DiedEnemiesCounterDef{&label});
}

// Under the level badge, across from the kill counter: the player's hit
// points as a bar with their number inside it.
void BuildPlayerHealth(GameObject& canvas) {
    constexpr Vector2 kSize{540.0f, 64.0f};
    // Lighter than the band behind it, so that the hit points lost show; a
    // deeper green than the units' own bars.
    constexpr Color kHealthBack{0.22f, 0.24f, 0.33f, 0.95f};
    constexpr Color kHealthFill{0.2f, 0.78f, 0.32f, 1.0f};
    GameObject& holder = Parts::Placed(canvas, "PlayerHealth", {0.0f, 1.0f}, kSize, {40.0f, -310.0f});
    Engine::UI::Slider& bar = MakeBar(holder, "Bar", kSize, kHealthBack, kHealthFill);
    auto* fill = bar.fillRect()->gameObject().GetComponent<Image>();
    Text& number = Parts::Label(Parts::Stretched(bar.gameObject(), "Number"), "", 44);
    number.bold(true);
    number.wrap(false);
    holder.AddComponent<GameTemplate::Gameplay::UI::PlayerHealthBar>(
        GameTemplate::Gameplay::UI::PlayerHealthBarDef{&bar, &number, fill, kHealthFill});
}

// Over the arena's upper half, clear of the pilot: how to play, on the first round.
void BuildControlsHint(GameObject& canvas) {
    Text& hint =
        Parts::Label(Parts::Placed(canvas, "ControlsHint", {0.5f, 0.5f}, {1000.0f, 200.0f}, {0.0f, 180.0f}), "", 72);
    hint.bold(true);
    hint.color({1.0f, 1.0f, 1.0f, 0.9f});
    canvas.scene().CreateGameObject("ControlsHint").AddComponent<GameTemplate::Gameplay::UI::ControlsHint>(
        GameTemplate::Gameplay::UI::ControlsHintDef{&hint});
}

Text& DebugLine(GameObject& parent, const std::string& name, Vector2 anchor, float line, Engine::UI::TextAnchor align) {
    const float sign = anchor.x < 0.5f ? 1.0f : -1.0f;
    GameObject& object = Parts::Placed(parent, name, anchor, {520.0f, kDebugLine},
                                       {sign * kDebugMargin, kDebugBottom + line * kDebugLine});
    Text& label = Parts::Label(object, "", kDebugFontSize);
    label.alignment(align);
    label.color(kDebugColor);
    return label;
}

// Bottom left: the spawner's counts; bottom right: the frame rate and the
// time-scale slider. Players see them only when they ask (settings, F3,
// --debug).
void BuildDebugCorner(GameObject& canvas) {
    constexpr Vector2 kLeft{0.0f, 0.0f};
    constexpr Vector2 kRight{1.0f, 0.0f};
    const auto left = Engine::UI::TextAnchor::MiddleLeft;
    const auto right = Engine::UI::TextAnchor::MiddleRight;
    GameObject& readouts = Parts::Stretched(canvas, "DebugReadouts");
    canvas.scene().CreateGameObject("DebugReadoutsSwitch")
        .AddComponent<GameTemplate::Utility::DebugReadoutsSwitch>(readouts);
    GameObject& layers = Parts::Stretched(readouts, "EnemiesCounterLayers");
    layers.AddComponent<GameTemplate::Scripts::Gameplay::UI::EnemiesCounterLayers>(
        GameTemplate::Scripts::Gameplay::UI::EnemiesCounterLayersDef{
            &DebugLine(layers, "All", kLeft, 3.0f, left), &DebugLine(layers, "FirstLayer", kLeft, 2.0f, left),
            &DebugLine(layers, "SecondLayer", kLeft, 1.0f, left), &DebugLine(layers, "ThirdLayer", kLeft, 0.0f, left)});

    GameObject& fps = Parts::Stretched(readouts, "FPSCounter");
    fps.AddComponent<GameTemplate::Scripts::Utility::FPSCounter>(
        GameTemplate::Scripts::Utility::FPSCounterDef{&DebugLine(fps, "Fps", kRight, 3.0f, right)});

    GameObject& timeScale = Parts::Stretched(readouts, "TimeScaleSlider");
    Text& label = DebugLine(timeScale, "Label", kRight, 2.0f, right);
    label.text("Debug Time Scale = 1.00");
    GameObject& track = Parts::Placed(timeScale, "Track", kRight, {320.0f, 2.0f * kDebugLine},
                                      {-kDebugMargin, kDebugBottom});
    auto& slider = MakeBar(track, "Slider", {320.0f, 1.5f * kDebugLine}, {0.3f, 0.32f, 0.42f, 0.6f}, kDebugColor);
    slider.interactable(true);
    slider.maxValue(3.0f);
    slider.SetValueWithoutNotify(1.0f);
    // Its back takes the presses that move it.
    slider.GetComponent<Image>()->raycastTarget(true);
    timeScale.AddComponent<GameTemplate::Scripts::Utility::TimeScaleSlider>(
        GameTemplate::Scripts::Utility::TimeScaleSliderDef{&label, &slider});
}

}  // namespace

float BarOffset(float diameter) { return 0.5f * diameter * kPixelsPerUnit + kBarGap; }

void Build(Engine::Scene& scene, GameObject& gameplayCanvas, GameObject& safeArea) {
    BuildBars(scene, gameplayCanvas);
    BuildKillCounter(safeArea);
    BuildPlayerHealth(safeArea);
    BuildControlsHint(safeArea);
    BuildDebugCorner(safeArea);
}

}  // namespace Content::HudTemplates
