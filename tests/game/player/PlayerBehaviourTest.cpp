/*
 * Drives the player of a loaded round from outside and checks what comes of it. Each test first
 * calls LoadRound, since the fixture's accessors look their objects up in the loaded scene. Most
 * then send gameplay records over the shared event bus or damage the unit directly, and read the
 * result from the stub gun, the shared game data, the unit's hit points or the active flags of the
 * weapon objects.
 */
#include <functional>

#include "engine/core/RunSummary.h"
#include "game/records/UnitDied.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using namespace GameTemplate::Events::Gameplay;
using GameCoreTesting::EventCounter;
using PlayerTesting::PlayerTest;
using PlayerTesting::Vector2;
using PlayerTesting::Vector3;
using QModules::EventsManager::EventBus;
using QModules::EventsManager::MakeEvent;

// Record cannot be deduced from a lambda, so callers name it. Without a fill function the record
// goes out just as MakeEvent built it, which is how some tests use a record's default amounts.
template <class Record>
void Send(const std::function<void(Record&)>& fill = {}) {
    auto record = MakeEvent<Record>();
    if (fill) fill(*record);
    EventBus::singleton().Send(record);
}

void SendLevelUp(int level) {
    Send<WeaponLevelUp>([level](WeaponLevelUp& e) { e.LevelUp(level); });
}

class PlayerBehaviourTest : public PlayerTest {
protected:
    // Searches the player's direct children only and reads their own active flag. A missing name
    // fails the test and counts as off, so a misspelt weapon cannot pass for one that is switched
    // off.
    [[nodiscard]] bool WeaponOn(const char* name) {
        for (Engine::Transform* child : player().transform().children()) {
            if (child->gameObject().name() == name) return child->gameObject().activeSelf();
        }
        ADD_FAILURE() << "no weapon " << name;
        return false;
    }
    [[nodiscard]] int WeaponsOn() {
        int on = 0;
        for (const char* name : PlayerTesting::kWeaponNames) on += WeaponOn(name) ? 1 : 0;
        return on;
    }
};

TEST_F(PlayerBehaviourTest, TheRoundsPlayerIsCreatedAtTheSpawnPointInFrontAndInitialised) {
    LoadRound({{"_playerOrbitalWeaponLevelActivation", 1}});
    // The fixture's spawn point is at z 0, so the player keeps its x and y but stands 2 units
    // nearer in z.
    EXPECT_EQ(player().transform().position(), Vector3(0.0f, -3.0f, -2.0f));
    EXPECT_EQ(player().transform().rotation(), Engine::Quaternion::identity());
    const auto& unit = *player().GetComponent<GameTemplate::Gameplay::UnitBehaviour>();
    EXPECT_FLOAT_EQ(unit.Hp(), 10.0f);
    EXPECT_FLOAT_EQ(unit.MaxHp(), 10.0f);
    EXPECT_FLOAT_EQ(gun().range, 15.0f);
    EXPECT_EQ(gun().targets, Engine::LayerMask(1792));
    EXPECT_EQ(follow.target, &player().transform());
    EXPECT_TRUE(WeaponOn("OrbitalBullet")) << "activation level 1 is on from the start";
    EXPECT_EQ(WeaponsOn(), 1);
}

TEST_F(PlayerBehaviourTest, LevelUpsSwitchOnTheWeaponsOfTheirLevelAndReleaseTheStick) {
    LoadRound();
    EXPECT_EQ(WeaponsOn(), 0) << "laser 3, the others 2";
    HoldStick({50.0f, 0.0f});
    ASSERT_NE(input().Direction(), Vector2::zero());

    SendLevelUp(2);
    EXPECT_EQ(input().Direction(), Vector2::zero()) << "the held pointer is let go";
    EXPECT_EQ(WeaponsOn(), 5);
    EXPECT_FALSE(WeaponOn("Laser"));
    // Level 4 must not switch on the laser, whose level is 3: a weapon reacts to its exact level,
    // not to that level or a higher one. Level 3 sent afterwards still works, so the order of
    // levels does not matter.
    SendLevelUp(4);
    EXPECT_EQ(WeaponsOn(), 5);
    SendLevelUp(3);
    EXPECT_EQ(WeaponsOn(), 6);
}

