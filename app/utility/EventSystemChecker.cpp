/*
 * Decides in Awake whether this object's event system survives: the first one found is kept, and a
 * duplicate is destroyed and returns before being marked persistent.
 */
#include "app/utility/EventSystemChecker.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace GameTemplate::Scripts::Utility {

void EventSystemChecker::Awake() {
    Engine::SceneManager& scenes = gameObject().scene().manager();
    if (scenes.FindObjectOfType<Engine::UI::EventSystem>() != GetComponent<Engine::UI::EventSystem>()) {
        Engine::Destroy(gameObject());
        return;
    }
    scenes.DontDestroyOnLoad(gameObject());
}

}  // namespace GameTemplate::Scripts::Utility
