/*
 * Checks a bus that wraps another one and counts each accepted send in a database before passing
 * it on. The recorder listens through the wrapper and reads the count during delivery, which makes
 * the order of counting and delivering visible. Other tests look at what is written to storage, at
 * refused sends, at sends that go around the wrapper, and at asset versions that share one bus and
 * one database.
 */
#include "events/DatabasedEventBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "events/EventBus.h"
#include "events/EventDatabase.h"
#include "events/IEventExtensions.h"
#include "events/ScriptableDatabasedEventBus.h"
#include "tests/events/EventDatabaseFixture.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace QModules::EventsManager;

// Notes, for every Ping it hears, the metadata name the event has while it
// is delivered and how often the bus had counted that name by then.
struct MetaDataNameRecorder {
    explicit MetaDataNameRecorder(IDatabasedEventBus& bus) : bus(&bus) {}

    void OnPing(Ping& event) {
        // The count is read inside the delivery on purpose: after Send has returned, it could no
        // longer tell whether the event was counted before or after the listeners ran.
        const std::string name = IEventExtensions::GetMetaDataName(event);
        heard.push_back(name + " #" + std::to_string(bus->database().GetMetaData(name).registerCount()));
    }

    IDatabasedEventBus* bus;
    std::vector<std::string> heard;
};

class DatabasedEventBusTest : public EventDatabaseFixture {
protected:
    // The order of these members matters. The wrapper is built from the database and the bus, and
    // the recorder from the wrapper, so each must exist before the next and is destroyed after it.
    EventBus bus;
    EventDatabase database{TestId()};
    DatabasedEventBus databased{database, bus};
    MetaDataNameRecorder recorder{databased};
};

TEST_F(DatabasedEventBusTest, CountsEachSendUnderItsMetaDataNameBeforeDeliveringIt) {
    databased.AddListener(Bind<&MetaDataNameRecorder::OnPing>(&recorder));
    databased.Send(MakeEvent<Ping>(1));
    databased.Send(MakeEvent<Ping>(2));
    // Moves the test clock between the sends, so the two saved entries differ by 5 in their last
    // registration.
    now += EventTicks{5};
    databased.SendWithName(MakeEvent<Ping>(3), "x");

    EXPECT_THAT(recorder.heard, ElementsAre("QModulesTests.Events.Ping #1", "QModulesTests.Events.Ping #2",
                                            "QModulesTests.Events.Ping x #1"));
    EXPECT_THAT(database.GetAllRegisteredEvents(),
                ElementsAre("QModulesTests.Events.Ping", "QModulesTests.Events.Ping x"));
    EXPECT_EQ(databased.GetMetaData<Ping>().registerCount(), 2);
    EXPECT_EQ(databased.GetMetaData<Ping>("x").registerCount(), 1);
    // A blank name leads to the entry for unnamed sends. Comparing addresses shows that it is the
    // same entry and not an equal copy.
    EXPECT_EQ(&databased.GetMetaData<Ping>(" "), &databased.GetMetaData<Ping>());
    // Saved to disk after every send.
    EXPECT_EQ(OnDisk(KeyOf(TestId())),
              R"({"m_serializedMetaData":[)"
              R"({"m_name":"QModulesTests.Events.Ping","m_registerCount":2,"m_lastRegister":5250082658427387904},)"
              R"({"m_name":"QModulesTests.Events.Ping x","m_registerCount":1,"m_lastRegister":5250082658427387909}]})");

    // A reset touches only the entry of that name; the unnamed count stays at 2.
    databased.ResetMetaData<Ping>("x");
    EXPECT_EQ(databased.GetMetaData<Ping>("x").registerCount(), 0);
    EXPECT_EQ(databased.GetMetaData<Ping>().registerCount(), 2);
    // The cast brings both sides to the interface type. The wrapper must hand back the very
    // database it was given.
    EXPECT_EQ(&databased.database(), static_cast<IEventDatabase*>(&database));
}