TEST_F(PlayerBehaviourTest, AWeaponSkillSwitchesItsWeaponOnFirstAndUpgradesItAfterwards) {
    LoadRound();
    auto& data = *gameData;
    // Where a record changes two numbers, upgrade returns their sum so that one comparison covers
    // both: the orbital weapon goes from 603 to 603 + 50 + 2 = 655. For the black hole the sum
    // rises by 9.5 rather than 10.5, because the rocket rate goes down by 0.5 while the damage
    // goes up by 10.
    const struct {
        const char* weapon;
        std::function<void()> pick;
        std::function<float()> upgrade;  // what the pick raises once the weapon is on
        float designed;
        float upgraded;
    } skills[] = {
        {"Laser", [] { Send<LaserEffectEvent>([](auto& e) { e.laserDamageIncrease = 5.0f; }); },
         [&] { return data.LaserDamage(); }, 15.0f, 20.0f},
        {"OrbitalBullet",
         [] { Send<BallShieldEffectEvent>([](auto& e) { e.orbitSpeedIncrease = 50.0f; e.ballDamageIncrease = 2.0f; }); },
         [&] { return data.OrbitalWeaponSpeed() + data.OrbitalWeaponDamage(); }, 603.0f, 655.0f},
        {"ChainLightning",
         [] { Send<ChainLightingEffectEvent>([](auto& e) { e.damageIncrease = 5.0f; e.maxHitsIncrease = 1; }); },
         [&] { return data.ChainLightningWeaponDamage() + static_cast<float>(data.ChainLightningWeaponMaxHits()); },
         53.0f, 59.0f},
        {"ExplosiveWeapon", [] { Send<ShockwaveEffectEvent>([](auto& e) { e.damageIncrease = 10.0f; }); },
         [&] { return data.ExplosiveWeaponDamage(); }, 50.0f, 60.0f},
        {"BlackHoleWeapon",
         [] { Send<BlackHoleEffectEvent>([](auto& e) { e.blackHoleDamage = 10.0f; e.rocketFireRate = 0.5f; }); },
         [&] { return data.BlackHoleDamage() + data.RocketFireRate(); }, 52.0f, 61.5f},
        {"HomingRocketWeapon",
         [] { Send<HomingRocketEffectEvent>([](auto& e) { e.homingRocketDamage = 2.0f; e.homingRocketsPerVolley = 1; }); },
         [&] { return data.HomingRocketDamage() + static_cast<float>(data.HomingRocketsPerVolley()); }, 15.0f, 18.0f},
    };
    // All skills run in one round, so each weapon has to be still off when its turn comes.
    for (const auto& skill : skills) {
        SCOPED_TRACE(skill.weapon);
        skill.pick();
        EXPECT_TRUE(WeaponOn(skill.weapon));
        EXPECT_FLOAT_EQ(skill.upgrade(), skill.designed) << "the first pick only unlocks";
        skill.pick();
        EXPECT_FLOAT_EQ(skill.upgrade(), skill.upgraded);
    }
}

TEST_F(PlayerBehaviourTest, TheOtherRecordsRaiseTheGunTheHitPointsAndThePickupNumbers) {
    LoadRound();
    Send<MachineGunEffectEvent>();  // +4 speed, +3 damage, cooldown x 0.8
    // Worked out from the stub's starting values: 20 + 4, 10 + 3 and 0.4 x 0.8.
    EXPECT_FLOAT_EQ(gun().bulletSpeed, 24.0f);
    EXPECT_FLOAT_EQ(gun().bulletDamage, 13.0f);
    EXPECT_FLOAT_EQ(gun().fireCooldown, 0.32f);

    auto& unit = *player().GetComponent<GameTemplate::Gameplay::UnitBehaviour>();
    // Leaves 3 of 10 hit points. The default heal adds 1, and the maximum then drops from 10 to
    // the same 4.
    unit.MakeDamage(7.0f, {});
    Send<HpHealEffectEvent>();
    EXPECT_FLOAT_EQ(unit.Hp(), 4.0f);
    EXPECT_FLOAT_EQ(unit.MaxHp(), 4.0f) << "healing sets the maximum too";

    Send<PickupRadiusEffectEvent>();
    Send<EXPGainEffectEvent>([](auto& e) { e.bonusExponentialFactorDecrease = 0.25f; });
    EXPECT_FLOAT_EQ(gameData->BonusAttractionDistance(), 4.5f);
    EXPECT_FLOAT_EQ(gameData->BonusExponentialFactor(), 1.25f);
}

TEST_F(PlayerBehaviourTest, WithoutAWeaponReferenceItsSkillKeepsTryingToSwitchItOn) {
    LoadRound();
    auto& bare = runtime.scenes().activeScene().CreateGameObject("Bare").AddComponent<PlayerTesting::PlayerBehaviour>(
        GameTemplate::Gameplay::PlayerBehaviourDef{});
    bare.Construct(*gameData, input());
    LaserEffectEvent pick;
    // The record is handed straight to the bare player. Over the bus it would also reach the
    // round's player, which shares this game data and would raise the laser damage on the second
    // pick.
    bare.OnEventSent(pick);
    bare.OnEventSent(pick);
    EXPECT_FLOAT_EQ(gameData->LaserDamage(), 15.0f);
}

TEST_F(PlayerBehaviourTest, ThePlayersDeathEndsTheRoundOnceAndTheNextRoundHasANewPlayer) {
    LoadRound();
    EventCounter<UnitDied> deaths;
    auto& unit = *player().GetComponent<GameTemplate::Gameplay::UnitBehaviour>();
    unit.MakeDamage(10.0f, {});
    // The second hit lands on a unit with no hit points left and must not send another UnitDied.
    unit.MakeDamage(10.0f, {});
    runtime.RunFrames(3);
    EXPECT_EQ(deaths.count, 1);
    EXPECT_EQ(roundsBuilt, 2);
    EXPECT_EQ(Engine::RunSummary::Get("rounds_lost"), 1.0);
    // The player is looked up again because `unit` belongs to the first round, whose scene has
    // been replaced by now.
    EXPECT_FLOAT_EQ(player().GetComponent<GameTemplate::Gameplay::UnitBehaviour>()->Hp(), 10.0f);
}

}  // namespace
