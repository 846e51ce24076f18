#pragma once
// GameProbe: the state probe of this game. A check reads the player (its
// position and hit points), the run summary's live enemies, kills and
// level, and the random number generator's state; the popups are the
// interface's popup screens (in the order they were made) and the
// level-up pack's shown popups. The
// objects it reads are found again whenever they are gone (a scene
// switch), so a probe lives as long as the run.

#include "engine/core/Object.h"
#include "replay/FrameChecks.h"

namespace GameTemplate::Application {
class UIManager;
}
namespace GameTemplate::Scripts::LevelUp {
class PopupPack;
}

namespace Replay {

class GameProbe final : public IStateProbe {
public:
    [[nodiscard]] StateCheck Check(std::uint64_t second) override;
    void Popups(PopupMark& mark) override;

private:
    Engine::WeakRef<GameTemplate::Application::UIManager> m_interface;
    Engine::WeakRef<GameTemplate::Scripts::LevelUp::PopupPack> m_pack;
};

}  // namespace Replay
