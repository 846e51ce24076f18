#pragma once
// BlackHole: a short-lived pull that drags bodies to its centre and hurts
// those that sit there.
//
// It closes (destroys its own object) BlackHoleDuration seconds of game time
// after it starts. Each physics step it takes every body whose collider on
// its pull layers reaches into the circle of BlackHolePullRadius around its
// (x, y) (at most 256 colliders, nearest first): a body caught for the
// first time loses its gravity; every caught body stops and moves towards
// the centre by at most BlackHolePullForce units per second; a body within
// 0.2 of the centre whose damage timer has run out takes BlackHoleDamage
// through its IDamageable (if any, with no push) and waits
// BlackHoleDamageInterval before the next. A body not yet at the centre
// keeps its expired timer and is hurt the moment it arrives. After the
// pull, bodies whose centre is at BlackHolePullRadius or farther, and
// bodies that are gone, are let go (one whose collider still reaches in is
// caught again next step); the hole lets go of the rest when it closes.
//
// Letting go gives a body back the gravity scale it had before the first of
// the open holes caught it, and only when no other open hole still holds
// it: overlapping holes that close in any order never leave a body without
// gravity. Values are read from GameData at each use (damage is upgraded
// during a round). GameData comes by injection; without it the hole does
// nothing and never closes. Main thread only.

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/routines/Routine.h"
#include "game/core/data/GameData.h"
#include "game/weapons/BlackHoleObject.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct BlackHoleDef {
    // The layers whose bodies are pulled.
    Engine::LayerMask pullLayerMask;
};

class BlackHole final : public Engine::Component {
public:
    static constexpr int kMaxHits = 256;
    // Distance from the centre, in x and y, within which a body is hurt.
    static constexpr float kCentreDistance = 0.2f;

    explicit BlackHole(BlackHoleDef def);

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // One step of pulling and hurting the bodies in reach; then CheckExit.
    void UpdateForces();
    // Lets go of the bodies that are gone or out of reach.
    void CheckExit();

    // The bodies held now, in the order they were caught.
    [[nodiscard]] const std::vector<BlackHoleObject>& BlackHoleObjects() const { return _blackHoleObjects; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Engine::Routine CloseAfterDuration();
    // The entry of `body`, created (and the body's gravity switched off) when
    // the hole does not hold it yet. Valid until the list next changes.
    [[nodiscard]] BlackHoleObject& Catch(Engine::Rigidbody2D& body);
    // The place of the body's entry, while the hole holds it.
    [[nodiscard]] std::optional<std::size_t> EntryOf(const Engine::Rigidbody2D& body) const;
    [[nodiscard]] const BlackHoleObject* Holding(const Engine::Rigidbody2D& body) const;
    // After entries were dropped.
    void IndexEntries();
    // Gives the body its gravity back unless another open hole still holds it.
    void Release(const BlackHoleObject& entry) const;

    Engine::LayerMask _pullLayerMask;
    std::array<Engine::RaycastHit2D, kMaxHits> _raycastHits;
    const GameData::GameData* _gameData = nullptr;
    std::vector<BlackHoleObject> _blackHoleObjects;
    // The entries' bodies in address order, with their places in
    // _blackHoleObjects: a crowd caught by a hole is found without walking
    // the list for every body of every step.
    std::vector<std::pair<const Engine::Rigidbody2D*, std::size_t>> _entryIndex;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
