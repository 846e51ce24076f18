/*
 * Checks that a group registers and unregisters its listeners on an event bus as one unit. Each
 * test fills a group, sends pings through the bus and compares the recorders' log, whose entries
 * read "name:number". Since a recorder writes in the order the bus calls it, the expected lists
 * also fix the call order.
 */
#include "events/EventListenerGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "events/EventBus.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace QModules::EventsManager;

class EventListenerGroupTest : public ::testing::Test {
protected:
    // The log since the last call.
    std::vector<std::string> SendPing(int number, std::string_view name = {}) {
        // An empty name stands for a plain send, so a test can't use SendPing to send under an
        // empty name.
        if (name.empty()) {
            bus.Send(MakeEvent<Ping>(number));
        } else {
            bus.SendWithName(MakeEvent<Ping>(number), name);
        }
        // Hands over the log and leaves it empty, so each expectation sees only its own send.
        return std::exchange(log, {});
    }

    EventBus bus;
    std::vector<std::string> log;
    // Both recorders are given log when they are constructed, so it has to be declared before
    // them.
    Recorder object{"object", log};
    Recorder callbackTarget{"callback", log};
};

TEST_F(EventListenerGroupTest, SwitchesItsRegistrationsTogether) {
    EventListenerGroup group(bus);
    group.Add(Bind<&Recorder::OnPingByCallback>(&callbackTarget));
    // Adding an equal entry twice still gives one call for each send.
    group.Add(Bind<&Recorder::OnPingByCallback>(&callbackTarget));
    group.AddToName(&object, "A");
    EXPECT_THAT(SendPing(1, "A"), ElementsAre("callback:1", "object:1"));

    group.StopListening();
    EXPECT_FALSE(group.IsListening());
    EXPECT_THAT(SendPing(2, "A"), IsEmpty());

    group.StartListening();
    group.StartListening();
    // Re-registered in group order, each into the most recently freed bus slot.
    EXPECT_THAT(SendPing(3, "A"), ElementsAre("object:3", "callback:3"));

    // Dispose is final: unlike StopListening, it can't be undone by StartListening.
    group.Dispose();
    EXPECT_THAT(SendPing(4, "A"), IsEmpty());
    group.StartListening();
    EXPECT_THAT(SendPing(5, "A"), IsEmpty());
}

// An entry matches only if target, name and kind all agree. Each of the first three removals
// differs in one of these, so both listeners are still called afterwards.
TEST_F(EventListenerGroupTest, RemovesOnlyTheEqualEntry) {
    EventListenerGroup group(bus);
    group.Add(&object);
    group.AddToName(Bind<&Recorder::OnPingByCallback>(&callbackTarget), "A");

    group.Remove(Bind<&Recorder::OnPingByCallback>(&object));                  // never added
    group.RemoveFromName(Bind<&Recorder::OnPingByCallback>(&callbackTarget), "B");  // other name
    group.Remove(Bind<&Recorder::OnPingByCallback>(&callbackTarget));          // unnamed kind
    EXPECT_THAT(SendPing(1, "A"), ElementsAre("object:1", "callback:1"));

    group.RemoveFromName(Bind<&Recorder::OnPingByCallback>(&callbackTarget), "A");
    group.Remove(&object);
    EXPECT_THAT(SendPing(2, "A"), IsEmpty());
}

// With false the group only collects entries, and the bus learns of them at StartListening.
TEST_F(EventListenerGroupTest, AGroupCreatedIdleRegistersOnStart) {
    {
        EventListenerGroup group(bus, false);
        group.Add(&object);
        EXPECT_THAT(SendPing(1), IsEmpty());
        group.StartListening();
        EXPECT_THAT(SendPing(2), ElementsAre("object:2"));
    }
    EXPECT_THAT(SendPing(3), IsEmpty());  // destroyed groups dispose of themselves
}

TEST_F(EventListenerGroupTest, LeavesValidationToTheBus) {
    const Engine::ScopedLogCapture capture;
    EventListenerGroup group(bus);
    group.AddToName(&object, " ");
    // The event type is spelled out because nullptr gives nothing to deduce it from.
    group.Add<Ping>(nullptr);

    // The group passes bad arguments on instead of throwing, and the bus logs one warning for
    // each, in call order.
    EXPECT_THAT(capture.Messages(Engine::LogLevel::Warning),
                ElementsAre("<color=#367FFE>[Events Manager] </color>The event name can't be null or empty",
                            "<color=#367FFE>[Events Manager] </color>The listener can't be null"));
}

}  // namespace
}  // namespace QModulesTests::Events
