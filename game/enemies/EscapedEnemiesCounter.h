#pragma once
// EscapedEnemiesCounter: counts the enemies that got out of the arena, for
// the run summary's "escaped_enemies" (present, 0, from its Start on).
//
// An enemy is out when its shape reaches more than kTolerance past the inner
// face of a side wall or below the top of the floor: inside the walls or the
// floor, or beyond them at any height (thrown over a wall's top). After the
// physics of each frame that ran a fixed step (in Update) the counter looks
// for such enemies; one still out after the next step has escaped. (A new
// enemy may be placed overlapping a wall, and the physics puts it back in
// its first step: that is not an escape.) Each enemy counts once, until it
// goes back to its pool or is destroyed; a pooled enemy used again counts
// anew. The walls and the floor are borrowed scene references; without all
// three nothing is counted. Main thread only.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"

namespace GameTemplate::Gameplay {

struct EscapedEnemiesCounterDef {
    Engine::Collider2D* leftWall = nullptr;
    Engine::Collider2D* rightWall = nullptr;
    Engine::Collider2D* floor = nullptr;
    // The layers of the enemies.
    Engine::LayerMask enemies;
};

class EscapedEnemiesCounter final : public Engine::Component {
public:
    // Deeper than this into a wall is out: well beyond the overlap the
    // physics leaves between touching shapes.
    static constexpr float kTolerance = 0.05f;
    // How far beyond the faces (and above and below the arena) enemies are
    // looked for; an enemy is found in the first frame it is out, long
    // before it could get this far.
    static constexpr float kReach = 1000.0f;
    // Enemies found out in one look at each side, at most.
    static constexpr int kMaxFound = 64;

    explicit EscapedEnemiesCounter(EscapedEnemiesCounterDef def);

    [[nodiscard]] int Counter() const { return _counter; }

protected:
    void Start() override;
    void FixedUpdate() override { _stepped = true; }
    void Update() override;

private:
    using EnemyList = std::vector<Engine::WeakRef<Engine::GameObject>>;

    // Adds the enemies in the area to _outNow.
    void FindIn(Engine::Vector2 cornerA, Engine::Vector2 cornerB);

    Engine::WeakRef<Engine::Collider2D> _leftWall;
    Engine::WeakRef<Engine::Collider2D> _rightWall;
    Engine::WeakRef<Engine::Collider2D> _floor;
    Engine::LayerMask _enemies;
    int _counter = 0;
    bool _stepped = false;
    std::array<Engine::WeakRef<Engine::Collider2D>, kMaxFound> _found;
    EnemyList _outNow;
    EnemyList _outBefore;
    // Counted and not yet back in their pools.
    EnemyList _counted;
};

}  // namespace GameTemplate::Gameplay
