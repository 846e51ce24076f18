#pragma once
// IShootingData: the numbers of a gun (the player's, or every shooting
// enemy's) as guns read them. Implementations are value records: an object
// handed out as IShootingData is always a copy, never a view of GameData.

#include "engine/physics/LayerMask.h"

namespace GameTemplate::Scripts::GameData {

class IShootingData {
public:
    virtual ~IShootingData() = default;

    [[nodiscard]] virtual float BulletSpeed() const = 0;
    [[nodiscard]] virtual float BulletDamage() const = 0;
    [[nodiscard]] virtual float BulletMaxDistance() const = 0;
    virtual void BulletMaxDistance(float value) = 0;
    // Seconds between two shots.
    [[nodiscard]] virtual float FireCooldown() const = 0;
    // The physics layers the gun aims at.
    [[nodiscard]] virtual Engine::LayerMask LayerMask() const = 0;
    virtual void LayerMask(Engine::LayerMask value) = 0;
    [[nodiscard]] virtual float MaxDistanceForShooting() const = 0;
    virtual void MaxDistanceForShooting(float value) = 0;

protected:
    IShootingData() = default;
    IShootingData(const IShootingData&) = default;
    IShootingData& operator=(const IShootingData&) = default;
};

}  // namespace GameTemplate::Scripts::GameData
