#pragma once
// BonusBehaviour: one experience pickup.
//
// Each frame it measures its distance to the player in x and y. Farther
// than BonusAttractionDistance it is an ordinary body: gravity scale 1 and
// a solid collider, so it falls and lands; but once it has lain that far
// for BonusDriftDelay seconds of game time since it was dropped, it drifts
// to the player as if within reach, so the floor does not fill with gems.
// Within reach (or drifting) it ignores
// the physics: gravity scale 0, a trigger collider, no velocity of its own,
// and it moves straight towards the player's point (depth 0) by at most its
// speed times the frame's game time, landing on the point when it is that
// close. Its speed starts at BonusMoveSpeed and grows by BonusAcceleration
// per second of game time while it homes; it never drops back. Without a
// player it does nothing and keeps its last setting.
//
// A contact (trigger or collision) with a collider on the player's own
// object collects it: the bonus manager counts one pickup and the pickup
// object is destroyed (not returned to its pool). Contacts of the same
// step that come after it are not delivered to an object being destroyed,
// so a pickup counts once.
//
// GameData, the bonus manager and the units handler come by injection
// (Construct); the latter two may be missing. The body and the box collider
// are taken from the pickup's own object at Start.

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {
class UnitsHandler;
}

namespace GameTemplate::Scripts::Gameplay {

class BonusManager;

class BonusBehaviour final : public Engine::Component {
public:
    void Construct(const GameData::GameData& gameData, BonusManager* bonusManager,
                   GameTemplate::Gameplay::UnitsHandler* unitsHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Collects the pickup when `other` sits on the player's own object.
    void CheckBonus(const Engine::Collider2D& other);

    [[nodiscard]] float currentSpeed() const { return _currentSpeed; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    [[nodiscard]] Engine::Transform* PlayerTransform() const;

    float _currentSpeed = 0.0f;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<BonusManager> _bonusManager;
    Engine::WeakRef<Engine::BoxCollider2D> _boxCollider;
    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody;
    float _distanceToPlayer = 0.0f;
    Engine::WeakRef<GameTemplate::Gameplay::UnitsHandler> _unitsHandler;
    // Game time since the pickup was dropped, counted up to the drift delay.
    float _age = 0.0f;
};

}  // namespace GameTemplate::Scripts::Gameplay
