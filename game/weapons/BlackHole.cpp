#include "game/weapons/BlackHole.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/core/units/IDamageable.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {
namespace {

// The holes open now (awake and not yet destroyed), so that a body held by
// several of them is handed back its gravity once, by the last to let go.
std::vector<const BlackHole*>& OpenHoles() {
    // Holds plain pointers, so each hole has to leave the list in OnDestroy before its memory
    // goes.
    static std::vector<const BlackHole*> holes;
    return holes;
}

bool ByBody(const std::pair<const Engine::Rigidbody2D*, std::size_t>& entry, const Engine::Rigidbody2D* body) {
    return std::less<>{}(entry.first, body);
}

}  // namespace

BlackHole::BlackHole(BlackHoleDef def) : _pullLayerMask(def.pullLayerMask) {}

void BlackHole::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void BlackHole::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void BlackHole::Awake() { OpenHoles().push_back(this); }

void BlackHole::Start() {
    // CloseAfterDuration reads _gameData without a check, so it is started only when there is one.
    if (_gameData != nullptr) Engine::StartRoutine(*this, CloseAfterDuration());
}

Engine::Routine BlackHole::CloseAfterDuration() {
    co_await Engine::WaitForSeconds{_gameData->BlackHoleDuration()};
    Engine::Destroy(gameObject());
}

void BlackHole::FixedUpdate() { UpdateForces(); }

void BlackHole::UpdateForces() {
    if (_gameData == nullptr) return;
    const float radius = _gameData->BlackHolePullRadius();
    const Engine::Vector2 centre = transform().position().xy();
    // Along the hole's forward axis, which has no (x, y) part unless the hole
    // is turned: then the cast is a plain overlap of the pull circle.
    const int count = Engine::Physics2D::CircleCast(centre, radius, transform().forward().xy(), radius,
                                                    _raycastHits, _pullLayerMask);
    const float step = Engine::Time::fixedDeltaTime();
    for (int i = 0; i < count; ++i) {
        Engine::Rigidbody2D* body = _raycastHits[static_cast<size_t>(i)].rigidbody();
        if (body == nullptr) continue;
        // The reference points into a vector that the next Catch may reallocate, so it is used
        // within this pass of the loop only.
        BlackHoleObject& entry = Catch(*body);
        // A new entry starts at 0 and is below it after this line, so a body caught right at the
        // centre is hurt in the same step.
        entry.Timer -= step;
        if (entry.Timer <= 0.0f && Engine::Vector2::Distance(body->position(), centre) <= kCentreDistance) {
            if (auto* damageable = body->gameObject().GetComponent<GameTemplate::Gameplay::IDamageable>()) {
                damageable->MakeDamage(_gameData->BlackHoleDamage(), Engine::Vector2::zero());
            }
            entry.Timer = _gameData->BlackHoleDamageInterval();
        }
        // With gravity off and velocity cleared, the move below is what carries the body.
        body->velocity(Engine::Vector2::zero());
        // The pull force acts as a speed: 5 with a step of 0.02 moves the body at most 0.1, and
        // MoveTowards does not overshoot the centre.
        body->position(
            Engine::Vector2::MoveTowards(body->position(), centre, _gameData->BlackHolePullForce() * step));
    }
    CheckExit();
}

void BlackHole::CheckExit() {
    const std::size_t held = _blackHoleObjects.size();
    std::erase_if(_blackHoleObjects, [](const BlackHoleObject& entry) { return !entry.Body; });
    if (_gameData != nullptr) {
        const float radius = _gameData->BlackHolePullRadius();
        const Engine::Vector2 centre = transform().position().xy();
        std::erase_if(_blackHoleObjects, [this, radius, centre](const BlackHoleObject& entry) {
            if (Engine::Vector2::Distance(entry.Body->position(), centre) < radius) return false;
            Release(entry);
            return true;
        });
    }
    if (_blackHoleObjects.size() != held) IndexEntries();
}

void BlackHole::IndexEntries() {
    _entryIndex.clear();
    for (std::size_t i = 0; i < _blackHoleObjects.size(); ++i) _entryIndex.emplace_back(_blackHoleObjects[i].Body.get(), i);
    std::ranges::sort(_entryIndex);
}

BlackHoleObject& BlackHole::Catch(Engine::Rigidbody2D& body) {
    if (const std::optional<std::size_t> held = EntryOf(body)) return _blackHoleObjects[*held];
    // A body another hole holds already has no gravity left to remember.
    float gravityScale = body.gravityScale();
    for (const BlackHole* hole : OpenHoles()) {
        if (hole == this) continue;
        if (const BlackHoleObject* other = hole->Holding(body)) {
            gravityScale = other->GravityScale;
            break;
        }
    }
    body.gravityScale(0.0f);
    const std::size_t index = _blackHoleObjects.size();
    _blackHoleObjects.push_back(BlackHoleObject{&body, gravityScale, 0.0f});
    // An entry of a body that is gone may still name the same address.
    const auto at = std::lower_bound(_entryIndex.begin(), _entryIndex.end(), &body, ByBody);
    if (at != _entryIndex.end() && at->first == &body) {
        at->second = index;
    } else {
        _entryIndex.emplace(at, &body, index);
    }
    return _blackHoleObjects.back();
}

std::optional<std::size_t> BlackHole::EntryOf(const Engine::Rigidbody2D& body) const {
    const auto at = std::lower_bound(_entryIndex.begin(), _entryIndex.end(), &body, ByBody);
    if (at == _entryIndex.end() || at->first != &body || !(_blackHoleObjects[at->second].Body == &body)) {
        return std::nullopt;
    }
    return at->second;
}

const BlackHoleObject* BlackHole::Holding(const Engine::Rigidbody2D& body) const {
    const std::optional<std::size_t> held = EntryOf(body);
    return held ? &_blackHoleObjects[*held] : nullptr;
}

void BlackHole::Release(const BlackHoleObject& entry) const {
    Engine::Rigidbody2D* body = entry.Body.get();
    if (body == nullptr) return;
    const bool heldElsewhere = std::ranges::any_of(
        OpenHoles(), [this, body](const BlackHole* hole) { return hole != this && hole->Holding(*body) != nullptr; });
    if (!heldElsewhere) body->gravityScale(entry.GravityScale);
}

void BlackHole::OnDestroy() {
    std::erase(OpenHoles(), this);
    for (const BlackHoleObject& entry : _blackHoleObjects) Release(entry);
    _blackHoleObjects.clear();
    _entryIndex.clear();
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
