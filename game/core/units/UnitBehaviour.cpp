#include "game/core/units/UnitBehaviour.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routines/DelayedCalls.h"
#include "engine/tween/Tweens.h"
#include "events/EventBus.h"
#include "game/core/units/IExplosive.h"
#include "game/records/ExplosionEvent.h"
#include "game/records/UnitDied.h"
#include "game/records/UnitHurt.h"
#include "game/records/UnitSpawned.h"

namespace GameTemplate::Gameplay {
namespace {

using QModules::EventsManager::EventBus;
using QModules::EventsManager::MakeEvent;
using Scripts::GameData::UnitType;
using Scripts::Utility::ExplosionType;

constexpr const char* kBounceState = "enemy_bounce";

// The damage as a whole number, truncated toward zero ("{0}" of an integer);
// formatted from the float so that no value can overflow a conversion.
std::string DamageNumber(float value) {
    // 7.9 gives "7". A value such as -0.4 truncates to negative zero, which would print as "-0";
    // it compares equal to 0.0 and is replaced by plain zero.
    const double whole = std::trunc(static_cast<double>(value));
    return fmt::format("{:.0f}", whole == 0.0 ? 0.0 : whole);
}

// Serves both the spawn and the death record. The record points at the live transform rather than
// copying it, so it has to be sent before the unit is destroyed or returned.
template <class Record>
void SendUnitRecord(Engine::Transform& transform, UnitType type) {
    auto record = MakeEvent<Record>();
    record->UnitType(type);
    record->UnitTransform(&transform);
    EventBus::singleton().Send(record);
}

}  // namespace

UnitBehaviour::UnitBehaviour(UnitBehaviourDef def) : _unitType(def.unitType), _animator(def.animator) {}

// The game data is kept as a plain pointer and must outlive the unit; the other three are held
// weakly and may be null.
void UnitBehaviour::Construct(const Scripts::GameData::GameData& gameData, SceneObjectPool* textPool,
                              Engine::GameObject* playerDamageEffect,
                              Scripts::Utility::IExplosionService* explosionService) {
    _gameData = &gameData;
    _textPool = textPool;
    _playerDamageEffect = playerDamageEffect;
    _explosionService = explosionService;
}

void UnitBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>(), container.TryResolve<SceneObjectPool>("TextPool"),
              container.TryResolve<Engine::GameObject>("PlayerDamageEffect"),
              container.TryResolve<Scripts::Utility::IExplosionService>());
}

// Current and maximum are equal after each call, so a bar reading them shows full. The release
// flag is not touched here; only OnEnable clears it.
void UnitBehaviour::SetHp(float hp) {
    _hp = hp;
    _maxHp = hp;
}

void UnitBehaviour::Awake() { _body = GetComponent<Engine::Rigidbody2D>(); }

void UnitBehaviour::Start() {
    if (Engine::Render::Animator* animator = _animator.get()) animator->StopPlayback();
    SendUnitRecord<Events::Gameplay::UnitSpawned>(transform(), _unitType);
}

void UnitBehaviour::OnEnable() {
    _wasReleased = false;
    _damageNumber = nullptr;
}

void UnitBehaviour::MakeDamage(float value, Engine::Vector2 direction) {
    // Also stops re-entry: the hit points are already lowered when Die runs, so damage reaching
    // this unit from its own burst or from a death handler ends here. With 10 hit points and hits
    // of 4, the rest is 6, 2, then -2; the third hit kills and a fourth is ignored.
    if (_hp <= 0.0f) return;
    _hp -= value;
    // Comes before the branch so that the killing blow gets its number too, placed while the unit
    // still stands there.
    ShowDamage(value);
    if (_hp > 0.0f) {
        Hurt(direction);
        return;
    }
    Die();
}

// UnitHurt goes out for either side; after that an enemy is pushed and animated, while any other
// unit type gets the overlay.
void UnitBehaviour::Hurt(Engine::Vector2 direction) {
    auto hurt = MakeEvent<Events::Gameplay::UnitHurt>();
    hurt->unitType = _unitType;
    EventBus::singleton().Send(hurt);
    if (_unitType == UnitType::Enemy) {
        if (Engine::Rigidbody2D* body = _body.get(); body != nullptr && _gameData != nullptr) {
            // The length of the direction counts: (0, 2) with a force setting of 3 pushes with (0,
            // 6), and the zero vector does not push.
            body->AddForce(direction * _gameData->PlayerBulletPushForce());
        }
        if (Engine::Render::Animator* animator = _animator.get()) {
            animator->Rebind();
            animator->Play(kBounceState);
        }
        return;
    }
    Engine::GameObject* overlay = _playerDamageEffect.get();
    if (overlay == nullptr) return;
    overlay->SetActive(true);
    const float duration = _gameData != nullptr ? _gameData->PlayerDamageEffectDuration() : 0.0f;
    Engine::Invoke(*this, "DisablePlayerDamage", duration, [this] { DisablePlayerDamage(); });
}

