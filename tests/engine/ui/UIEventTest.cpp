/*
 * Covers two ways in which interface code is notified. The first test changes an event's listener
 * list from inside a delivery and checks who is called now and who only next time. The second
 * stacks two canvas groups above a control and checks both the combined state seen from the
 * control and the number of notifications sent down to it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEvent.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::UI::UIEvent;

struct Counter {
    void Hit(int value) { total += value; }
    int total = 0;
};

TEST(UIEventTest, MemberListenersHaveIdentityAndListenersMayChangeTheListDuringInvoke) {
    Engine::ScopedLogCapture log;
    UIEvent<int> event;
    Counter counter;
    event.AddListener<&Counter::Hit>(counter);
    event.AddListener<&Counter::Hit>(counter);  // the same listener once
    std::vector<std::string> calls;
    // Declared before the listener so that the lambda can capture it by reference. When the lambda
    // runs it finds the handle assigned below; a captured copy would still be 0.
    UIEvent<int>::Handle self = 0;
    self = event.AddListener([&](int) {
        calls.push_back("once");
        event.RemoveListener(self);
        // A listener added during a delivery waits for the next one, so "added" is missing from
        // the first list of calls and comes last in the second.
        event.AddListener([&](int) { calls.push_back("added"); });
    });
    // The exception must stay inside Invoke: it becomes one log line, and the listener after it
    // still runs.
    event.AddListener([](int) { throw std::runtime_error("listener failed"); });
    event.AddListener([&](int) { calls.push_back("after the failure"); });

    event.Invoke(2);
    // The total is 2 and not 4 because the second registration of the same member on the same
    // object was dropped.
    EXPECT_EQ(counter.total, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "after the failure"}));
    EXPECT_EQ(log.Lines().size(), 1u);

    calls.clear();
    event.RemoveListener<&Counter::Hit>(counter);
    event.Invoke(2);
    EXPECT_EQ(counter.total, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"after the failure", "added"}));
    // Left are the throwing listener, the one after it and the one added during the first
    // delivery.
    EXPECT_EQ(event.listenerCount(), 3u);
}

class GroupListener : public Engine::Component, public Engine::UI::ICanvasGroupListener {
public:
    void OnCanvasGroupChanged() override { ++count; }
    int count = 0;
};

class CanvasGroupTest : public UiTesting::UiTest {};

TEST_F(CanvasGroupTest, GroupsCombineDownTheHierarchyAndTellTheControlsBelow) {
    Engine::GameObject& outer = MakeRect("outer", MakeCanvas(), {0, 0}, {10, 10});
    auto& outerGroup = outer.AddComponent<Engine::UI::CanvasGroup>();
    Engine::GameObject& inner = MakeRect("inner", outer, {0, 0}, {10, 10});
    auto& innerGroup = inner.AddComponent<Engine::UI::CanvasGroup>();
    Engine::GameObject& control = MakeRect("control", inner, {0, 0}, {10, 10});
    auto& listener = control.AddComponent<GroupListener>();

    outerGroup.alpha(0.5f);
    innerGroup.alpha(0.5f);
    outerGroup.interactable(false);
    outerGroup.interactable(false);  // unchanged: no notification
    // Two alpha changes and one real change of interactable make three. The alphas multiply down
    // the tree: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(listener.count, 3);
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::AlphaFor(control), 0.25f);
    EXPECT_FALSE(Engine::UI::CanvasGroup::IsInteractable(control));

    // The inner group now cuts off everything above it, so only its own alpha of 0.5 counts and
    // the outer group's block no longer reaches the control.
    innerGroup.ignoreParentGroups(true);
    EXPECT_EQ(listener.count, 4);
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::AlphaFor(control), 0.5f);
    EXPECT_TRUE(Engine::UI::CanvasGroup::IsInteractable(control));

    // A disabled group drops out entirely, including its order to ignore the parents, so the outer
    // group blocks the control again.
    innerGroup.enabled(false);
    EXPECT_EQ(listener.count, 5);
    EXPECT_FALSE(Engine::UI::CanvasGroup::IsInteractable(control));
}

}  // namespace
