/*
 * Shows that a graphic with no geometry still receives pointer presses inside its rectangle. The
 * target and a press counter share one object, and simulated down and up events go through the
 * event system, so the counter rises only if the raycast hits the target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "safearea/RaycastTarget.h"
#include "tests/safearea/SafeAreaFixture.h"

namespace {

using QModules::UIGoodies::RaycastTarget;

class PressCounter : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    // Counts presses that were really delivered; the event data is not needed.
    void OnPointerDown(Engine::UI::PointerEventData&) override { ++presses; }
    int presses = 0;
};

class RaycastTargetTest : public SafeAreaTesting::SafeAreaTest {};

TEST_F(RaycastTargetTest, DrawsNothingYetCatchesThePointerOnItsRectangle) {
    auto& events = scene().CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject& object = scene().CreateGameObject("hit area", &canvasObject.transform());
    auto& rect = object.AddComponent<Engine::UI::RectTransform>();
    rect.anchorMin({0, 0});
    rect.anchorMax({0, 0});
    rect.pivot({0, 0});
    rect.sizeDelta({100, 100});  // 300 x 300 pixels at the bottom left
    auto& target = object.AddComponent<RaycastTarget>();
    auto& counter = object.AddComponent<PressCounter>();
    EXPECT_TRUE(target.raycastTarget());

    // Colour and size changes ask for no rebuild, and a forced one fills nothing.
    target.color(Engine::Color::red());
    rect.sizeDelta({100, 101});
    runtime.Frame();
    EXPECT_EQ(target.mesh().currentVertCount(), 0);
    // Rebuilding by hand rules out that the mesh was empty merely because no rebuild had been
    // asked for.
    target.Rebuild();
    EXPECT_EQ(target.mesh().currentVertCount(), 0);
    EXPECT_EQ(target.mesh().currentIndexCount(), 0);

    const auto press = [&events](float x, float yUp) {
        // Pointer events measure y from the top of the screen, while the rectangle is described
        // from the bottom, so the height is flipped here.
        const float yDown = static_cast<float>(Engine::Render::Screen::height()) - yUp;
        events.ProcessPointerEvent({0, Engine::Input::PointerPhase::Down, {x, yDown}});
        // Releasing pointer 0 lets the following press start as a new one.
        events.ProcessPointerEvent({0, Engine::Input::PointerPhase::Up, {x, yDown}});
    };
    press(150, 150);
    EXPECT_EQ(counter.presses, 1);
    press(400, 150);  // beside it
    EXPECT_EQ(counter.presses, 1);
}

}  // namespace
