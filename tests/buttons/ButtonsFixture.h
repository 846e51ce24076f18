#pragma once
// A runtime with a simulated 1000 x 2000 screen, a root canvas, an event
// system fed by hand, silent audio, and helpers to build buttons and press
// them with injected pointer events.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "buttons/AFeedback.h"
#include "buttons/QButtonUI.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ButtonsTesting {

using Journal = std::vector<std::string>;

inline constexpr float kScreenHeight = 2000.0f;

// Notes every button event it gets as "<name> <event>[ <data>]".
class RecordingFeedback final : public QModules::Buttons::AFeedback<std::string> {
public:
    RecordingFeedback(Journal& journal, std::string name,
                      QModules::Buttons::FeedbackReactions<std::string> reactions = {}, bool isEnabled = true)
        : AFeedback(std::move(reactions), isEnabled), m_journal(journal), m_name(std::move(name)) {}

    void OnInitialized() override { Note("initialized"); }
    void OnButtonPressed() override { Note("pressed", pressData()); }
    void OnButtonReleased() override { Note("released", releaseData()); }
    void OnButtonTapped() override { Note("tapped", tapData()); }
    void OnButtonDoubleTapped() override { Note("double tapped", doubleTapData()); }
    void OnButtonLongPressed() override { Note("long pressed", longPressData()); }
    void OnButtonEnabled() override { Note("enabled", enableData()); }
    void OnButtonDisabled() override { Note("disabled", disableData()); }
    void OnButtonExpired() override { Note("expired", expiredData()); }

private:
    void Note(const std::string& event, const std::string& data = {}) {
        m_journal.push_back(m_name + " " + event + (data.empty() ? "" : " " + data));
    }

    Journal& m_journal;
    std::string m_name;
};

class ButtonsTest : public ::testing::Test {
protected:
    using Build = std::function<void(Engine::GameObject&)>;

    ButtonsTest() : canvas(MakeCanvas()), events(MakeEventSystem()) {}
    ~ButtonsTest() override { QModules::Buttons::QButtonUI::UnlockAll(); }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    // A 100 x 100 raycast target at `position` carrying a QButtonUI. `build`
    // adds further components (feedbacks and what they need) in the same
    // creation batch, so the button sees them when it wakes.
    Engine::GameObject& MakeButtonObject(const std::string& name, Engine::Vector2 position,
                                         QModules::Buttons::QButtonUI::Settings settings = {}, const Build& build = {},
                                         Engine::GameObject* parent = nullptr) {
        Engine::CreationBatch batch(runtime.scenes().lifecycle());
        Engine::GameObject& object = scene().CreateGameObject(name, &(parent ? *parent : canvas).transform());
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.anchoredPosition(position);
        rect.sizeDelta({100, 100});
        object.AddComponent<Engine::UI::Image>();
        object.AddComponent<QModules::Buttons::QButtonUI>(settings);
        if (build) build(object);
        return object;
    }

    QModules::Buttons::QButtonUI& MakeButton(const std::string& name, Engine::Vector2 position,
                                             QModules::Buttons::QButtonUI::Settings settings = {},
                                             const Build& build = {}) {
        return *MakeButtonObject(name, position, settings, build).GetComponent<QModules::Buttons::QButtonUI>();
    }

    // Positions in interface terms (y up), fed as the input system reports
    // them (y down).
    void Pointer(Engine::Input::PointerPhase phase, Engine::Vector2 at, std::int64_t id = 0) {
        events.ProcessPointerEvent({id, phase, {at.x, kScreenHeight - at.y}});
    }
    void Down(Engine::Vector2 at, std::int64_t id = 0) { Pointer(Engine::Input::PointerPhase::Down, at, id); }
    void Up(Engine::Vector2 at, std::int64_t id = 0) { Pointer(Engine::Input::PointerPhase::Up, at, id); }
    void Move(Engine::Vector2 at, std::int64_t id = 0) { Pointer(Engine::Input::PointerPhase::Move, at, id); }

    void Frames(int count) { runtime.RunFrames(count); }
    // Frames lasting `seconds` of real time together.
    void Wait(double seconds) { runtime.RunFor(seconds); }

    // Presses the back key for one frame.
    void PressBackKey() {
        auto& input = runtime.System<Engine::Input::InputSystem>();
        input.SetKey(Engine::Input::Key::Back, true);
        Frames(1);
        input.SetKey(Engine::Input::Key::Back, false);
        Frames(1);
    }

    // Before the runtime: feedbacks still note while the scene is torn down.
    Journal journal;
    Engine::Runtime runtime;
    Engine::GameObject& canvas;
    Engine::UI::EventSystem& events;

private:
    Engine::GameObject& MakeCanvas() {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1000, 2000, 420.0f, std::nullopt});
        runtime.System<Engine::Audio::AudioSystem>().Disable();
        Engine::GameObject& object = scene().CreateGameObject("Canvas");
        object.AddComponent<Engine::UI::Canvas>();
        return object;
    }
    Engine::UI::EventSystem& MakeEventSystem() {
        return scene().CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    }
};

}  // namespace ButtonsTesting
