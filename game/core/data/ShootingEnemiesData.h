#pragma once
// ShootingEnemiesData: the enemies that shoot at the player, as the designer
// set them. A plain value record.

#include "game/core/data/EditorRange.h"

namespace GameTemplate::Scripts::GameData {

class ShootingEnemiesData {
public:
    // Chance, 0 to 1, that a spawned enemy shoots.
    [[nodiscard]] float ShootingEnemyChance() const { return _shootingEnemyChance; }
    [[nodiscard]] int Hp() const { return _hp; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_shootingEnemyChance", _shootingEnemyChance, kFractionBounds);
        visit("_hp", _hp, kHitPointBounds);
    }

    float _shootingEnemyChance = 0.0f;
    int _hp = 0;
};

}  // namespace GameTemplate::Scripts::GameData
