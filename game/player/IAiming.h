#pragma once
// IAiming: how a gun's targeting is set up: its range and the physics layers
// of its possible targets. The main gun's aiming component implements it.

#include "engine/physics/LayerMask.h"

namespace GameTemplate::Gameplay {

class IAiming {
public:
    virtual ~IAiming() = default;

    virtual void SetData(float maxDistanceForShooting, Engine::LayerMask enemiesLayer) = 0;

protected:
    IAiming() = default;
    IAiming(const IAiming&) = default;
    IAiming& operator=(const IAiming&) = default;
};

}  // namespace GameTemplate::Gameplay
