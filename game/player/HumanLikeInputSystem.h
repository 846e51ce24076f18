#pragma once
// HumanLikeInputSystem: steers the player the way a person new to the game
// does with the arrow keys, for headless balance runs (--bot human).
//
// It sees only what is near: the few nearest threats within its sight, and
// a pickup close by when nothing threatens. It turns away from the threats
// along one of the eight arrow directions, with a wobble of its aim that
// wanders over time, and it keeps no eye on the walls, so it sometimes runs
// itself into a corner. It knows nothing of where enemies come from. Every
// choice reaches the player ReactionDelay seconds of game time late, as a
// hand follows an eye. The wobble draws from Engine::Random, so a seeded
// run stays deterministic.
//
// The units handler comes by injection (optional: without it, or without a
// player, it steers nowhere).

#include <array>
#include <deque>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "game/player/AutopilotInputSystem.h"
#include "game/player/IInputSystem.h"

namespace GameTemplate::Gameplay::Input {

class HumanLikeInputSystem final : public Engine::Component, public IInputSystem {
public:
    static constexpr float kReactionDelay = 0.25f;
    // Threats it turns away from at once: the nearest few, not the crowd.
    static constexpr int kThreatsHeeded = 3;
    // How far off its aim may wander from straight away, either side.
    static constexpr float kWobbleDegrees = 50.0f;
    // Seconds between two new wobbles of its aim.
    static constexpr float kWobbleInterval = 0.4f;

    // What it reads of `senses`: the threats and the pickups with their
    // radii; the obstacles and the corner are the autopilot's alone.
    explicit HumanLikeInputSystem(AutopilotSettings senses);

    void Construct(UnitsHandler* unitsHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] Engine::Vector2 Direction() const override { return _direction; }
    // No pointer is ever held.
    void OnPointerUp() override {}

protected:
    void Update() override;

private:
    struct Choice {
        float time;
        Engine::Vector2 direction;
    };

    // What it would press now, seeing the arena as it is.
    [[nodiscard]] Engine::Vector2 Choose(Engine::Vector2 player);
    [[nodiscard]] Engine::Vector2 Flight(Engine::Vector2 player);
    [[nodiscard]] Engine::Vector2 PickupPull(Engine::Vector2 player);

    AutopilotSettings _senses;
    Engine::WeakRef<UnitsHandler> _unitsHandler;
    std::array<Engine::WeakRef<Engine::Collider2D>, AutopilotInputSystem::kMaxNeighbours> _neighbours;
    float _wobble = 0.0f;
    float _nextWobble = 0.0f;
    // Choices not yet acted on, oldest first.
    std::deque<Choice> _pending;
    Engine::Vector2 _direction;
};

// Steering that never steers (--bot idle).
class IdleInputSystem final : public Engine::Component, public IInputSystem {
public:
    [[nodiscard]] Engine::Vector2 Direction() const override { return Engine::Vector2::zero(); }
    void OnPointerUp() override {}
};

}  // namespace GameTemplate::Gameplay::Input
