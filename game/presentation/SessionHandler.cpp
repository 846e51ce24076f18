/*
 * Looks up the GameUI once, searching only its own object's scene.
 */
#include "game/presentation/SessionHandler.h"

#include "engine/core/Scene.h"

namespace GameTemplate::Gameplay {

void SessionHandler::Start() { _gameUI = gameObject().scene().FindObjectOfType<UI::GameUI>(); }

}  // namespace GameTemplate::Gameplay
