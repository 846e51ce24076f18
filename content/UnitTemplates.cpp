#include "content/UnitTemplates.h"

#include <cmath>
#include <memory>

#include "content/HudTemplates.h"
#include "content/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/presentation/hud/HudTarget.h"
#include "game/player/PhysicsMovementBehaviour.h"

namespace Content::UnitTemplates {
namespace {

using Engine::GameObject;
using GameTemplate::Gameplay::UnitBehaviour;
using GameTemplate::Gameplay::UnitBehaviourDef;
using GameTemplate::Scripts::GameData::UnitType;

constexpr float kUnitDiameter = 1.0f;
constexpr Engine::Color kPlayerColor{0.35f, 0.8f, 1.0f, 1.0f};
constexpr Engine::Color kDamageTextColor{1.0f, 0.9f, 0.35f, 1.0f};

Engine::Render::SpriteRenderer& AddBody(GameObject& root, Engine::Color color) {
    auto& sprite = root.AddComponent<Engine::Render::SpriteRenderer>(
        Engine::Render::SpriteFactory::Circle(kUnitDiameter), color);
    root.AddComponent<Engine::CircleCollider2D>(kUnitDiameter * 0.5f);
    return sprite;
}

}  // namespace

Engine::PrefabRef Player(PlayerWeaponsBuilder weapons) {
    return Engine::MakePrefab("Player", [weapons = std::move(weapons)](GameObject& root) {
        root.layer(Layers::kPlayer);
        auto& sprite = AddBody(root, kPlayerColor);
        auto& body = root.AddComponent<Engine::Rigidbody2D>();
        // The jetpack holds it up; the mover's inertia is its only drag.
        body.gravityScale(0.0f);
        body.freezeRotation(true);
        auto& unit = root.AddComponent<UnitBehaviour>(UnitBehaviourDef{UnitType::Player});
        root.AddComponent<GameTemplate::Gameplay::HudTarget>(
            GameTemplate::Gameplay::HudTargetDef{HudTemplates::BarOffset(kUnitDiameter)});
        auto& mover = root.AddComponent<GameTemplate::Scripts::Gameplay::PhysicsMovementBehaviour>(
            GameTemplate::Scripts::Gameplay::PhysicsMovementBehaviourDef{&sprite});
        root.AddComponent<GameTemplate::Gameplay::PlayerBehaviour>(GameTemplate::Gameplay::PlayerBehaviourDef{
            &mover, &unit, weapons ? weapons(root) : GameTemplate::Gameplay::PlayerWeapons{}});
    });
}


Engine::PrefabRef DamageText() {
    return Engine::MakePrefab("DamageText", [](GameObject& root) {
        auto& text = root.AddComponent<Engine::Render::TextRenderer>();
        text.color(kDamageTextColor);
        text.fontSize(0.6f);
        text.bold(true);
    });
}

}  // namespace Content::UnitTemplates
