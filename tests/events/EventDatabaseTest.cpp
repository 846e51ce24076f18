/*
 * Checks how event records are counted, written as JSON to the settings store and read back. Most
 * tests construct an EventDatabaseInstance directly, so it loads whatever text the store holds at
 * that moment, while EventDatabase handles share one instance per id. Send times come from the
 * fixture's clock, which stands still until a test moves now. OnDisk reads the file through a
 * second store object, so it proves that Save reached the disk and not only the store in memory.
 */
#include "events/EventDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/EventDatabaseInstance.h"
#include "tests/events/EventDatabaseFixture.h"

namespace QModulesTests::Events {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace QModules::EventsManager;

using EventDatabaseTest = EventDatabaseFixture;

// Wraps records in the stored form, so Stored("") is an empty list, {"m_serializedMetaData":[]}.
// Tests compare it with the saved text as a whole string, so field order and spacing matter.
std::string Stored(std::string_view records) { return R"({"m_serializedMetaData":[)" + std::string(records) + "]}"; }

// A lookup alone makes a name known. B is looked up before A is registered and therefore comes
// first, although A is sent earlier. "Never sent" keeps a count of 0 and is left out of both the
// file and the list.
TEST_F(EventDatabaseTest, SavesTheRecordsSentAtLeastOnceInTheOrderTheirNamesBecameKnown) {
    EventDatabaseInstance database("Main");
    (void)database.GetMetaData("B");
    (void)database.GetMetaData("Never sent");
    database.Register("A");
    database.Register("A");
    // Only B gets the later time: 5250082658427387904 + 1234567 = 5250082658428622471.
    now += EventTicks{1234567};
    database.Register("B");
    database.Save();

    EXPECT_EQ(database.storeKey(), "EVENT_DATABASE_Main");
    EXPECT_EQ(OnDisk("EVENT_DATABASE_Main"),
              Stored(R"({"m_name":"B","m_registerCount":1,"m_lastRegister":5250082658428622471},)"
                     R"({"m_name":"A","m_registerCount":2,"m_lastRegister":5250082658427387904})"));
    EXPECT_THAT(database.GetAllRegisteredEvents(), ElementsAre("B", "A"));
}

// The inner scope ends the first instance before Restart replaces the store, so the second one can
// know the records only from the file.
TEST_F(EventDatabaseTest, ARestartReadsTheCountsAndTimesBack) {
    {
        EventDatabaseInstance database("Main");
        database.Register("A");
        database.Register("A");
        // One tick is 100 ns, so seven ticks show up as .0000007 in the text form of B's time.
        now += 90min + EventTicks{7};
        database.Register("B");
        database.Save();
    }
    Restart();
    EventDatabaseInstance database("Main");

    EXPECT_THAT(database.GetAllRegisteredEvents(), ElementsAre("A", "B"));
    EXPECT_EQ(database.GetMetaData("A").ToString(),
              "name = 'A' | registerCount = '2' | lastRegister = '2024-01-01T00:00:00.0000000Z'");
    EXPECT_EQ(database.GetMetaData("B").ToString(),
              "name = 'B' | registerCount = '1' | lastRegister = '2024-01-01T01:30:00.0000007Z'");
    EXPECT_EQ(database.GetMetaData("C").ToString(), "name = 'C' | registerCount = '0' | lastRegister = ''");
    EXPECT_FALSE(database.GetMetaData("C").hasBeenRegistered());

    // Counting goes on from the loaded value, 2 + 1 = 3, and the new time replaces the loaded one.
    // The clock still stands at 01:30 plus seven ticks, because a restart does not touch it.
    database.Register("A");
    EXPECT_EQ(database.GetMetaData("A").registerCount(), 3);
    EXPECT_EQ(database.GetMetaData("A").lastRegister(), now);
}

// The top two bits of the stored number hold the kind and the lower 62 the ticks. The same ticks,
// 638396640000000000, therefore give the same time under all four kinds. With bit 63 set the
// number is negative as a signed value: 638396640000000000 - 9223372036854775808 =
// -8584975396854775808.
TEST_F(EventDatabaseTest, LoadedTimesIgnoreTheKindBitsAndZeroIsTheEarliestDate) {
    const EventTime earliest{std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
    const struct {
        std::int64_t stored;
        EventTime expected;
    } cases[] = {
        {0, earliest},
        {kNewYearStored, kNewYear},
        {638396640000000000, kNewYear},    // kind 00
        {-8584975396854775808, kNewYear},  // kind 10
        {-3973289378427387904, kNewYear},  // kind 11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string record = R"({"m_name":"A","m_registerCount":1,"m_lastRegister":)" + std::to_string(c.stored);
        store().SetString("EVENT_DATABASE_Main", Stored(record + "}"));
        // The text has to be in the store before this line, and each case needs a new instance to
        // load it.
        EventDatabaseInstance database("Main");
        EXPECT_EQ(database.GetMetaData("A").lastRegister(), c.expected);
    }
    // Negative numbers and zero are valid stored times, so none of the cases may log anything.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// A reset takes the record out of the list and the next save, and a later lookup finds a count of
// 0 and no time.
TEST_F(EventDatabaseTest, ResetRecordsAreLeftOutOfTheNextSave) {
    EventDatabaseInstance database("Main");
    database.Register("A");
    database.Register("B");
    database.Save();

    database.ResetMetaData("A");
    // Resetting an unknown or blank name is quietly accepted, whereas GetMetaData and Register
    // throw on a blank one.
    database.ResetMetaData("Unknown");
    database.ResetMetaData(" ");
    database.Save();
    EXPECT_EQ(OnDisk("EVENT_DATABASE_Main"),
              Stored(R"({"m_name":"B","m_registerCount":1,"m_lastRegister":5250082658427387904})"));
    EXPECT_THAT(database.GetAllRegisteredEvents(), ElementsAre("B"));
    EXPECT_EQ(database.GetMetaData("A").registerCount(), 0);
    EXPECT_EQ(database.GetMetaData("A").lastRegister(), std::nullopt);

    // Removes the key from the store at once, without waiting for Save. The Save that follows
    // still has something to write and puts an empty list there.
    database.ResetAllMetaData();
    EXPECT_FALSE(store().HasKey("EVENT_DATABASE_Main"));
    EXPECT_THAT(database.GetAllRegisteredEvents(), IsEmpty());
    database.Save();
    EXPECT_EQ(OnDisk("EVENT_DATABASE_Main"), Stored(""));
}

// The first Save writes an empty list even though nothing was registered, because the key does not
// exist yet.
TEST_F(EventDatabaseTest, SaveWritesOnlyWhenSomethingChanged) {
    EventDatabaseInstance database("Main");
    database.Save();
    EXPECT_EQ(OnDisk("EVENT_DATABASE_Main"), Stored(""));

    // Foreign text serves as a marker: any write by Save would replace it. It survives a Save
    // without changes and one after a mere lookup, since a record with a count of 0 is not a
    // change worth saving.
    store().SetString("EVENT_DATABASE_Main", "written by someone else");
    database.Save();
    (void)database.GetMetaData("Looked up only");
    database.Save();
    EXPECT_EQ(store().GetString("EVENT_DATABASE_Main"), "written by someone else");

    // A registration is a change, so this Save overwrites the marker.
    database.Register("A");
    database.Save();
    EXPECT_EQ(OnDisk("EVENT_DATABASE_Main"),
              Stored(R"({"m_name":"A","m_registerCount":1,"m_lastRegister":5250082658427387904})"));
}

// Saving must not leave the list of sent events behind: a databased bus saves
// after every send.
TEST_F(EventDatabaseTest, RegisteredEventsIncludeSendsSavedSinceTheLastCall) {
    EventDatabaseInstance database("Main");
    database.Register("A");
    database.Save();
    // This call comes between the two saves on purpose: a list built here and kept without an
    // update would miss B below.
    EXPECT_THAT(database.GetAllRegisteredEvents(), ElementsAre("A"));
    database.Register("B");
    database.Save();
    EXPECT_THAT(database.GetAllRegisteredEvents(), ElementsAre("A", "B"));
}

// Blank means empty or made up only of whitespace. The instance and the handle reject such an id
// with the same message, and event names have a message of their own.
TEST_F(EventDatabaseTest, BlankIdsAndNamesAreArgumentErrors) {
    for (const char* blank : {"", " ", "\t\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        EXPECT_THAT([&] { EventDatabaseInstance instance(blank); },
                    ThrowsMessage<std::invalid_argument>(StrEq("Please, pass in a valid id")));
        EXPECT_THAT([&] { EventDatabase handle(blank); },
                    ThrowsMessage<std::invalid_argument>(StrEq("Please, pass in a valid id")));

        EventDatabaseInstance database("Main");
        EXPECT_THAT([&] { (void)database.GetMetaData(blank); },
                    ThrowsMessage<std::invalid_argument>(StrEq("The name of an event can't be null or empty")));
        EXPECT_THAT([&] { database.Register(blank); },
                    ThrowsMessage<std::invalid_argument>(StrEq("The name of an event can't be null or empty")));
        // The rejected calls must not leave a record behind.
        EXPECT_THAT(database.GetAllRegisteredEvents(), IsEmpty());
    }
}

// At 2147483647 another send leaves the count as it is instead of overflowing to a negative
// number. The send time still moves on, from 0 to the clock's time.
TEST_F(EventDatabaseTest, TheCountStopsAtItsLargestValue) {
    store().SetString("EVENT_DATABASE_Main",
                      Stored(R"({"m_name":"A","m_registerCount":2147483647,"m_lastRegister":0})"));
    EventDatabaseInstance database("Main");
    database.Register("A");
    database.Save();

    EXPECT_EQ(database.GetMetaData("A").registerCount(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(OnDisk("EVENT_DATABASE_Main"),
              Stored(R"({"m_name":"A","m_registerCount":2147483647,"m_lastRegister":5250082658427387904})"));
}

// One bad record discards the whole text, even when the others are valid. The cases cover broken
// JSON, wrong types, missing fields, blank names, numbers out of range and a repeated name.
TEST_F(EventDatabaseTest, UnreadableStoredTextIsReportedAndTheDatabaseStartsEmpty) {
    // Two valid fields without braces, so that in the cases using it the name is the only thing
    // wrong.
    const std::string good = R"("m_registerCount":1,"m_lastRegister":0)";
    const std::string cases[] = {
        "not json",
        R"({"m_serializedMetaData":[)",
        "[]",
        R"("text")",
        "{}",
        R"({"m_serializedMetaData":{}})",
        Stored("1"),
        Stored(R"({"m_registerCount":1,"m_lastRegister":0})"),
        Stored(R"({"m_name":"A","m_lastRegister":0})"),
        Stored(R"({"m_name":"A","m_registerCount":1})"),
        Stored(R"({"m_name":7,)" + good + "}"),
        Stored(R"({"m_name":"  ",)" + good + "}"),
        Stored(R"({"m_name":"A","m_registerCount":-1,"m_lastRegister":0})"),
        Stored(R"({"m_name":"A","m_registerCount":2147483648,"m_lastRegister":0})"),
        Stored(R"({"m_name":"A","m_registerCount":1.5,"m_lastRegister":0})"),
        Stored(R"({"m_name":"A","m_registerCount":1,"m_lastRegister":"0"})"),
        Stored(R"({"m_name":"A","m_registerCount":1,"m_lastRegister":18446744073709551615})"),
        Stored(R"({"m_name":"A",)" + good + R"(},{"m_name":"B",)" + good + R"(},{"m_name":"A",)" + good + "}"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Drops the previous case's warning, as exactly one is expected for each case.
        log.Clear();
        store().SetString("EVENT_DATABASE_Main", text);

        EventDatabaseInstance database("Main");
        EXPECT_THAT(database.GetAllRegisteredEvents(), IsEmpty());
        // In the last case A and B are well formed and only the third record repeats A, so a count
        // of 0 here shows that nothing was loaded in part.
        EXPECT_EQ(database.GetMetaData("A").registerCount(), 0);
        const std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], StartsWith(WithHeader("The stored event database can't be read and starts empty: "
                                                       "EVENT_DATABASE_Main")));

        // The faulty text does not block later saves; the next one replaces it with good records.
        database.Register("A");
        database.Save();
        EXPECT_EQ(store().GetString("EVENT_DATABASE_Main"),
                  Stored(R"({"m_name":"A","m_registerCount":1,"m_lastRegister":5250082658427387904})"));
    }
}

// The warning gives the path to the field, including the index of the record in the list, here 0.
TEST_F(EventDatabaseTest, TheWarningNamesTheFaultyField) {
    store().SetString("EVENT_DATABASE_Main", Stored(R"({"m_name":"A","m_registerCount":-1,"m_lastRegister":0})"));
    const EventDatabaseInstance database("Main");
    EXPECT_THAT(log.Messages(Engine::LogLevel::Warning),
                ElementsAre(HasSubstr(R"(field "m_serializedMetaData[0].m_registerCount" must not be negative)")));
}

// The record is stored before any handle exists, and its count of 4 shows that it was loaded. The
// id comes from the test's name because shared databases outlive the test, so a fixed id could
// meet records from another one.
TEST_F(EventDatabaseTest, HandlesWithTheSameIdShareOneDatabaseLoadedOnFirstUse) {
    const std::string id = TestId();
    store().SetString(KeyOf(id), Stored(R"({"m_name":"Stored","m_registerCount":4,"m_lastRegister":0})"));
    EventDatabase first(id);
    const EventDatabase second(first);
    EventDatabase third(id);
    EventDatabase other(id + " other");

    first.Register("X");
    EXPECT_EQ(third.GetMetaData("X").registerCount(), 1);
    // Equal addresses prove that both handles reach the same record and not two equal copies.
    EXPECT_EQ(&third.GetMetaData("X"), &first.GetMetaData("X"));
    EXPECT_EQ(third.GetMetaData("Stored").registerCount(), 4);
    EXPECT_EQ(other.GetMetaData("X").registerCount(), 0);
    EXPECT_EQ(second.id(), id);
    EXPECT_EQ(other.id(), id + " other");
}

}  // namespace
}  // namespace QModulesTests::Events
