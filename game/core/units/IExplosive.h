#pragma once
// IExplosive: a unit that bursts when it dies (the explosive enemy). Its
// UnitBehaviour finds it on the same object and calls Explode right after
// announcing the death, before the unit leaves the arena.

namespace GameTemplate::Gameplay {

class IExplosive {
public:
    virtual ~IExplosive() = default;

    // Damages and pushes the neighbours. May kill other units, whose deaths
    // are announced during the call.
    virtual void Explode() = 0;

protected:
    IExplosive() = default;
    IExplosive(const IExplosive&) = default;
    IExplosive& operator=(const IExplosive&) = default;
};

}  // namespace GameTemplate::Gameplay
