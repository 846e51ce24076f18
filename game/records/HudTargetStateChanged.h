#pragma once
// A HUD target was enabled (IsActive true) or disabled (false); the display
// shows or hides its hit-point bar.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "engine/core/GameObject.h"
#include "events/IEvent.h"
#include "game/records/IHudTarget.h"

namespace GameTemplate::Events::Gameplay {

class HudTargetStateChanged final : public QModules::EventsManager::IEvent {
    Q_EVENT(HudTargetStateChanged, QModules::EventsManager::IEvent)

    HudTargetStateChanged() noexcept : IEvent(false) {}

    // Borrowed, like TargetObject: valid while the record is being delivered.
    [[nodiscard]] GameTemplate::Gameplay::IHudTarget* HudTarget() const { return _hudTarget; }
    void HudTarget(GameTemplate::Gameplay::IHudTarget* value) { _hudTarget = value; }
    [[nodiscard]] bool IsActive() const { return _isActive; }
    void IsActive(bool value) { _isActive = value; }
    [[nodiscard]] Engine::GameObject* TargetObject() const { return _targetObject; }
    void TargetObject(Engine::GameObject* value) { _targetObject = value; }

private:
    GameTemplate::Gameplay::IHudTarget* _hudTarget = nullptr;
    bool _isActive = false;
    Engine::GameObject* _targetObject = nullptr;
};

}  // namespace GameTemplate::Events::Gameplay
