#include <gtest/gtest.h>

#include <map>
#include <string>

#include "buttons/FocusIndicator.h"
#include "buttons/FocusScope.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using Engine::GameObject;
using Engine::Input::Key;
using QModules::Buttons::FocusIndicator;
using QModules::Buttons::FocusScope;
using QModules::Buttons::QButtonUI;

class FocusScopeTest : public ButtonsTesting::ButtonsTest {
protected:
    // Asks for the input system up front, before a screen or button exists. The returned reference
    // is not needed here.
    FocusScopeTest() { (void)runtime.System<Engine::Input::InputSystem>(); }

    // A screen object holding a scope, filling the canvas.
    GameObject& Screen(const std::string& name, FocusScope::Settings settings = {}) {
        GameObject& screen = scene().CreateGameObject(name, &canvas.transform());
        auto& rect = screen.AddComponent<Engine::UI::RectTransform>();
        rect.anchorMin({0, 0});
        rect.anchorMax({1, 1});
        screen.AddComponent<FocusScope>(settings);
        return screen;
    }

    // A button on `screen` that counts its taps and shows its focus frame.
    QButtonUI& Button(GameObject& screen, const std::string& name, Engine::Vector2 position) {
        // The frame is a child of the button and is handed to the indicator, which shows and hides
        // it. The tap listener keeps its own copy of the name, since it runs long after this call.
        GameObject& object = MakeButtonObject(name, position, {}, {}, &screen);
        GameObject& frame = scene().CreateGameObject(name + " frame", &object.transform());
        object.AddComponent<FocusIndicator>(frame);
        frames[name] = &frame;
        auto& button = *object.GetComponent<QButtonUI>();
        button.OnTap().AddListener([this, name] { journal.push_back(name + " tapped"); });
        return button;
    }

    // Holds the key for one frame and leaves it up for another, so two calls in a row are two
    // separate presses. The parameter type is written in full because inside the class the plain
    // name finds this method.
    void Key(Engine::Input::Key key) {
        auto& input = runtime.System<Engine::Input::InputSystem>();
        input.SetKey(key, true);
        Frames(1);
        input.SetKey(key, false);
        Frames(1);
    }

    // The buttons whose focus frame shows.
    [[nodiscard]] std::string Shown() const {
        // The map sorts by name, so the result does not depend on the order of creation. Two
        // frames showing at once would give "a b" and fail a comparison with a single name.
        std::string shown;
        for (const auto& [name, frame] : frames) {
            if (frame->activeSelf()) shown += shown.empty() ? name : " " + name;
        }
        return shown;
    }

    // Keyed by button name across all screens, so names must differ within a test; a repeated one
    // would replace the earlier frame.
    std::map<std::string, GameObject*> frames;
};

TEST_F(FocusScopeTest, TabWalksTheButtonsInReadingOrderAndReturnPressesTheFocusedOne) {
    GameObject& screen = Screen("menu");
    Button(screen, "c", {0, 0});
    Button(screen, "b", {300, 420});
    Button(screen, "a", {0, 400});  // the same row as b, a little lower
    Frames(1);
    EXPECT_EQ(Shown(), "a") << "the first button shows its focus from the start";

    Key(Key::Tab);
    EXPECT_EQ(Shown(), "b");
    Key(Key::Tab);
    EXPECT_EQ(Shown(), "c");
    Key(Key::Tab);
    EXPECT_EQ(Shown(), "a") << "the walk wraps around";
    Key(Key::Down);
    EXPECT_EQ(Shown(), "c");

    auto& input = runtime.System<Engine::Input::InputSystem>();
    input.SetKey(Key::Return, true);
    Frames(1);
    EXPECT_EQ(FocusScope::Active()->focused()->state(), QModules::Buttons::EQButtonState::PRESSED);
    EXPECT_TRUE(journal.empty()) << "a tap comes with the key's release";
    input.SetKey(Key::Return, false);
    Frames(1);
    EXPECT_EQ(journal, (ButtonsTesting::Journal{"c tapped"}));
    Key(Key::Space);
    EXPECT_EQ(journal, (ButtonsTesting::Journal{"c tapped", "c tapped"}));
}

