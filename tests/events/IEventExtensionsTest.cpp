/*
 * Checks the names of events: the default name taken from the type, a name set on one instance,
 * and the metadata name that joins the two. SetName affects a single event object, GetName falls
 * back to the default name when none is set, and RemoveName restores that fallback.
 */
#include "events/IEventExtensions.h"

#include <gtest/gtest.h>

#include "events/EventPtr.h"
#include "events/ValueEvent.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using namespace QModules::EventsManager;

TEST(IEventExtensionsTest, NamesBelongToTheInstance) {
    const EventPtr<Ping> named = MakeEvent<Ping>();
    const EventPtr<Ping> other = MakeEvent<Ping>();

    EXPECT_EQ(IEventExtensions::GetDefaultName(*named), "QModulesTests.Events.Ping");
    EXPECT_EQ(IEventExtensions::GetName(*named), "QModulesTests.Events.Ping");
    IEventExtensions::SetName(*named, "first");
    // Setting a name again replaces the earlier one.
    IEventExtensions::SetName(*named, "second");
    EXPECT_EQ(IEventExtensions::GetName(*named), "second");
    EXPECT_EQ(IEventExtensions::GetName(*other), "QModulesTests.Events.Ping");

    IEventExtensions::RemoveName(*named);
    // No name was ever set on this event, and removing it must still be accepted.
    IEventExtensions::RemoveName(*other);
    EXPECT_EQ(IEventExtensions::GetName(*named), "QModulesTests.Events.Ping");
}

// The name belongs to the object and not to its value, so copying an event does not carry it over.
TEST(IEventExtensionsTest, ACopyIsANewInstanceWithoutTheName) {
    Ping original(1);
    IEventExtensions::SetName(original, "x");
    const Ping copy = original;

    EXPECT_EQ(IEventExtensions::GetName(copy), "QModulesTests.Events.Ping");
    IEventExtensions::RemoveName(original);
}

// The two parts are joined by one space, and a blank own name adds nothing, not even the space.
TEST(IEventExtensionsTest, MetaDataNameIsTheQualifiedTypeNameAndTheOwnName) {
    const EventPtr<LoudPing> event = MakeEvent<LoudPing>();
    EXPECT_EQ(IEventExtensions::GetMetaDataName(*event), "QModulesTests.Events.LoudPing");
    IEventExtensions::SetName(*event, "x");
    EXPECT_EQ(IEventExtensions::GetMetaDataName(*event), "QModulesTests.Events.LoudPing x");
    // A name equal to the default one counts as no name.
    IEventExtensions::SetName(*event, "QModulesTests.Events.LoudPing");
    EXPECT_EQ(IEventExtensions::GetMetaDataName(*event), "QModulesTests.Events.LoudPing");
    IEventExtensions::RemoveName(*event);

    EXPECT_EQ(IEventExtensions::GetMetaDataName("A", ""), "A");
    EXPECT_EQ(IEventExtensions::GetMetaDataName("A", " \t\r\n"), "A");
    // The own name is not trimmed: "A", the joining space and " x " give two spaces before the x
    // and one after it.
    EXPECT_EQ(IEventExtensions::GetMetaDataName("A", " x "), "A  x ");
}

// Namespaces are separated by dots instead of colons, and template arguments stay in angle
// brackets. The last check needs no instance, as it asks the interface's static type.
TEST(IEventExtensionsTest, DefaultNamesAreQualifiedWithDots) {
    EXPECT_EQ(IEventExtensions::GetDefaultName(*MakeEvent<Event>()), "QModules.EventsManager.Event");
    EXPECT_EQ(IEventExtensions::GetDefaultName(*MakeEvent<ValueEvent<int>>()),
              "QModules.EventsManager.ValueEvent<int>");
    EXPECT_EQ(IEvent::StaticEventType().QualifiedName(), "QModules.EventsManager.IEvent");
}

}  // namespace
}  // namespace QModulesTests::Events
