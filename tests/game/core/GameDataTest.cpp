/*
 * Tests how GameData keeps runtime changes apart from the designer's values. A getter returns the
 * designer value plus a delta, a setter takes the wanted total and stores only the difference, and
 * ResetAllDeltas brings the totals back. The other tests check that nested records are handed out
 * so that changing one leaves GameData alone, and how ShootingData turns a float into whole bullet
 * damage. The expected totals rest on the defaults in GameData, so changing a default means
 * changing them here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/data/GameData.h"
#include "game/core/data/GameDataLoader.h"

namespace {

using GameTemplate::Scripts::GameData::GameData;
using GameTemplate::Scripts::GameData::GameDataLoader;
using GameTemplate::Scripts::GameData::IShootingData;
using GameTemplate::Scripts::GameData::ShootingData;

TEST(GameDataTest, AWriteStoresOnlyTheDeltaAndResetBringsTheDesignerValueBack) {
    GameData data;
    // The default is 15, so writing 20 stores a delta of 5.
    data.LaserDamage(20.0f);
    EXPECT_FLOAT_EQ(data.LaserDamageDelta(), 5.0f);
    EXPECT_FLOAT_EQ(data.LaserDamage(), 20.0f);

    data.ChainLightningWeaponMaxHits(data.ChainLightningWeaponMaxHits() + 1);
    // Each write starts from the current total, so the default 3 goes to 4 and then 5, and the
    // delta grows to 2.
    data.ChainLightningWeaponMaxHits(data.ChainLightningWeaponMaxHits() + 1);
    EXPECT_EQ(data.ChainLightningWeaponMaxHits(), 5);
    EXPECT_EQ(data.ChainLightningWeaponMaxHitsDelta(), 2);

    // Both writes go below the defaults, 1.5 to 0.5 and 2 to 0.5, so the reset has to clear
    // negative deltas as well.
    data.BonusExponentialFactor(data.BonusExponentialFactor() - 1.0f);
    data.RocketFireRate(0.5f);
    data.ResetAllDeltas();
    EXPECT_FLOAT_EQ(data.LaserDamage(), 15.0f);
    EXPECT_EQ(data.ChainLightningWeaponMaxHits(), 3);
    EXPECT_FLOAT_EQ(data.BonusExponentialFactor(), 1.5f);
    EXPECT_FLOAT_EQ(data.RocketFireRate(), 2.0f);
    EXPECT_EQ(data.ChainLightningWeaponMaxHitsDelta(), 0);
}

// Each writable attribute writes its own delta and nothing else.
TEST(GameDataTest, EveryWritableAttributeKeepsItsOwnDelta) {
    GameData data;
    // All twelve writes come before the first check, so a setter that stored into another
    // attribute's delta would leave its own wrong.
    data.HomingRocketDamage(11.0f);
    data.HomingRocketsPerVolley(7);
    data.RocketFireRate(1.5f);
    data.BlackHoleDamage(51.0f);
    data.BonusExponentialFactor(1.25f);
    data.BonusAttractionDistance(4.5f);
    data.LaserDamage(16.0f);
    data.OrbitalWeaponSpeed(610.0f);
    data.OrbitalWeaponDamage(4.0f);
    data.ExplosiveWeaponDamage(52.0f);
    data.ChainLightningWeaponDamage(53.0f);
    data.ChainLightningWeaponMaxHits(4);

    EXPECT_FLOAT_EQ(data.HomingRocketDamageDelta(), 1.0f);
    EXPECT_EQ(data.HomingRocketsPerVolleyDelta(), 2);
    // The default is 2, so a total of 1.5 gives a negative delta.
    EXPECT_FLOAT_EQ(data.RocketFireRateDelta(), -0.5f);
    EXPECT_FLOAT_EQ(data.BlackHoleDamageDelta(), 1.0f);
    EXPECT_FLOAT_EQ(data.BonusExponentialFactorDelta(), -0.25f);
    EXPECT_FLOAT_EQ(data.BonusAttractionDistanceDelta(), 1.0f);
    EXPECT_FLOAT_EQ(data.LaserDamageDelta(), 1.0f);
    EXPECT_FLOAT_EQ(data.OrbitalWeaponSpeedDelta(), 10.0f);
    EXPECT_FLOAT_EQ(data.OrbitalWeaponDamageDelta(), 1.0f);
    EXPECT_FLOAT_EQ(data.ExplosiveWeaponDamageDelta(), 2.0f);
    EXPECT_FLOAT_EQ(data.ChainLightningWeaponDamageDelta(), 3.0f);
    EXPECT_EQ(data.ChainLightningWeaponMaxHitsDelta(), 1);

    data.ResetAllDeltas();
    // Covers the eight attributes whose reset the test above does not check.
    EXPECT_FLOAT_EQ(data.HomingRocketDamage(), 10.0f);
    EXPECT_EQ(data.HomingRocketsPerVolley(), 5);
    EXPECT_FLOAT_EQ(data.BlackHoleDamage(), 50.0f);
    EXPECT_FLOAT_EQ(data.BonusAttractionDistance(), 3.5f);
    EXPECT_FLOAT_EQ(data.OrbitalWeaponSpeed(), 600.0f);
    EXPECT_FLOAT_EQ(data.OrbitalWeaponDamage(), 3.0f);
    EXPECT_FLOAT_EQ(data.ExplosiveWeaponDamage(), 50.0f);
    EXPECT_FLOAT_EQ(data.ChainLightningWeaponDamage(), 50.0f);
}

TEST(GameDataTest, NestedRecordsAreCopies) {
    const Engine::Json asset = {
        {"_playerData",
         {{"_shootingData", {{"_bulletMaxDistance", 25.0}, {"_layerMask", 1792}}}, {"_unitData", {{"_speed", 30.0}}}}},
        {"_bossData", {{"_generateBossOnSecond", {30.0, 60.0}}}},
    };
    const GameData data = GameDataLoader::FromJson(asset, "test.json");

    ShootingData shooting = data.PlayerData().ShootingData();
    // Writing through the interface still changes only the local copy, so the values read again
    // from data below must be those of the asset.
    IShootingData& gun = shooting;
    gun.BulletMaxDistance(5.0f);
    gun.LayerMask(Engine::LayerMask{1});
    EXPECT_FLOAT_EQ(data.PlayerData().ShootingData().BulletMaxDistance(), 25.0f);
    EXPECT_EQ(data.PlayerData().ShootingData().LayerMask().value(), 1792u);

    auto body = data.PlayerData().UnitData();
    body.Speed(1.0f);
    EXPECT_FLOAT_EQ(data.PlayerData().UnitData().Speed(), 30.0f);

    auto boss = data.BossData();
    EXPECT_EQ(boss.GenerateBossOnSecond(), (std::vector<float>{30.0f, 60.0f}));
}

// Fractions are cut off, not rounded, so 7.9 becomes 7; negative values and NaN become 0, and
// anything larger stops at 65535. The limits must be applied before the conversion, because
// converting a float that does not fit the integer type is undefined in C++.
TEST(GameDataTest, BulletDamageIsAWholeNumberInSixteenBits) {
    struct Case {
        float written;
        float read;
    };
    const Case cases[] = {
        {7.9f, 7.0f},
        {7.0f, 7.0f},
        {0.4f, 0.0f},
        {-3.5f, 0.0f},
        {65535.9f, 65535.0f},
        {1.0e9f, 65535.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        ShootingData data;
        data.BulletDamage(c.written);
        // Exact comparison is fine here, since a float holds every whole number up to 65535
        // exactly.
        EXPECT_EQ(data.BulletDamage(), c.read) << "written " << c.written;
    }
}

}  // namespace