TEST_F(FocusScopeTest, ArrowsGoToTheNearestButtonThatWayAndStopAtTheLast) {
    // A question's layout: the close button at the top, above the right
    // answer; a link above a row of two answers.
    GameObject& popup = Screen("popup");
    Button(popup, "close", {420, 800});
    Button(popup, "link", {200, 400});
    QButtonUI& yes = Button(popup, "yes", {0, 0});
    Button(popup, "no", {400, 20});
    popup.GetComponent<FocusScope>()->firstFocus(&yes);
    Frames(1);
    ASSERT_EQ(Shown(), "yes");

    const struct {
        Engine::Input::Key key;
        const char* focused;
    } steps[] = {
        {Key::Down, "yes"},   // nothing below: no wrap into the close button
        {Key::Left, "yes"},   // nothing to the left
        {Key::Right, "no"},   // the row's other answer, though a little higher
        {Key::Right, "no"},   // the row ends; the close button above is not to its right
        {Key::Up, "link"},    // nearer than the close button
        {Key::Up, "close"},   // the only one above
        {Key::S, "no"},       // WASD as the arrows; straight below beats nearer but aside
        {Key::W, "link"},
        {Key::A, "yes"},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(Shown(), step.focused) << "after the step to " << step.focused;
    }
}

TEST_F(FocusScopeTest, WhereTheArrowsSteerOnlyTabShowsTheFocusAndOnlyAShownFocusPresses) {
    GameObject& screen = Screen("round", {.arrowsMove = false, .focusAtStart = false});
    Button(screen, "menu", {0, 400});
    Button(screen, "rotate", {300, 400});
    Frames(1);
    // With no focus showing, Space must not press and Right must not move or reveal anything.
    Key(Key::Space);
    Key(Key::Right);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(journal.empty());

    Key(Key::Tab);
    EXPECT_EQ(Shown(), "menu") << "the first Tab shows the focus where it starts";
    Key(Key::Tab);
    Key(Key::Return);
    EXPECT_EQ(journal, (ButtonsTesting::Journal{"rotate tapped"}));

    auto& input = runtime.System<Engine::Input::InputSystem>();
    // The y is subtracted from the screen height, which puts the pointer 50 units inside "rotate"
    // at {300, 400}.
    input.PushPointer({0, Engine::Input::PointerPhase::Down, {350, ButtonsTesting::kScreenHeight - 450}});
    Frames(1);
    EXPECT_EQ(Shown(), "") << "a pointer's press hides the focus";
    input.PushPointer({0, Engine::Input::PointerPhase::Up, {350, ButtonsTesting::kScreenHeight - 450}});
    Frames(1);
    Key(Key::Tab);
    EXPECT_EQ(Shown(), "rotate") << "and the next key brings it back where it was";
}

TEST_F(FocusScopeTest, TheScopeEnabledLastTakesTheKeysAndGivesThemBackWhenItGoes) {
    GameObject& menu = Screen("menu");
    Button(menu, "play", {0, 400});
    QButtonUI& off = Button(menu, "off", {0, 200});
    // Leaves "play" as the one button that can take the focus, so Tab comes round to it again.
    off.enabled(false);
    Frames(1);
    Key(Key::Tab);
    EXPECT_EQ(Shown(), "play") << "a button that cannot be pressed is passed over";

    GameObject& popup = Screen("popup");
    Button(popup, "yes", {0, 800});
    Frames(1);
    Key(Key::Return);
    EXPECT_EQ(journal, (ButtonsTesting::Journal{"yes tapped"}));

    // Hiding the popup hands the keys back to the menu, whose focus is still on "play", so Return
    // works without another Tab.
    popup.SetActive(false);
    Key(Key::Return);
    EXPECT_EQ(journal, (ButtonsTesting::Journal{"yes tapped", "play tapped"}));
}

}  // namespace
