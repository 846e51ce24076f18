#pragma once
// IHudTarget: something the heads-up display floats a hit-point bar over.
// Declared beside the records because HudTargetStateChanged carries it; the
// display's HudTarget component implements it.

#include "engine/core/Math.h"

namespace GameTemplate::Gameplay {

class IHudTarget {
public:
    virtual ~IHudTarget() = default;

    // World position the bar follows.
    [[nodiscard]] virtual Engine::Vector3 Position() const = 0;
    // Screen-space height of the bar above Position, in pixels.
    [[nodiscard]] virtual float Offset() const = 0;
    // Unique per target for as long as it exists; keys the shown bars.
    [[nodiscard]] virtual int InstanceId() const = 0;

protected:
    IHudTarget() = default;
    IHudTarget(const IHudTarget&) = default;
    IHudTarget& operator=(const IHudTarget&) = default;
};

}  // namespace GameTemplate::Gameplay
