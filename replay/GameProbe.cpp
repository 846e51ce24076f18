#include "replay/GameProbe.h"

#include "app/UIManager.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/popups/Popup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/progression/PopupPack.h"

namespace Replay {
namespace {

std::uint64_t Counter(std::string_view name) {
    const double value = Engine::RunSummary::Get(name);
    return value > 0.0 ? static_cast<std::uint64_t>(value) : 0;
}

template <class T>
T* Found(Engine::WeakRef<T>& cached) {
    if (cached.get() == nullptr) {
        if (T* found = Engine::FindObjectOfType<T>()) cached = *found;
    }
    return cached.get();
}

}  // namespace

StateCheck GameProbe::Check(std::uint64_t second) {
    StateCheck check;
    check.second = second;
    if (const auto* player = Engine::FindObjectOfType<GameTemplate::Gameplay::PlayerBehaviour>()) {
        check.playerPresent = true;
        const Engine::Vector3 position = player->transform().position();
        check.playerX = position.x;
        check.playerY = position.y;
        if (const auto* unit = player->gameObject().GetComponent<GameTemplate::Gameplay::UnitBehaviour>()) {
            check.playerHp = unit->Hp();
        }
    }
    check.liveEnemies = Counter("live_enemies");
    check.kills = Counter("kills");
    check.level = Counter("level");
    check.randomState = Engine::Random::StateHash();
    return check;
}

void GameProbe::Popups(PopupMark& mark) {
    mark.shown.clear();
    if (const auto* ui = Found(m_interface)) {
        // The stack holds no accessor beyond its top: walk the popup screens.
        if (ui->shownPopupCount() > 0) {
            for (const auto* screen : Engine::FindObjectsOfType<GameTemplate::UI::PopupScreenController>()) {
                if (const auto* popup = screen->popup()) mark.shown.push_back(popup->gameObject().name());
            }
        }
    }
    if (const auto* pack = Found(m_pack)) {
        pack->ForEachShown([&mark](std::string_view name) { mark.shown.emplace_back(name); });
    }
}

}  // namespace Replay
