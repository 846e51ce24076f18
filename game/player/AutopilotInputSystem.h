#pragma once
// AutopilotInputSystem: steers the player without a human, for unattended
// runs (--autoplay) and soak tests.
//
// Every frame it looks around the player with overlap queries: it flees
// from the threats in reach (the nearer, the stronger), keeps off the
// obstacles close by, and is drawn to the nearest pickup; with nothing of
// that around it drifts back to where the player started. The result is a
// unit direction, or zero when the player is home and nothing is near. It
// uses no randomness, so a seeded run stays deterministic.
//
// The units handler comes by injection (optional: without it, or without a
// player, the autopilot steers nowhere).

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/player/IInputSystem.h"

namespace GameTemplate::Gameplay {
class UnitsHandler;
}

namespace GameTemplate::Gameplay::Input {

struct AutopilotSettings {
    // What hurts the player (the enemy layers, enemy bullets).
    Engine::LayerMask threats;
    float threatRadius = 4.0f;
    // What the player cannot pass (walls, floor).
    Engine::LayerMask obstacles;
    float obstacleRadius = 1.5f;
    // What the player wants (experience pickups).
    Engine::LayerMask pickups;
    float pickupRadius = 8.0f;
    // Ignore all of that and keep walking into the bottom-left corner.
    bool parkInCorner = false;
};

class AutopilotInputSystem final : public Engine::Component, public IInputSystem {
public:
    static constexpr int kMaxNeighbours = 64;
    // How far from its start the player may be and still count as home.
    static constexpr float kHomeRadius = 0.5f;
    // How much a pickup or home pulls, against fleeing at full strength.
    static constexpr float kPullWeight = 0.25f;

    explicit AutopilotInputSystem(AutopilotSettings settings);

    void Construct(UnitsHandler* unitsHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] Engine::Vector2 Direction() const override { return _direction; }
    // No pointer is ever held.
    void OnPointerUp() override {}

protected:
    void Update() override;

private:
    // The sum of the pushes away from every collider of `mask` within
    // `radius` of `player`, each 1 / distance long.
    [[nodiscard]] Engine::Vector2 Repulsion(Engine::Vector2 player, Engine::LayerMask mask, float radius);
    // The unit vector to the nearest pickup in reach, else zero.
    [[nodiscard]] Engine::Vector2 PickupPull(Engine::Vector2 player);

    AutopilotSettings _settings;
    Engine::WeakRef<UnitsHandler> _unitsHandler;
    std::array<Engine::WeakRef<Engine::Collider2D>, kMaxNeighbours> _neighbours;
    bool _homeKnown = false;
    Engine::Vector2 _home;
    Engine::Vector2 _direction;
};

}  // namespace GameTemplate::Gameplay::Input
