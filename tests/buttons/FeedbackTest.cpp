/*
 * Drives buttons that carry feedback components through real pointer, timing and back-key input,
 * and checks what those components do. The fixture builds a button and hands its object to a
 * callback, which adds the feedbacks under test. From there an event goes from the pointer to the
 * button and on to the feedbacks, whose effect is read from a journal, an animated number, an
 * audio source or a counter. The journal is shared by the recording feedbacks of a test, so it is
 * cleared before a step that compares it whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "buttons/AnimationFeedback.h"
#include "buttons/AudioFeedback.h"
#include "buttons/VibrationFeedback.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/Animator.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using ButtonsTesting::Journal;
using ButtonsTesting::RecordingFeedback;
using Engine::GameObject;
using Engine::Vector2;
using QModules::Buttons::AnimationData;
using QModules::Buttons::AnimationFeedback;
using QModules::Buttons::AudioClipPtr;
using QModules::Buttons::AudioFeedback;
using QModules::Buttons::FeedbackReactions;
using QModules::Buttons::QButtonUI;

constexpr Vector2 kOnButton{50, 50};

class FeedbackTest : public ButtonsTesting::ButtonsTest {
protected:
    void Tap() {
        Down(kOnButton);
        Up(kOnButton);
    }
};

// Stands between two recording feedbacks to show that an exception in one does not keep the event
// from those after it. It reacts with no data of its own.
class ThrowingFeedback final : public QModules::Buttons::AFeedback<int> {
public:
    ThrowingFeedback() : AFeedback({}) {}
    void OnButtonTapped() override { throw std::runtime_error("broken feedback"); }
};

TEST_F(FeedbackTest, EveryEventReachesTheEnabledFeedbacksInComponentOrderWithTheirData) {
    // The letters are the data for one event each, so a journal line such as "a pressed P" proves
    // both the event and the value passed with it.
    const FeedbackReactions<std::string> reactions{"P", "R", "T", "D", "L", "E", "X", "Z"};
    QButtonUI* button = nullptr;
    MakeButton("button", {0, 0}, {.pressLimit = 2}, [&](GameObject& object) {
        object.AddComponent<RecordingFeedback>(journal, "a", reactions);
        object.AddComponent<ThrowingFeedback>();
        // Added switched off by its last argument, so no line of the journal may start with "off",
        // not even the one for initialization.
        object.AddComponent<RecordingFeedback>(journal, "off", reactions, false);
        object.AddComponent<RecordingFeedback>(journal, "b", reactions);
        button = object.GetComponent<QButtonUI>();
        // An empty listener is enough to make a long hold count as a long press; without one the
        // hold below would end in a tap.
        button->OnLongPress().AddListener([] {});
    });
    EXPECT_EQ(journal, (Journal{"a initialized", "b initialized"}));

    journal.clear();
    Engine::ScopedLogCapture log;
    Tap();
    EXPECT_EQ(journal,
              (Journal{"a pressed P", "b pressed P", "a released R", "b released R", "a tapped T", "b tapped T"}));
    // The exception ends up in the log with its type and text, while the journal above still has
    // "b tapped T".
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Exception, "std::runtime_error: broken feedback"));

    journal.clear();
    Down(kOnButton);
    Wait(1.2);
    Up(kOnButton);  // the second press of the limit: long press, then expiry
    EXPECT_EQ(journal, (Journal{"a pressed P", "b pressed P", "a long pressed L", "b long pressed L", "a released R",
                                "b released R", "a expired Z", "b expired Z"}));

    journal.clear();
    button->enabled(false);
    // The count is reset while the button is off. Had it stayed at the limit of two, enabling
    // would lead back to the expired state instead of the enabled one.
    button->button().ResetPressCount();
    button->enabled(true);
    EXPECT_EQ(journal, (Journal{"a disabled X", "b disabled X", "a enabled E", "b enabled E"}));
}

TEST_F(FeedbackTest, AnAnimationRewindsFromWhereItStandsAndAReversePlayAtRestStartsAtTheEnd) {
    // Starts at -1, a value the clip does not produce, so reading 0 after the press proves that
    // the clip was sampled at once.
    auto pose = std::make_shared<float>(-1.0f);
    auto clip = std::make_shared<Engine::Render::AnimationClip>(
        Engine::Render::AnimationClip{"push", 1.0f, false, [pose](GameObject&, float t) { *pose = t; }});
    AnimationFeedback* feedback = nullptr;
    MakeButton("button", {0, 0}, {}, [&](GameObject& object) {
        object.AddComponent<Engine::Render::Animator>().updateMode(Engine::Render::Animator::UpdateMode::UnscaledTime);
        // Press and release share one clip with opposite speeds, which is what lets the release
        // run back over the same pose.
        feedback = &object.AddComponent<AnimationFeedback>(
            FeedbackReactions<AnimationData>{.press = {clip, 1.0f}, .release = {clip, -1.0f}});
    });

    Down(kOnButton);
    EXPECT_FLOAT_EQ(*pose, 0.0f);
    Wait(0.25);
    EXPECT_NEAR(*pose, 0.25f, 1e-3f);
    Up(kOnButton);  // a quick tap rewinds from the point reached
    EXPECT_NEAR(*pose, 0.25f, 1e-3f);
    Wait(0.1);
    EXPECT_NEAR(*pose, 0.15f, 1e-3f);
    // From 0.15 the rewind would reach -0.35 after half a second; it stops at the clip's start
    // instead.
    Wait(0.5);
    EXPECT_FLOAT_EQ(*pose, 0.0f);

    // At rest at time 0: the backward play starts from the clip's end.
    feedback->OnButtonReleased();
    EXPECT_FLOAT_EQ(*pose, 1.0f);
    Wait(0.25);
    EXPECT_NEAR(*pose, 0.75f, 1e-3f);

    // A long press plays to the end and holds it; the release rewinds from there.
    Down(kOnButton);
    // Two seconds outlast the one-second clip wherever the press picks it up, so the pose must
    // have reached the end and stayed there.
    Wait(2.0);
    EXPECT_FLOAT_EQ(*pose, 1.0f);
    Up(kOnButton);
    Wait(0.25);
    EXPECT_NEAR(*pose, 0.75f, 1e-3f);
}

TEST_F(FeedbackTest, AnAudioFeedbackPlaysItsClipOnTheButtonsSourceAndWarnsWithoutOne) {
    const auto click = Engine::Audio::SoundGenerator::Click();
    Engine::Audio::AudioSource* source = nullptr;
    MakeButton("button", {0, 0}, {}, [&](GameObject& object) {
        source = &object.AddComponent<Engine::Audio::AudioSource>();
        object.AddComponent<AudioFeedback>(FeedbackReactions<AudioClipPtr>{.tap = click});
    });
    Down(kOnButton);
    // The clip is set for the tap alone, so the press leaves the source silent.
    EXPECT_FALSE(source->isPlaying());
    Up(kOnButton);
    EXPECT_EQ(source->clip(), click);
    EXPECT_TRUE(source->isPlaying());

    // Capture starts before the button is made, because the warning comes during setup and not at
    // the first tap.
    Engine::ScopedLogCapture log;
    MakeButton("mute", {200, 0}, {}, [&](GameObject& object) {
        object.AddComponent<AudioFeedback>(FeedbackReactions<AudioClipPtr>{.tap = click});
    });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "AudioFeedback on \"mute\" finds no AudioSource on its object and does nothing"));
    // Nothing is compared here: a tap without a source just has to run through without failing.
    Down({250, 50});
    Up({250, 50});
}

TEST_F(FeedbackTest, AVibrationOnTapVibratesOnPointerAndBackKeyTapsAndNothingElse) {
    int vibrations = 0;
    Engine::Haptics::Haptics::UseRumble([&vibrations](float, float, int) {
        ++vibrations;
        return true;
    });
    QButtonUI& button = MakeButton("button", {0, 0}, {.respondToBackButton = true}, [](GameObject& object) {
        object.AddComponent<QModules::Buttons::VibrationFeedback>(FeedbackReactions<bool>{.tap = true});
    });
    Down(kOnButton);
    EXPECT_EQ(vibrations, 0);
    Up(kOnButton);
    EXPECT_EQ(vibrations, 1);

    // Switching off and on must not vibrate. The count goes from 1 to 2 across these lines, and
    // the back key accounts for that one step.
    button.enabled(false);
    button.enabled(true);
    PressBackKey();
    EXPECT_EQ(vibrations, 2);
}

}  // namespace