void UnitBehaviour::DisablePlayerDamage() {
    // Fetched anew because the overlay may have gone during the delay.
    if (Engine::GameObject* overlay = _playerDamageEffect.get()) overlay->SetActive(false);
}

void UnitBehaviour::Die() {
    SendUnitRecord<Events::Gameplay::UnitDied>(transform(), _unitType);
    if (_unitType == UnitType::Enemy) ExplodeEnemy();

    // Read only after the death has been announced and the explosion has run, so it reflects what
    // their handlers left behind.
    SceneObjectPool* pool = _sceneObjectPool.get();
    if (pool == nullptr) {
        Engine::Destroy(gameObject());
        return;
    }
    // SetHp may revive a unit that is already back in the pool; it goes back once.
    if (_wasReleased) return;
    // Set before the return, so that anything ReturnItem sets off already finds the unit marked as
    // released.
    _wasReleased = true;
    pool->ReturnItem(gameObject());
}

void UnitBehaviour::ExplodeEnemy() {
    Scripts::Utility::IExplosionService* effects = _explosionService.get();
    // Copied once, so the effect and the event name the same point whatever the burst moves or
    // kills.
    const Engine::Vector3 position = transform().position();
    IExplosive* explosive = GetComponent<IExplosive>();
    if (explosive == nullptr) {
        if (effects != nullptr) effects->StartEffect(ExplosionType::ExplosionSimple, position, 0.0f);
        return;
    }
    if (effects != nullptr) effects->StartEffect(ExplosionType::Explosion, position, 0.0f);
    // Deaths caused by the burst are handled inside this call. If it kills a second explosive
    // enemy, that one's UnitDied and ExplosionEvent go out before the ExplosionEvent of this unit.
    explosive->Explode();
    auto explosion = MakeEvent<Events::Gameplay::ExplosionEvent>();
    explosion->position = position;
    explosion->duration = _gameData != nullptr ? _gameData->EnemiesHighlightExplosionDuration() : 0.0f;
    EventBus::singleton().Send(explosion);
}

bool UnitBehaviour::AddToDamageNumber(float value) {
    Engine::Render::TextRenderer* label = _damageNumber.get();
    if (label == nullptr || Engine::Time::time() - _damageNumberTime > kDamageNumberMergeWindow) return false;
    _damageNumberTotal += value;
    label->text(DamageNumber(_damageNumberTotal));
    return true;
}

void UnitBehaviour::ShowDamage(float value) {
    if (_unitType != UnitType::Enemy || AddToDamageNumber(value)) return;
    SceneObjectPool* pool = _textPool.get();
    if (pool == nullptr) return;
    Engine::GameObject* number = pool->GetItem();
    if (number == nullptr) return;
    number->SetActive(true);
    number->transform().position(transform().position());
    auto* label = number->GetComponent<Engine::Render::TextRenderer>();
    if (label == nullptr) {
        // Nothing to show; kept active it would be lost to the pool for good.
        pool->ReturnItem(*number);
        return;
    }
    Engine::Color color = label->color();
    color.a = 1.0f;
    label->color(color);
    label->text(DamageNumber(value));
    _damageNumber = label;
    _damageNumberTotal = value;
    _damageNumberTime = Engine::Time::time();

    Engine::Transform& placement = number->transform();
    const Engine::WeakRef<Engine::GameObject> numberRef(number);
    Engine::Tweens::LocalMove(placement, placement.localPosition() + Engine::Vector3{0.0f, kDamageNumberRise, 0.0f},
                              DURATION)
        .SetEase(Engine::Ease::OutQuad)
        .OnComplete([numberRef] {
            // Not given back: the pool makes new numbers on demand.
            if (Engine::GameObject* finished = numberRef.get()) Engine::Destroy(*finished);
        });
    Engine::Tweens::To([label] { return label->color().a; },
                       [label](float alpha) {
                           Engine::Color faded = label->color();
                           faded.a = alpha;
                           label->color(faded);
                       },
                       0.0f, DURATION)
        .SetEase(Engine::Ease::InQuad)
        .SetTarget(*label);
}

}  // namespace GameTemplate::Gameplay
