#pragma once
// EventSystemChecker: keeps one pointer event system across scene loads.
// Put it on the object of an EventSystem. When it is created it compares the
// first event system of the loaded scenes (the kept scene first) with its
// own: the first one is kept across scene changes, any other removes its
// own object. So a scene may bring its own event system to run alone, and
// the duplicate goes away when the scene is loaded under the shell.

#include "engine/core/Component.h"

namespace GameTemplate::Scripts::Utility {

class EventSystemChecker final : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace GameTemplate::Scripts::Utility
