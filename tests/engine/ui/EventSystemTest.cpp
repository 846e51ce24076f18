/*
 * Checks which object gets which pointer event, and in what order. Recording components append a
 * line to a journal shared by the whole test, so events of different objects and handler kinds can
 * be compared as one sequence. Input mostly goes straight into the event system, while one test
 * queues it in the input system and lets a frame deliver it. The expected journals therefore fix
 * the order of delivery as well as the receivers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::GameObject;
using Engine::Input::PointerPhase;
using Engine::UI::PointerEventData;
using Journal = std::vector<std::string>;

// Notes every pointer event as "<object> <event>".
class PointerRecorder : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerClickHandler,
                        public Engine::UI::IPointerEnterHandler,
                        public Engine::UI::IPointerExitHandler {
public:
    // Holds the journal by reference, so recorders on different objects write into the same list
    // in the order they are called.
    explicit PointerRecorder(Journal& journal) : m_journal(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& data) override { Note("click " + std::to_string(data.clickCount)); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const std::string& what) { m_journal.push_back(gameObject().name() + " " + what); }
    Journal& m_journal;
};

// Notes the three drag events. It brings no graphic of its own, so an object with only this
// component is not hit directly and gets its drags by way of a child that is.
class DragRecorder : public Engine::Component,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler {
public:
    explicit DragRecorder(Journal& journal) : m_journal(journal) {}
    void OnBeginDrag(PointerEventData&) override { m_journal.push_back(gameObject().name() + " begin drag"); }
    void OnDrag(PointerEventData& data) override {
        // The delta is the distance from the pointer's previous position, cut to a whole number to
        // keep the text exact.
        m_journal.push_back(gameObject().name() + " drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { m_journal.push_back(gameObject().name() + " end drag"); }

private:
    Journal& m_journal;
};

class EventSystemTest : public UiTesting::UiTest {
protected:
    EventSystemTest()
        : canvas(MakeCanvas()),
          events(scene().CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>()) {}

    // A raycast target that records its pointer events.
    GameObject& Target(const std::string& name, GameObject& parent, Engine::Vector2 position, Engine::Vector2 size) {
        GameObject& object = MakeRect(name, parent, position, size);
        object.AddComponent<Engine::UI::Image>();
        object.AddComponent<PointerRecorder>(journal);
        return object;
    }

    // Positions in interface terms (y up); the event system gets them as
    // the input system reports them (y down).
    void Pointer(PointerPhase phase, float x, float y, std::int64_t id = 0) {
        events.ProcessPointerEvent({id, phase, {x, UiTesting::kScreenHeight - y}});
    }
    void Tap(float x, float y, std::int64_t id = 0) {
        Pointer(PointerPhase::Down, x, y, id);
        Pointer(PointerPhase::Up, x, y, id);
    }

    Journal journal;
    GameObject& canvas;
    Engine::UI::EventSystem& events;
};

TEST_F(EventSystemTest, TheTopmostTargetWinsAndAGroupThatLetsRaysThroughPassesTheClickOn) {
    GameObject& below = Target("below", canvas, {0, 0}, {100, 100});
    GameObject& above = Target("above", canvas, {50, 50}, {100, 100});
    // Both rectangles contain (75, 75), and the later sibling lies on top. The exit at the end
    // comes from the finger being lifted, since a finger that is up no longer hovers.
    Tap(75, 75);
    EXPECT_EQ(journal, (Journal{"above enter", "above down", "above up", "above click 1", "above exit"}));

    journal.clear();
    // The group is on the upper object alone, which stays visible and active but lets the ray
    // through to the one below.
    above.AddComponent<Engine::UI::CanvasGroup>().blocksRaycasts(false);
    Tap(75, 75);
    EXPECT_EQ(journal, (Journal{"below enter", "below down", "below up", "below click 1", "below exit"}));

    // Inactive objects catch nothing.
    journal.clear();
    below.SetActive(false);
    Tap(75, 75);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, CanvasSortingDecidesBetweenCanvases) {
    GameObject& front = MakeCanvas("front");
    front.GetComponent<Engine::UI::Canvas>()->sortingOrder(5);
    Target("in front", front, {0, 0}, {100, 100});
    GameObject& back = MakeCanvas("back");  // enabled later, but sorted lower
    Target("behind", back, {0, 0}, {100, 100});
    Tap(10, 10);
    // Entry 0 is the enter, so entry 1 names the object that took the press.
    EXPECT_EQ(journal.at(1), "in front down");
}

TEST_F(EventSystemTest, UpOnTheSameObjectClicksAndMovingOffExitsWithoutAClick) {
    Target("button", canvas, {0, 0}, {100, 100});
    Tap(10, 10);
    Tap(10, 10);  // quick second press on the same object
    // A tap writes five entries, with the click fourth. The clicks of the two taps are therefore
    // at 3 and 8, and the second carries a count of 2.
    EXPECT_EQ(journal.at(3), "button click 1");
    EXPECT_EQ(journal.at(8), "button click 2");

    journal.clear();
    Pointer(PointerPhase::Down, 10, 10);
    // Leaves the 100 wide button while pressed. The exit comes straight away, and the release
    // still goes to the button that was pressed, but without a click.
    Pointer(PointerPhase::Move, 300, 10);
    Pointer(PointerPhase::Up, 300, 10);
    EXPECT_EQ(journal, (Journal{"button enter", "button down", "button exit", "button up"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdBeginsDragsAndEndsAndTakesThePressFromTheControlBelow) {
    // The list has no image, so the press lands on the item. The drag then goes up to the list,
    // the nearest ancestor that handles it.
    GameObject& list = MakeRect("list", canvas, {0, 0}, {500, 500});
    list.AddComponent<DragRecorder>(journal);
    Target("item", list, {0, 0}, {100, 100});

    Pointer(PointerPhase::Down, 10, 10);
    Pointer(PointerPhase::Move, 15, 10);  // under the 10 pixel threshold
    Pointer(PointerPhase::Move, 30, 10);
    Pointer(PointerPhase::Move, 40, 10);
    Pointer(PointerPhase::Up, 40, 10);
    // The move to 15 is 5 pixels from the press and does nothing. At 30 the distance is 20, so the
    // list begins its drag and the item gets its up early, without a click. The first drag reports
    // 15, from 30 - 15, and not the full 20 since the press. The item is left last, because the
    // pointer stays over it throughout.
    EXPECT_EQ(journal, (Journal{"item enter", "item down", "list begin drag", "item up", "list drag 15", "list drag 10",
                                "list end drag", "item exit"}));
}

TEST_F(EventSystemTest, EachFingerIsRoutedOnItsOwn) {
    Target("left", canvas, {0, 0}, {100, 100});
    Target("right", canvas, {500, 0}, {100, 100});
    // The presses overlap in time, and the second finger is lifted first. Its click and exit must
    // not end the press the first finger still holds.
    Pointer(PointerPhase::Down, 10, 10, 0);
    Pointer(PointerPhase::Down, 510, 10, 1);
    Pointer(PointerPhase::Up, 510, 10, 1);
    Pointer(PointerPhase::Up, 10, 10, 0);
    EXPECT_EQ(journal, (Journal{"left enter", "left down", "right enter", "right down", "right up", "right click 1",
                                "right exit", "left up", "left click 1", "left exit"}));
}

// Switches the event system off from inside a delivery.
class Switcher : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    // Runs while the event system is still delivering the press, so switching off has to wait with
    // clearing the pointers until that delivery is over.
    void OnPointerDown(PointerEventData&) override { Engine::UI::EventSystem::current()->enabled(false); }
};

TEST_F(EventSystemTest, AHandlerMaySwitchTheEventSystemOffMidEvent) {
    GameObject& button = Target("button", canvas, {0, 0}, {100, 100});
    button.AddComponent<Switcher>();
    Pointer(PointerPhase::Down, 10, 10);
    EXPECT_EQ(events.pointerData(0), nullptr);  // every pointer forgotten once the event was done
    // A disabled event system is no longer the current one either.
    EXPECT_EQ(Engine::UI::EventSystem::current(), nullptr);
    events.enabled(true);
    // The press was forgotten, so this release has no object to go to: no up, click or exit joins
    // the journal.
    Pointer(PointerPhase::Up, 10, 10);
    EXPECT_EQ(journal, (Journal{"button enter", "button down"}));
}

TEST_F(EventSystemTest, EachFrameTakesTheInputSystemsPointerEvents) {
    Target("button", canvas, {0, 0}, {100, 100});
    auto& input = runtime.System<Engine::Input::InputSystem>();
    // Both events are queued before the frame and must be delivered in order within it. Positions
    // are flipped by hand, as the input system counts y from the top.
    input.PushPointer({-1, PointerPhase::Down, {10, UiTesting::kScreenHeight - 10}});
    input.PushPointer({-1, PointerPhase::Up, {10, UiTesting::kScreenHeight - 10}});
    runtime.Frame();
    // There is no exit here, unlike after a finger's tap: pointer -1 goes on hovering where it was
    // released.
    EXPECT_EQ(journal, (Journal{"button enter", "button down", "button up", "button click 1"}));
}

TEST_F(EventSystemTest, ACancelledPressGivesUpAndExitButNoClick) {
    Target("button", canvas, {0, 0}, {100, 100});
    Pointer(PointerPhase::Down, 10, 10, -1);
    // A cancel ends the hovering too, so even pointer -1 gets an exit, which a normal release
    // would not give it.
    Pointer(PointerPhase::Cancel, 10, 10, -1);
    EXPECT_EQ(journal, (Journal{"button enter", "button down", "button up", "button exit"}));
}

}  // namespace
