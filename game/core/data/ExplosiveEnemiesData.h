#pragma once
// ExplosiveEnemiesData: the enemies that burst when they die, as the designer
// set them. A plain value record.

#include "game/core/data/EditorRange.h"

namespace GameTemplate::Scripts::GameData {

class ExplosiveEnemiesData {
public:
    // Chance, 0 to 1, that a spawned enemy is explosive.
    [[nodiscard]] float ExplosiveEnemyChance() const { return _explosiveEnemyChance; }
    [[nodiscard]] float DestroyRadius() const { return _destoryRadius; }
    [[nodiscard]] int Hp() const { return _hp; }
    [[nodiscard]] float ExplosionRadius() const { return _explosionRadius; }
    [[nodiscard]] float ExplosionForce() const { return _explosionForce; }
    // Seconds between the hits of the chain damage.
    [[nodiscard]] float ExplosionInterval() const { return _explosionInterval; }
    [[nodiscard]] float ExplosionDamage() const { return _explosionDamage; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_explosiveEnemyChance", _explosiveEnemyChance, kFractionBounds);
        // The stored name keeps the asset's spelling.
        visit("_destoryRadius", _destoryRadius, kDistanceBounds);
        visit("_hp", _hp, kHitPointBounds);
        visit("_explosionRadius", _explosionRadius, kDistanceBounds);
        visit("_explosionForce", _explosionForce, kForceBounds);
        visit("_explosionInterval", _explosionInterval, kPeriodBounds);
        visit("_explosionDamage", _explosionDamage, kDamageBounds);
    }

    float _explosiveEnemyChance = 0.0f;
    float _destoryRadius = 0.0f;
    int _hp = 0;
    float _explosionRadius = 0.0f;
    float _explosionForce = 0.0f;
    float _explosionInterval = 0.0f;
    float _explosionDamage = 0.0f;
};

}  // namespace GameTemplate::Scripts::GameData
