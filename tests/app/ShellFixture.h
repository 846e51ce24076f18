#pragma once
// The application shell on the content's templates, in a runtime whose
// virtual frames last 0.1 s, with a settings store in memory. "Boot" is the content's boot scene; the
// gameplay scene is a stand-in that, like a scene made to run alone,
// carries its own event system. Every scene build is logged in `loads`.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationInstance.h"
#include "app/ApplicationStateManager.h"
#include "app/UIManager.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/popups/Popup.h"
#include "app/ui/popups/PopupCloseButton.h"
#include "app/ui/popups/PopupModelTemplate.h"
#include "app/utility/EventSystemChecker.h"
#include "buttons/QButtonUI.h"
#include "content/BootScene.h"
#include "content/MainMenuScene.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/PressKey.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace AppTesting {

using ApplicationState = GameTemplate::Application::ApplicationStateManager::ApplicationState;

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        runtime.clock().frameStep(0.1);
        Engine::SceneManager& scenes = runtime.scenes();
        scenes.RegisterScene(std::string(Content::kBootSceneName), Content::BuildBootScene);
        scenes.RegisterScene("GamePlayScene", [this](Engine::Scene& scene) {
            loads.emplace_back("GamePlayScene");
            Engine::GameObject& events = scene.CreateGameObject("SceneEventSystem");
            events.AddComponent<Engine::UI::EventSystem>();
            events.AddComponent<GameTemplate::Scripts::Utility::EventSystemChecker>();
        });
        scenes.RegisterScene("MainMenuScene", [this](Engine::Scene& scene) {
            loads.emplace_back("MainMenuScene");
            Content::BuildMainMenuScene(scene);
        });
    }

    // Boots the application and runs until its first navigation is over.
    void Boot() {
        runtime.scenes().LoadScene(Content::kBootSceneName);
        Settle();
    }

    // Runs frames until no navigation runs (the loading screen is gone).
    void Settle() {
        for (int frame = 0; frame < 200; ++frame) {
            runtime.Frame();
            if (!states().IsInTransition() && ui().loadingScreenController() == nullptr) return;
        }
        FAIL() << "the navigation never finished";
    }

    [[nodiscard]] GameTemplate::Application::ApplicationInstance& application() {
        return *Engine::FindObjectOfType<GameTemplate::Application::ApplicationInstance>();
    }
    [[nodiscard]] GameTemplate::Application::UIManager& ui() { return *application().UIManager(); }
    [[nodiscard]] GameTemplate::Application::ApplicationStateManager& states() {
        return *application().ApplicationStateManager();
    }

    // A popup whose model counts how often it was created, named `name`.
    [[nodiscard]] std::unique_ptr<GameTemplate::UI::Popups::PopupModel> Model(const std::string& name,
                                                                            std::function<void()> onShown = {}) {
        class CountingModel final : public GameTemplate::UI::Popups::PopupModelTemplate {
        public:
            CountingModel(Engine::PrefabRef popup, int& count, std::function<void()> onShown)
                : PopupModelTemplate(std::move(popup), std::move(onShown)), m_count(count) {}
            GameTemplate::UI::Popups::Popup& Instantiate() override {
                ++m_count;
                return PopupModelTemplate::Instantiate();
            }

        private:
            int& m_count;
        };
        auto popup = std::make_shared<const Engine::Prefab>(name, [](Engine::GameObject& root) {
            Engine::UI::RectTransform::Of(root).sizeDelta({400.0f, 300.0f});
            root.AddComponent<GameTemplate::UI::Popups::Popup>();
            root.AddComponent<GameTemplate::UI::Popups::PopupCloseButton>();
        });
        return std::make_unique<CountingModel>(std::move(popup), instantiated[name], std::move(onShown));
    }

    // The name of the topmost popup shown, "" when none is.
    [[nodiscard]] std::string TopPopup() {
        GameTemplate::UI::PopupScreenController* top = ui().topPopupScreen();
        return top == nullptr ? "" : top->popup()->gameObject().name();
    }

    void PressClose() {
        Engine::GameObject& popup = ui().topPopupScreen()->popup()->gameObject();
        popup.GetComponentInChildren<GameTemplate::UI::Popups::PopupCloseButton>()->CloseButtonPressed();
    }

    // Closes the topmost popup and waits for its zoom-out.
    void CloseTopPopup() {
        PressClose();
        runtime.RunFor(0.3);
    }

    // A key's press: down for one frame, then up for one.
    void Press(Engine::Input::Key key) { Testing::PressKey(runtime, key); }

    // The object named `name` below the screen, shown or not; null when
    // there is none.
    static Engine::GameObject* Find(const Engine::Component& screen, const std::string& name) {
        for (auto* rect : screen.gameObject().GetComponentsInChildren<Engine::UI::RectTransform>(true)) {
            if (rect->gameObject().name() == name) return &rect->gameObject();
        }
        return nullptr;
    }

    // Taps the button on the object named `name` among the screen's children.
    static void Click(Engine::Component& screen, const std::string& name) {
        for (auto* button : screen.gameObject().GetComponentsInChildren<QModules::Buttons::QButtonUI>()) {
            if (button->gameObject().name() == name) {
                button->OnTap().Invoke();
                return;
            }
        }
        FAIL() << "no button " << name;
    }

    // In memory: the player's settings (the debug read-outs' switch) read it.
    Engine::SettingsStore store;
    Engine::SettingsStore::ScopedCurrent currentStore{store};
    Engine::Runtime runtime;
    std::vector<std::string> loads;
    std::map<std::string, int> instantiated;
};

}  // namespace AppTesting
