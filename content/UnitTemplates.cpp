/*
 * Builds the prefabs of the player and the damage text, and paints the player's pictures in code.
 * The player's sprite, collider and body are added first, because the look and the mover are given
 * pointers to components that must already exist. The body is painted in a -1..1 frame, and
 * InPlayerUnits converts the visor's place and size so that the separate eyes sit inside it.
 */
#include "content/UnitTemplates.h"

#include <cmath>
#include <memory>

#include "content/HudTemplates.h"
#include "content/Layers.h"
#include "content/Painter.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/presentation/HitFlash.h"
#include "game/presentation/PlayerGaze.h"
#include "game/presentation/hud/HudTarget.h"
#include "game/player/PhysicsMovementBehaviour.h"

namespace Content::UnitTemplates {
namespace {

using Engine::GameObject;
using GameTemplate::Gameplay::UnitBehaviour;
using GameTemplate::Gameplay::UnitBehaviourDef;
using GameTemplate::Scripts::GameData::UnitType;

using Engine::Color;
using Engine::Vector2;

constexpr float kUnitDiameter = 1.0f;
constexpr Color kDamageTextColor{1.0f, 0.9f, 0.35f, 1.0f};

// The player: a round little pilot in a helmet with a jetpack, painted
// facing left (the mover mirrors it to face right) in a square a little
// wider than its body. Painted at about twice the pixels a unit of a phone
// screen, so it stays crisp on dense ones.
constexpr float kPlayerPictureSize = 1.3f;
constexpr int kPlayerPixels = 256;
constexpr Color kPlayerSuit{0.35f, 0.8f, 1.0f, 1.0f};
constexpr Color kPlayerShade{0.22f, 0.6f, 0.86f, 1.0f};
constexpr Color kPlayerOutline{0.06f, 0.1f, 0.2f, 1.0f};
constexpr Color kPlayerGear{0.42f, 0.46f, 0.58f, 1.0f};
constexpr Color kPlayerVisor{0.09f, 0.15f, 0.3f, 1.0f};
constexpr Color kPlayerAccent{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kPlayerFlame{1.0f, 0.55f, 0.2f, 1.0f};
constexpr Color kPlayerEyes{0.75f, 1.0f, 0.95f, 1.0f};
// In the painting's -1..1 frame.
constexpr Vector2 kVisorCentre{-0.26f, 0.14f};
// Shared by the painting and by AddPlayerLook, so the eyes follow when the visor is moved or
// resized.
constexpr Vector2 kVisorRadii{0.36f, 0.25f};

// Painted on the first call and shared after that. Shapes go from back to front, each outline
// before its smaller filling, so the order of the calls matters.
std::shared_ptr<const Engine::Render::Sprite> PlayerSprite() {
    static const std::shared_ptr<const Engine::Render::Sprite> sprite = [] {
        Painter p(kPlayerPixels);
        // Jetpack on the back, its flame below.
        p.Polygon({{0.5f, -0.62f}, {0.78f, -0.62f}, {0.64f, -0.92f}}, kPlayerFlame);
        p.Box({0.38f, -0.6f}, {0.9f, 0.38f}, kPlayerOutline);
        p.Box({0.46f, -0.52f}, {0.82f, 0.3f}, kPlayerGear);
        // Feet.
        for (const float x : {-0.3f, 0.2f}) {
            p.Ellipse({x, -0.7f}, {0.2f, 0.13f}, kPlayerOutline);
            p.Ellipse({x, -0.69f}, {0.13f, 0.07f}, kPlayerGear);
        }
        // Antenna.
        p.Box({-0.04f, 0.55f}, {0.04f, 0.86f}, kPlayerOutline);
        p.Disc({0.0f, 0.88f}, 0.11f, kPlayerOutline);
        p.Disc({0.0f, 0.88f}, 0.07f, kPlayerAccent);
        // Body with a shaded belly.
        p.Disc({0.0f, -0.02f}, 0.7f, kPlayerOutline);
        p.Disc({0.0f, -0.02f}, 0.62f, kPlayerSuit);
        // This circle is centred 0.02 above the body's disc, so below -0.22 it stays within the
        // suit and never touches the outline.
        p.Fill([](Vector2 q) { return q.sqrMagnitude() <= 0.62f * 0.62f && q.y < -0.22f; }, kPlayerShade);
        // Helmet visor with a glint.
        p.Ellipse(kVisorCentre, kVisorRadii + Vector2{0.07f, 0.07f}, kPlayerOutline);
        p.Ellipse(kVisorCentre, kVisorRadii, kPlayerVisor);
        p.Ellipse(kVisorCentre + Vector2{-0.13f, 0.1f}, {0.09f, 0.045f}, {1.0f, 1.0f, 1.0f, 0.75f});
        // Pixels per unit: 256 / 1.3 is about 197, which makes the picture 1.3 units wide.
        return p.ToSprite(static_cast<float>(kPlayerPixels) / kPlayerPictureSize);
    }();
    return sprite;
}

// Two bright eyes, looking out of the visor.
std::shared_ptr<const Engine::Render::Sprite> EyesSprite() {
    static const std::shared_ptr<const Engine::Render::Sprite> sprite = [] {
        constexpr int kPixels = 64;
        Painter p(kPixels);
        for (const float x : {-0.45f, 0.45f}) p.Ellipse({x, 0.0f}, {0.26f, 0.4f}, kPlayerEyes);
        // Makes the picture 0.3 units wide, to fit the visor's 0.468.
        return p.ToSprite(static_cast<float>(kPixels) / 0.3f);
    }();
    return sprite;
}

// From the painting's frame to the player's local units.
constexpr Vector2 InPlayerUnits(Vector2 painted) { return painted * (kPlayerPictureSize * 0.5f); }

// Adds the eyes as a child object so that they can move apart from the painted body. The visor's
// centre becomes (-0.169, 0.091) in local units.
void AddPlayerLook(GameObject& root, Engine::Render::SpriteRenderer& bodySprite, Engine::Rigidbody2D& body) {
    GameObject& eyes = root.scene().CreateGameObject("Eyes", &root.transform());
    const Vector2 visor = InPlayerUnits(kVisorCentre);
    eyes.transform().localPosition({visor.x, visor.y, 0.0f});
    // One above the body, or the visor could hide the eyes. The order is read once, here.
    eyes.AddComponent<Engine::Render::SpriteRenderer>(EyesSprite()).sortingOrder(bodySprite.sortingOrder() + 1);
    namespace Look = GameTemplate::Scripts::Utility;
    // The last value is 0.36 * 0.65 * 0.4, about 0.094. The eyes reach 0.107 to each side of their
    // centre, so a sideways shift of that size stays within the visor's half width of 0.234.
    root.AddComponent<Look::PlayerGaze>(
        Look::PlayerGazeDef{&bodySprite, &body, &eyes.transform(), visor, InPlayerUnits(kVisorRadii).x * 0.4f});
    root.AddComponent<Look::HitFlash>(Look::HitFlashDef{&bodySprite});
}

}  // namespace

Engine::PrefabRef Player(PlayerWeaponsBuilder weapons) {
    return Engine::MakePrefab("Player", [weapons = std::move(weapons)](GameObject& root) {
        root.layer(Layers::kPlayer);
        auto& sprite = root.AddComponent<Engine::Render::SpriteRenderer>(PlayerSprite());
        // Radius 0.5, a little more than the painted body's 0.7 * 0.65 = 0.455; the jetpack sticks
        // out beyond it.
        root.AddComponent<Engine::CircleCollider2D>(kUnitDiameter * 0.5f);
        auto& body = root.AddComponent<Engine::Rigidbody2D>();
        // The jetpack holds it up; the mover's inertia is its only drag.
        body.gravityScale(0.0f);
        // Otherwise contacts could spin the body, and the eyes and weapons under it.
        body.freezeRotation(true);
        AddPlayerLook(root, sprite, body);
        auto& unit = root.AddComponent<UnitBehaviour>(UnitBehaviourDef{UnitType::Player});
        root.AddComponent<GameTemplate::Gameplay::HudTarget>(
            GameTemplate::Gameplay::HudTargetDef{HudTemplates::BarOffset(kUnitDiameter)});
        auto& mover = root.AddComponent<GameTemplate::Scripts::Gameplay::PhysicsMovementBehaviour>(
            GameTemplate::Scripts::Gameplay::PhysicsMovementBehaviourDef{&sprite});
        // The weapons builder runs before this component is added, when the body, unit and mover
        // are already on the root. Without a builder the player gets an empty PlayerWeapons.
        root.AddComponent<GameTemplate::Gameplay::PlayerBehaviour>(GameTemplate::Gameplay::PlayerBehaviourDef{
            &mover, &unit, weapons ? weapons(root) : GameTemplate::Gameplay::PlayerWeapons{}});
    });
}


// Sets the look only; the template holds no string of its own.
Engine::PrefabRef DamageText() {
    return Engine::MakePrefab("DamageText", [](GameObject& root) {
        auto& text = root.AddComponent<Engine::Render::TextRenderer>();
        text.color(kDamageTextColor);
        text.fontSize(0.6f);
        text.bold(true);
    });
}

}  // namespace Content::UnitTemplates
