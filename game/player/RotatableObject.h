#pragma once
// RotatableObject: turns its object about its own y axis when a rotate
// button of the gameplay screen is pressed (RotateControllerPressed: -10
// degrees left, +10 right). Hears the record from Start until destroyed.

#include "engine/core/Component.h"
#include "events/IEventListener.h"
#include "game/records/RotateControllerPressed.h"

namespace GameTemplate::Gameplay {

class RotatableObject final : public Engine::Component,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::RotateControllerPressed> {
public:
    void OnEventSent(Events::Gameplay::RotateControllerPressed& e) override;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace GameTemplate::Gameplay
