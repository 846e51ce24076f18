#pragma once
// ShootingData: the numbers of a gun, as the designer set them. A plain value
// record; every read through GameData hands out a copy.

#include <cstdint>

#include "game/core/data/EditorRange.h"
#include "game/core/data/IShootingData.h"

namespace GameTemplate::Scripts::GameData {

class ShootingData final : public IShootingData {
public:
    ShootingData() = default;
    ShootingData(const ShootingData&) = default;
    ShootingData& operator=(const ShootingData&) = default;

    [[nodiscard]] float BulletSpeed() const override { return _bulletSpeed; }
    void BulletSpeed(float value) { _bulletSpeed = value; }
    // Stored as a whole number of 0 to 65535: a written value is truncated
    // toward zero (7.9 reads back as 7) and then clamped into that range.
    [[nodiscard]] float BulletDamage() const override { return static_cast<float>(_bulletDamage); }
    void BulletDamage(float value);
    [[nodiscard]] float BulletMaxDistance() const override { return _bulletMaxDistance; }
    void BulletMaxDistance(float value) override { _bulletMaxDistance = value; }
    [[nodiscard]] float FireCooldown() const override { return _fireCooldown; }
    void FireCooldown(float value) { _fireCooldown = value; }
    [[nodiscard]] Engine::LayerMask LayerMask() const override { return _layerMask; }
    void LayerMask(Engine::LayerMask value) override { _layerMask = value; }
    [[nodiscard]] float MaxDistanceForShooting() const override { return _maxDistanceForShooting; }
    void MaxDistanceForShooting(float value) override { _maxDistanceForShooting = value; }

private:
    friend struct detail::AssetFields;
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_bulletSpeed", _bulletSpeed, kProjectileSpeedBounds);
        visit("_bulletDamage", _bulletDamage);
        visit("_bulletMaxDistance", _bulletMaxDistance, kDistanceBounds);
        visit("_fireCooldown", _fireCooldown, kShotPeriodBounds);
        visit("_layerMask", _layerMask);
        visit("_maxDistanceForShooting", _maxDistanceForShooting, kDistanceBounds);
    }

    float _bulletSpeed = 0.0f;
    std::uint16_t _bulletDamage = 0;
    float _bulletMaxDistance = 0.0f;
    float _fireCooldown = 0.0f;
    Engine::LayerMask _layerMask;
    float _maxDistanceForShooting = 0.0f;
};

}  // namespace GameTemplate::Scripts::GameData
