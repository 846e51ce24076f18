#include "game/enemies/EscapedEnemiesCounter.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RunSummary.h"
#include "engine/physics/Physics2D.h"

namespace GameTemplate::Gameplay {
namespace {

constexpr std::string_view kEscapedEnemies = "escaped_enemies";
// Three areas (two sides and below the floor).
constexpr std::size_t kMaxOut = 3 * EscapedEnemiesCounter::kMaxFound;

bool Holds(const std::vector<Engine::WeakRef<Engine::GameObject>>& list, const Engine::GameObject* enemy) {
    return std::find(list.begin(), list.end(), enemy) != list.end();
}

}  // namespace

EscapedEnemiesCounter::EscapedEnemiesCounter(EscapedEnemiesCounterDef def)
    : _leftWall(def.leftWall), _rightWall(def.rightWall), _floor(def.floor), _enemies(def.enemies) {
    _outNow.reserve(kMaxOut);
    _outBefore.reserve(kMaxOut);
}

void EscapedEnemiesCounter::Start() {
    // Gives the name its place in the summary before the first escape.
    Engine::RunSummary::Add(kEscapedEnemies, 0.0);
}

void EscapedEnemiesCounter::Update() {
    const Engine::Collider2D* left = _leftWall.get();
    const Engine::Collider2D* right = _rightWall.get();
    const Engine::Collider2D* floor = _floor.get();
    if (!_stepped || left == nullptr || right == nullptr || floor == nullptr) return;
    _stepped = false;
    std::erase_if(_counted, [](const Engine::WeakRef<Engine::GameObject>& enemy) {
        return !enemy || !enemy->activeInHierarchy();
    });
    const float leftFace = left->bounds().xMax();
    const float rightFace = right->bounds().xMin();
    const float floorTop = floor->bounds().yMax();
    _outNow.clear();
    FindIn({leftFace - kReach, floorTop - kReach}, {leftFace - kTolerance, floorTop + kReach});
    FindIn({rightFace + kTolerance, floorTop - kReach}, {rightFace + kReach, floorTop + kReach});
    FindIn({leftFace - kReach, floorTop - kReach}, {rightFace + kReach, floorTop - kTolerance});
    for (const Engine::WeakRef<Engine::GameObject>& enemy : _outNow) {
        if (!Holds(_outBefore, enemy.get()) || Holds(_counted, enemy.get())) continue;
        _counted.push_back(enemy);
        ++_counter;
        Engine::RunSummary::Add(kEscapedEnemies, 1.0);
    }
    std::swap(_outNow, _outBefore);
}

void EscapedEnemiesCounter::FindIn(Engine::Vector2 cornerA, Engine::Vector2 cornerB) {
    const int found = Engine::Physics2D::OverlapAreaAll(cornerA, cornerB, _found, _enemies);
    for (int i = 0; i < found; ++i) {
        const Engine::Collider2D* collider = _found[static_cast<std::size_t>(i)].get();
        if (collider == nullptr || Holds(_outNow, &collider->gameObject())) continue;
        _outNow.emplace_back(&collider->gameObject());
    }
}

}  // namespace GameTemplate::Gameplay
