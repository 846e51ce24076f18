/*
 * Asks the scene manager, from Awake, to keep this object across scene loads.
 */
#include "app/utility/PersistAcrossScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace GameTemplate::Utility {

void PersistAcrossScenes::Awake() { gameObject().scene().manager().DontDestroyOnLoad(gameObject()); }

}  // namespace GameTemplate::Utility
