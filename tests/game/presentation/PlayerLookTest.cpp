/*
 * Checks two components on the player object: one steers the eyes, the other tints the sprite
 * after a hit. Tests feed them through events on the bus and through the state of the sprite and
 * the body, then read the eye position and the sprite colour. The events can concern other units
 * too, so enemy records are sent as well and must change nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventBus.h"
#include "game/presentation/HitFlash.h"
#include "game/presentation/PlayerGaze.h"
#include "game/records/UnitHurt.h"
#include "game/records/WeaponFired.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using Engine::Vector2;
using GameTemplate::Events::Gameplay::WeaponFired;
using GameTemplate::Events::Gameplay::WeaponKind;
using GameTemplate::Scripts::GameData::UnitType;
using GameTemplate::Scripts::Utility::HitFlash;
using GameTemplate::Scripts::Utility::PlayerGaze;

class PlayerLookTest : public GameCoreTesting::GameCoreTest {
protected:
    // Without gravity the body keeps the velocity a test gives it; otherwise a standing player
    // would start to fall and the eyes would look down.
    PlayerLookTest() { body.gravityScale(0.0f); }

    void Hurt(UnitType type) {
        auto record = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::UnitHurt>();
        record->unitType = type;
        QModules::EventsManager::EventBus::singleton().Send(record);
    }

    // The order of these members matters: they are initialised from top to bottom, and the three
    // below are built on player.
    Engine::GameObject& player = runtime.scenes().activeScene().CreateGameObject("Player");
    Engine::Render::SpriteRenderer& sprite = player.AddComponent<Engine::Render::SpriteRenderer>(
        Engine::Render::SpriteFactory::Circle(), Engine::Color{0.2f, 0.6f, 1.0f, 1.0f});
    Engine::Rigidbody2D& body = player.AddComponent<Engine::Rigidbody2D>();
    Engine::GameObject& eyes = runtime.scenes().activeScene().CreateGameObject("Eyes", &player.transform());
};

TEST_F(PlayerLookTest, TheEyesFollowAShotThenTheMovementThenFaceAheadInTheMirroredVisor) {
    auto& gaze = player.AddComponent<PlayerGaze>(
        GameTemplate::Scripts::Utility::PlayerGazeDef{&sprite, &body, &eyes.transform(), {-0.2f, 0.1f}, 0.05f});
    // The expected spot is the offset {-0.2, 0.1}, its x negated while the sprite is flipped, plus
    // 0.05 along the look direction. Flipped and moving down gives {0.2, 0.1 - 0.05} = {0.2,
    // 0.05}. The speed of 3 and the shot's length of 4 do not stretch the 0.05.
    const struct {
        bool facingRight;
        Vector2 velocity;
        bool shotUp;
        Vector2 expected;
    } cases[] = {
        {false, {}, false, {-0.25f, 0.1f}},            // standing, facing left: ahead is left
        {true, {}, false, {0.25f, 0.1f}},              // mirrored visor, looking right
        {true, {0.0f, -3.0f}, false, {0.2f, 0.05f}},   // moving down
        {false, {0.0f, -3.0f}, true, {-0.2f, 0.15f}},  // a shot upwards wins over the movement
    };
    for (const auto& c : cases) {
        sprite.flipX(c.facingRight);
        body.velocity(c.velocity);
        runtime.RunFrames(60);  // any earlier shot's look is over
        if (c.shotUp) WeaponFired::Notify(WeaponKind::Gun, UnitType::Player, {0.0f, 4.0f});
        WeaponFired::Notify(WeaponKind::Gun, UnitType::Enemy, {1.0f, 0.0f});  // not the player's
        // Names neither a unit nor a direction, and must leave the look as it was.
        WeaponFired::Notify(WeaponKind::Laser);
        EXPECT_NEAR(gaze.Target().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(gaze.Target().y, c.expected.y, 1e-4f);
        runtime.RunFrames(15);  // a quarter second, within the shot's look
        // Target is exact at once while the eyes only approach it, hence a tolerance of 0.02 here
        // against 1e-4 above.
        EXPECT_NEAR(eyes.transform().localPosition().x, c.expected.x, 0.02f) << "the eyes glide there";
        EXPECT_NEAR(eyes.transform().localPosition().y, c.expected.y, 0.02f);
    }
}

TEST_F(PlayerLookTest, AHitOfThePlayerFlashesItsBodyBrieflyAndRestoresItsColour) {
    const Engine::Color rest = sprite.color();
    auto& flash = player.AddComponent<HitFlash>(
        GameTemplate::Scripts::Utility::HitFlashDef{&sprite, Engine::Color::white(), 0.2f});
    Hurt(UnitType::Enemy);
    EXPECT_EQ(flash.Strength(), 0.0f) << "an enemy's hurt is not the player's";
    Hurt(UnitType::Player);
    EXPECT_EQ(flash.Strength(), 1.0f);
    EXPECT_EQ(sprite.color(), Engine::Color::white());
    runtime.Frame();
    // The sprite is tinted at this moment, so taking its present colour as the one to restore
    // would leave it white for good.
    Hurt(UnitType::Player);  // a second hit mid-flash restarts it and keeps the colour to return to
    // Half a second, well past the 0.2 s of the restarted flash.
    runtime.RunFrames(30);
    EXPECT_EQ(flash.Strength(), 0.0f);
    EXPECT_EQ(sprite.color(), rest);

    Hurt(UnitType::Player);
    flash.enabled(false);
    // No frame runs after the switch-off, so disabling must restore the colour by itself.
    EXPECT_EQ(sprite.color(), rest) << "switched off mid-flash, the body keeps no tint";
}

}  // namespace
