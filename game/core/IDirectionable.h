#pragma once
// IDirectionable: something that stands for a direction (a bullet's flight,
// the way from a point to the player).

#include "engine/core/Math.h"

namespace GameTemplate::Scripts::Utility {

class IDirectionable {
public:
    virtual ~IDirectionable() = default;

    [[nodiscard]] virtual Engine::Vector2 GetDirection() = 0;

protected:
    IDirectionable() = default;
    IDirectionable(const IDirectionable&) = default;
    IDirectionable& operator=(const IDirectionable&) = default;
};

}  // namespace GameTemplate::Scripts::Utility
