#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/ui/popups/PopupModelSimpleInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/ShellFixture.h"

namespace {

using AppTesting::ApplicationState;
using AppTesting::ShellTest;

// Waiting popups form a stack: A is put on it before B, so after "Shown" closes the order is B,
// then A.
TEST_F(ShellTest, WaitingPopupsComeUpNewestFirstEachAfterTheOneBefore) {
    Boot();
    ui().ShowPopup(Model("Shown"), false);
    ui().ShowPopup(Model("A"), false);
    ui().ShowPopup(Model("B"), false);
    EXPECT_EQ(TopPopup(), "Shown");
    EXPECT_EQ(ui().waitingPopupCount(), 2u);
    EXPECT_EQ(instantiated["A"] + instantiated["B"], 0) << "waiting popups are not created yet";

    CloseTopPopup();
    EXPECT_EQ(TopPopup(), "B");
    EXPECT_EQ(ui().shownPopupCount(), 1u);
    CloseTopPopup();
    EXPECT_EQ(TopPopup(), "A");
    CloseTopPopup();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(ui().waitingPopupCount(), 0u);
}

TEST_F(ShellTest, AForcedPopupGoesAboveAndClosingRemovesOnlyTheTopmost) {
    Boot();
    ui().ShowPopup(Model("Shown"), false);
    ui().ShowPopup(Model("Forced"), true);
    ui().ShowPopup(Model("Waiting"), false);
    EXPECT_EQ(TopPopup(), "Forced");
    EXPECT_EQ(ui().shownPopupCount(), 2u);

    // Just a press with no time passing, unlike CloseTopPopup, which also sees the popup off. That
    // leaves room for the second press while the first is still being handled.
    PressClose();
    PressClose();  // a second press during the zoom-out closes nothing more
    runtime.RunFor(0.3);
    EXPECT_EQ(TopPopup(), "Shown");
    EXPECT_EQ(ui().shownPopupCount(), 1u);
    // "Shown" is still up beneath the forced popup, so "Waiting" has to stay back until that one
    // closes too.
    EXPECT_EQ(ui().waitingPopupCount(), 1u) << "pushed back while a popup is still shown";
    EXPECT_EQ(instantiated["Waiting"], 0);

    CloseTopPopup();
    EXPECT_EQ(TopPopup(), "Waiting");
}

TEST_F(ShellTest, APopupClosingLateTakesOnlyItselfNotOneShownDuringItsZoomOut) {
    Boot();
    ui().ShowPopup(Model("Closing"), false);
    runtime.RunFor(0.3);
    const Engine::WeakRef<GameTemplate::UI::PopupScreenController> closing = ui().topPopupScreen();
    PressClose();
    runtime.Frame();
    ui().ShowPopup(Model("New"), true);
    const Engine::WeakRef<GameTemplate::UI::PopupScreenController> added = ui().topPopupScreen();
    runtime.RunFor(0.5);
    EXPECT_FALSE(closing);
    ASSERT_TRUE(added) << "the newer popup stays";
    EXPECT_EQ(TopPopup(), "New");
    EXPECT_EQ(ui().shownPopupCount(), 1u);
    EXPECT_FLOAT_EQ(added->popup()->transform().localScale().x, 1.0f) << "and shows";

    // Below a newer one, too.
    ui().ShowPopup(Model("Above"), true);
    runtime.RunFor(0.3);
    added->popup()->gameObject().GetComponent<GameTemplate::UI::Popups::PopupCloseButton>()->CloseButtonPressed();
    runtime.RunFor(0.5);
    EXPECT_FALSE(added);
    EXPECT_EQ(TopPopup(), "Above");
    EXPECT_EQ(ui().shownPopupCount(), 1u);
}

TEST_F(ShellTest, APopupThatCannotBeBuiltLeavesNoPopupScreenBehind) {
    Boot();
    class BrokenModel final : public GameTemplate::UI::Popups::PopupModel {
    public:
        BrokenModel() : PopupModel(nullptr) {}
        GameTemplate::UI::Popups::Popup& Instantiate() override { throw std::runtime_error("no such style"); }
    };
    EXPECT_THROW(ui().ShowPopup(std::make_unique<BrokenModel>(), true), std::runtime_error);
    runtime.Frame();
    EXPECT_EQ(ui().shownPopupCount(), 0u);
    EXPECT_TRUE(Engine::FindObjectsOfType<GameTemplate::UI::PopupScreenController>().empty());
}

TEST_F(ShellTest, NavigationDropsShownAndWaitingPopupsWithoutShowingAny) {
    Boot();
    ui().ShowPopup(Model("Shown"), false);
    ui().ShowPopup(Model("A"), false);
    ui().ShowPopup(Model("B"), false);
    const Engine::WeakRef<GameTemplate::UI::PopupScreenController> shown = ui().topPopupScreen();
    states().NavigateToApplicationState(ApplicationState::MainMenu);
    Settle();
    EXPECT_EQ(ui().shownPopupCount(), 0u);
    EXPECT_EQ(ui().waitingPopupCount(), 0u);
    // Removing the shown popup normally brings up a waiting one; during navigation neither A nor B
    // may be created, even briefly.
    EXPECT_EQ(instantiated["A"] + instantiated["B"], 0);
    EXPECT_FALSE(shown);
}

TEST_F(ShellTest, PopupZoomsInAndOutInThirdsAndHalvesOfItsDuration) {
    Boot();
    bool shownCalled = false;
    ui().ShowPopup(Model("P", [&] { shownCalled = true; }), false);
    ui().ShowPopup(Model("Next"), false);
    const Engine::WeakRef<GameTemplate::UI::PopupScreenController> screen = ui().topPopupScreen();
    Engine::Transform& popup = screen->popup()->transform();
    const Engine::UI::Image& dimming = *screen->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(popup.localScale().x, 0.0f);

    // The scale at the end of each 0.1 s third of the 0.3 s zoom: past full size, slightly below
    // it, then exact. Dimming rises evenly beside it, 0.2, 0.4 and 0.6.
    const float zoomIn[] = {1.1f, 0.95f, 1.0f};
    for (int step = 0; step < 3; ++step) {
        EXPECT_FALSE(shownCalled) << "step " << step;
        runtime.Frame();
        EXPECT_NEAR(popup.localScale().x, zoomIn[step], 1e-5f) << "after " << (step + 1) * 0.1 << " s";
        EXPECT_NEAR(dimming.color().a, 0.2f * static_cast<float>(step + 1), 1e-5f) << "fades in over 0.3 s";
    }
    EXPECT_TRUE(shownCalled) << "after the last step";

    // The zoom-out has two halves of 0.15 s, which 0.1 s frames would step over. With 0.05 s,
    // three frames end exactly on the 1.1 peak, five leave the popup still visible, and the sixth
    // finishes it.
    runtime.clock().frameStep(0.05);
    PressClose();
    runtime.RunFor(0.15);
    EXPECT_NEAR(popup.localScale().x, 1.1f, 1e-5f);
    runtime.RunFor(0.1);
    EXPECT_GT(popup.localScale().x, 0.0f);
    EXPECT_TRUE(screen);
    EXPECT_EQ(TopPopup(), "P") << "destroyed only after the zoom-out";
    runtime.Frame();
    EXPECT_FALSE(screen);
    EXPECT_EQ(TopPopup(), "Next") << "the waiting popup comes up then";
}

TEST_F(ShellTest, PopupAnimationsPlayWhileTheGameIsPaused) {
    Boot();
    // With the game's time scale at zero, an animation on scaled time would stand still and the
    // shown callback would not be called.
    Engine::Time::timeScale(0.0f);
    bool shownCalled = false;
    ui().ShowPopup(Model("P", [&] { shownCalled = true; }), false);
    runtime.RunFor(0.3);
    EXPECT_TRUE(shownCalled);
    CloseTopPopup();
    EXPECT_EQ(ui().shownPopupCount(), 0u);
}

TEST_F(ShellTest, SimpleInfoPopupWithoutButtonTextHasNoButtonAndNoFooter) {
    Boot();
    const auto& templates = application().ApplicationSettings().UIScreensSettings();
    // Builds the model directly because the empty button text is what is being tested; the
    // callback is null as there is no button to call it.
    ui().ShowPopup(std::make_unique<GameTemplate::UI::Popups::PopupModelSimpleInfo>(templates.SimpleInfoPopup(),
                                                                                    "Title", "Message", "", nullptr),
                   false);
    Engine::GameObject& popup = ui().topPopupScreen()->popup()->gameObject();
    std::vector<std::string> activeTexts;
    for (auto* text : popup.GetComponentsInChildren<Engine::UI::Text>()) activeTexts.push_back(text->text());
    // A button left visible would add its own text here, so the exact list also shows that it is
    // gone.
    EXPECT_EQ(activeTexts, (std::vector<std::string>{"Title", "X", "Message"}));
    for (const Engine::Transform* part : popup.transform().children()) {
        if (part->gameObject().name() == "Footer") {
            EXPECT_FALSE(part->gameObject().activeSelf());
        }
    }
}

}  // namespace
