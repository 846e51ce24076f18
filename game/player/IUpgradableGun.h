#pragma once
// IUpgradableGun: the numbers of the player's main gun that level-ups and
// the machine-gun skill raise. The main gun's fire component implements it;
// the numbers live in that component for the round.

namespace GameTemplate::Gameplay {

class IUpgradableGun {
public:
    virtual ~IUpgradableGun() = default;

    [[nodiscard]] virtual float BulletSpeed() const = 0;
    virtual void BulletSpeed(float value) = 0;
    [[nodiscard]] virtual float BulletDamage() const = 0;
    virtual void BulletDamage(float value) = 0;
    // Seconds between two shots.
    [[nodiscard]] virtual float FireCooldown() const = 0;
    virtual void FireCooldown(float value) = 0;

protected:
    IUpgradableGun() = default;
    IUpgradableGun(const IUpgradableGun&) = default;
    IUpgradableGun& operator=(const IUpgradableGun&) = default;
};

}  // namespace GameTemplate::Gameplay
