#pragma once
// EnemiesData: the normal enemies and the bursts they come in, as the
// designer set them. A plain value record.

#include "game/core/data/ShootingData.h"

namespace GameTemplate::Scripts::GameData {

class EnemiesData {
public:
    // The gun of every shooting enemy (a copy).
    [[nodiscard]] Scripts::GameData::ShootingData ShootingData() const { return _shootingData; }
    [[nodiscard]] float MoveSpeed() const { return _moveSpeed; }
    [[nodiscard]] int Hp() const { return _hp; }
    // Enemies per burst, and how much the maximum grows per stored victory.
    [[nodiscard]] int IterationMinCount() const { return _iterationMinCount; }
    [[nodiscard]] int IterationMaxCount() const { return _iterationMaxCount; }
    [[nodiscard]] int IterationMaxCountAddPerVictory() const { return _iterationMaxCountAddPerVictory; }
    // Seconds between two enemies of a burst, and between two bursts.
    [[nodiscard]] float SpawnRateDelay() const { return _spawnRateDelay; }
    [[nodiscard]] float IterationDelay() const { return _iterationDelay; }
    // Live enemies at which the bursts stop for the round; 0: no limit.
    [[nodiscard]] int MaxCount() const { return _maxCount; }
    [[nodiscard]] float DamagePerSecond() const { return _damagePerSecond; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_shootingData", _shootingData);
        visit("_moveSpeed", _moveSpeed, kSpeedBounds);
        visit("_hp", _hp, kHitPointBounds);
        visit("_iterationMinCount", _iterationMinCount, kSpawnCountBounds);
        visit("_iterationMaxCount", _iterationMaxCount, kSpawnCountBounds);
        visit("_iterationMaxCountAddPerVictory", _iterationMaxCountAddPerVictory, kSpawnCountBounds);
        visit("_spawnRateDelay", _spawnRateDelay, kPeriodBounds);
        visit("_iterationDelay", _iterationDelay, kBurstPeriodBounds);
        visit("_maxCount", _maxCount, kEnemyCountBounds);
        visit("_damagePerSecond", _damagePerSecond, kDamageBounds);
    }

    Scripts::GameData::ShootingData _shootingData;
    float _moveSpeed = 0.0f;
    int _hp = 0;
    int _iterationMinCount = 0;
    int _iterationMaxCount = 0;
    int _iterationMaxCountAddPerVictory = 0;
    float _spawnRateDelay = 0.0f;
    float _iterationDelay = 0.0f;
    int _maxCount = 0;
    float _damagePerSecond = 0.0f;
};

}  // namespace GameTemplate::Scripts::GameData