TEST_F(DatabasedEventBusTest, RefusedSendsAreNotCountedAndAreReportedOnceByTheWrappedBus) {
    databased.AddListener(Bind<&MetaDataNameRecorder::OnPing>(&recorder));
    databased.Send(nullptr);
    databased.SendWithName(MakeEvent<Ping>(), " ");
    // With a usable name and no event, the complaint is about the event.
    databased.SendWithName(nullptr, "x");

    EXPECT_THAT(recorder.heard, IsEmpty());
    EXPECT_THAT(database.GetAllRegisteredEvents(), IsEmpty());
    // A refused send must not even write an empty database to storage.
    EXPECT_FALSE(store().HasKey(KeyOf(TestId())));
    const std::string null = WithHeader("Can't send null events");
    const std::string blank = WithHeader("The event name can't be null or empty");
    // One warning for each of the three refused sends; if the wrapper complained as well as the
    // inner bus, there would be more.
    EXPECT_THAT(log.Messages(Engine::LogLevel::Warning), ElementsAre(null, blank, null));
}

TEST_F(DatabasedEventBusTest, ListenersAreRegisteredOnTheWrappedBus) {
    databased.AddListenerToName(Bind<&MetaDataNameRecorder::OnPing>(&recorder), "x");
    // Sending on the inner bus reaches the listener because the wrapper keeps no listeners of its
    // own.
    bus.SendWithName(MakeEvent<Ping>(), "x");
    // The callback is bound anew here, and being equal to the registered one is enough to remove
    // it. The next send is heard by nobody.
    databased.RemoveListenerFromName(Bind<&MetaDataNameRecorder::OnPing>(&recorder), "x");
    bus.SendWithName(MakeEvent<Ping>(), "x");

    // Heard once, and not counted: the send bypassed the databased bus.
    EXPECT_THAT(recorder.heard, ElementsAre("QModulesTests.Events.Ping x #0"));
}

TEST_F(DatabasedEventBusTest, AssetsShareAPrivateBusAndADatabaseByReference) {
    ScriptableEventBus busAsset;
    ScriptableEventDatabase databaseAsset(TestId());
    // Two separate wrappers built over the same two assets: what one sends, a listener added
    // through the other must hear, and the count it reads must already include that send.
    ScriptableDatabasedEventBus listening(databaseAsset, busAsset);
    ScriptableDatabasedEventBus sending(databaseAsset, busAsset);
    MetaDataNameRecorder assetRecorder(listening);
    listening.AddListener(Bind<&MetaDataNameRecorder::OnPing>(&assetRecorder));

    sending.SendWithName(MakeEvent<Ping>(), "x");
    // Neither the process-wide bus nor the fixture's bus is the asset's bus, so these two events
    // must stay unheard.
    EventBus::singleton().Send(MakeEvent<Ping>());
    bus.Send(MakeEvent<Ping>());

    EXPECT_THAT(assetRecorder.heard, ElementsAre("QModulesTests.Events.Ping x #1"));
    EXPECT_EQ(listening.database().id(), TestId());
    // The asset's database is the process's database of that id.
    EXPECT_EQ(database.GetMetaData("QModulesTests.Events.Ping x").registerCount(), 1);
    // The callback points at the local recorder, so it is taken off the bus while that object
    // still exists.
    listening.RemoveListener(Bind<&MetaDataNameRecorder::OnPing>(&assetRecorder));
}

TEST_F(DatabasedEventBusTest, ADatabaseAssetChecksItsIdOnFirstUse) {
    // Construction accepts the blank id without complaint; the exception comes only when id() is
    // read.
    const ScriptableEventDatabase blank(" ");
    EXPECT_THAT([&] { (void)blank.id(); }, ThrowsMessage<std::invalid_argument>(StrEq("Please, pass in a valid id")));
}

}  // namespace
}  // namespace QModulesTests::Events
