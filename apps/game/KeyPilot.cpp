#include "apps/game/KeyPilot.h"

#include <algorithm>
#include <vector>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "buttons/FocusScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace App {
namespace {

using QModules::Buttons::FocusScope;
using QModules::Buttons::QButtonUI;

// The screens and the buttons the pilot knows by the names the templates give them.
constexpr const char* kRoundScreen = "GamePlayScreen";
constexpr const char* kMenuScreen = "MainMenuScreen";
constexpr const char* kPlayButton = "PlayButton";
constexpr const char* kAcceptButton = "AcceptButton";
constexpr const char* kLevelUpPopup = "LevelUpPopup";

[[nodiscard]] bool Focused(const FocusScope& scope, const char* name) {
    const QButtonUI* focused = scope.focused();
    return scope.focusVisible() && focused != nullptr && focused->gameObject().name() == name;
}

[[nodiscard]] bool Offers(const FocusScope& scope, const char* name) {
    const std::vector<QButtonUI*> buttons = scope.Buttons();
    return std::ranges::any_of(buttons, [name](const QButtonUI* button) { return button->gameObject().name() == name; });
}

}  // namespace

std::string KeyPilot::KeysHolder() {
    const FocusScope* scope = FocusScope::Active();
    return scope != nullptr ? scope->gameObject().name() : std::string();
}

KeyPilot::Step KeyPilot::Next() {
    const auto* application = Engine::FindObjectOfType<GameTemplate::Application::ApplicationInstance>();
    const auto* states = application != nullptr ? application->ApplicationStateManager() : nullptr;
    const auto* ui = application != nullptr ? application->UIManager() : nullptr;
    if (states == nullptr || ui == nullptr || states->IsInTransition() || ui->loadingScreenController() != nullptr) {
        return {};
    }
    const FocusScope* scope = FocusScope::Active();
    if (scope == nullptr) return {};
    const std::string& holder = scope->gameObject().name();
    if (holder == kRoundScreen) return {ui->shownPopupCount() == 0, ""};
    // Up from any of the menu's buttons climbs to Play, the topmost.
    if (holder == kMenuScreen) return {false, Focused(*scope, kPlayButton) ? "Return" : "Up"};
    // A question that must be answered (the legal terms) has no way back.
    if (Offers(*scope, kAcceptButton)) return {false, Focused(*scope, kAcceptButton) ? "Return" : "Tab"};
    if (holder == kLevelUpPopup) return {false, scope->focusVisible() ? "Return" : "Tab"};
    // Every other popup closes, or answers no, on the back key.
    return {false, "Escape"};
}

}  // namespace App
