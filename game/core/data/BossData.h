#pragma once
// BossData: the shooting boss, as the designer set it. A plain value record.

#include <vector>

#include "game/core/data/EditorRange.h"

namespace GameTemplate::Scripts::GameData {

class BossData {
public:
    [[nodiscard]] int BossHp() const { return _bossHp; }
    // Impulse of one boss shot.
    [[nodiscard]] float BossShootForce() const { return _bossShootForce; }
    // Seconds between boss shots.
    [[nodiscard]] float BossShootCooldown() const { return _bossShootCooldown; }
    // Round times (seconds since the scene loaded) at which a boss is due.
    [[nodiscard]] const std::vector<float>& GenerateBossOnSecond() const { return _generateBossOnSecond; }
    // The boss pushes enemies within this radius away, with this force,
    // every BossEnemyCooldown seconds.
    [[nodiscard]] float BossEnemyPushRadius() const { return _bossEnemyPushRadius; }
    [[nodiscard]] float BossEnemyPushForce() const { return _bossEnemyPushForce; }
    [[nodiscard]] float BossEnemyCooldown() const { return _bossEnemyPushCooldown; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_bossHp", _bossHp, kHitPointBounds);
        visit("_bossShootForce", _bossShootForce, kForceBounds);
        visit("_bossShootCooldown", _bossShootCooldown, kShotPeriodBounds);
        visit("_generateBossOnSecond", _generateBossOnSecond, kBossTimesBounds);
        visit("_bossEnemyPushRadius", _bossEnemyPushRadius, kDistanceBounds);
        visit("_bossEnemyPushForce", _bossEnemyPushForce, kForceBounds);
        visit("_bossEnemyPushCooldown", _bossEnemyPushCooldown, kBlastPeriodBounds);
    }

    int _bossHp = 0;
    float _bossShootForce = 0.0f;
    float _bossShootCooldown = 0.0f;
    std::vector<float> _generateBossOnSecond;
    float _bossEnemyPushRadius = 0.0f;
    float _bossEnemyPushForce = 0.0f;
    float _bossEnemyPushCooldown = 0.0f;
};

}  // namespace GameTemplate::Scripts::GameData
