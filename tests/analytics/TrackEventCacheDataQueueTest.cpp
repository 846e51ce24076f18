#include "analytics/TrackEventCacheDataQueue.h"

#include <locale>

#include "analytics/detail/StoredJson.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::LogLevel;

constexpr std::string_view kKey = TrackEventCacheDataQueue::kStoreKey;

class TrackEventCacheDataQueueTest : public AnalyticsTest {
protected:
    static constexpr std::int64_t kSessionStart = 1672560000000;
    [[nodiscard]] EventStamp Stamp(std::string id) const { return {std::move(id), clock.time(), kSessionStart}; }
};

TEST_F(TrackEventCacheDataQueueTest, StoresTextValuesWithTheNullMarkerAndFlushesToDisk) {
    TrackEventCacheDataQueue queue;
    const AnalyticsDictionary eventData{
        {"level", 5}, {"price", 4.99f}, {"ratio", 0.1}, {"win", true}, {"bad value", std::nullopt}};
    const AnalyticsDictionary userData{{"app", "QGame"}};
    queue.Enqueue("game_level_completed", &eventData, &userData, ETrackingEndpoint::ADJUST, Stamp("id-a"));
    const UtcTime firstReported = clock.time();
    Advance(std::chrono::seconds(3));
    queue.Enqueue("LAUNCH_FIRST_TIME", nullptr, nullptr, ETrackingEndpoint::AMPLITUDE,
                  {"id-b", clock.time(), EventStamp::kNoSession});
    queue.Save();

    Restart();  // only what was flushed survives
    EXPECT_EQ(
        store().GetString(kKey),
        R"({"m_data":[{"eventName":"game_level_completed","m_eventDataKeys":["level","price","ratio","win","bad value"],)"
        R"("m_eventDataValues":["5","4.99","0.1","True","__ANALYTICS_MODULE_NULL_VALUE"],)"
        R"("m_userDataKeys":["app"],"m_userDataValues":["QGame"],"endPoint":3},)"
        R"({"eventName":"LAUNCH_FIRST_TIME","m_eventDataKeys":[],"m_eventDataValues":[],"m_userDataKeys":[],)"
        R"("m_userDataValues":[],"endPoint":0}]})");

    EXPECT_EQ(store().GetString(TrackEventCacheDataQueue::kTimesStoreKey),
              R"({"list":[1672567200000,1672567203000]})")
        << "the moments they were reported, beside the queue";
    EXPECT_EQ(store().GetString(TrackEventCacheDataQueue::kIdsStoreKey), R"({"list":["id-a","id-b"]})");
    EXPECT_EQ(store().GetString(TrackEventCacheDataQueue::kSessionsStoreKey), R"({"list":[1672560000000,-1]})");

    TrackEventCacheDataQueue loaded = TrackEventCacheDataQueue::Load();
    ASSERT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(loaded.FrontStamp().reportedAt, firstReported);
    EXPECT_EQ(loaded.FrontStamp().insertId, "id-a");
    EXPECT_EQ(loaded.FrontStamp().sessionId, kSessionStart);
    const TrackEventCacheData& first = loaded.Dequeue();
    EXPECT_EQ(first.eventName(), "game_level_completed");
    EXPECT_EQ(first.endPoint(), ETrackingEndpoint::ADJUST);
    EXPECT_EQ(first.GetEventData(),
              (AnalyticsDictionary{
                  {"level", "5"}, {"price", "4.99"}, {"ratio", "0.1"}, {"win", "True"}, {"bad value", std::nullopt}}));
    EXPECT_EQ(first.GetUserData(), (AnalyticsDictionary{{"app", "QGame"}}));
    EXPECT_EQ(loaded.FrontStamp().reportedAt, firstReported + std::chrono::seconds(3));
    EXPECT_EQ(loaded.FrontStamp().sessionId, EventStamp::kNoSession);
    const TrackEventCacheData& second = loaded.Dequeue();
    EXPECT_TRUE(second.GetEventData().empty());
    EXPECT_TRUE(second.GetUserData().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TrackEventCacheDataQueueTest, SpentEntriesAreReusedInOrder) {
    TrackEventCacheDataQueue queue;
    for (const char* name : {"a", "b", "c"}) queue.Enqueue(name, nullptr, nullptr, ETrackingEndpoint::AMPLITUDE, Stamp(name));

    const TrackEventCacheData& spent = queue.Dequeue();
    EXPECT_EQ(spent.eventName(), "a");
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.PoolCount(), 1u);

    queue.Enqueue("d", nullptr, nullptr, ETrackingEndpoint::FIREBASE, Stamp("d"));
    EXPECT_EQ(queue.PoolCount(), 0u);
    EXPECT_EQ(spent.eventName(), "d") << "the spent entry was refilled";
    for (const char* name : {"b", "c", "d"}) EXPECT_EQ(queue.Dequeue().eventName(), name);
    EXPECT_THROW((void)queue.Dequeue(), std::logic_error);
}

// What a kill leaves must neither lose a handed-over event nor give it a new
// id: it stays stored, at the front, until its client has stored it.
TEST_F(TrackEventCacheDataQueueTest, ADequeuedEventStaysStoredUntilItsClientHasStoredIt) {
    TrackEventCacheDataQueue queue;
    for (const char* name : {"a", "b"}) queue.Enqueue(name, nullptr, nullptr, ETrackingEndpoint::AMPLITUDE, Stamp(name));
    static_cast<void>(queue.Dequeue());
    queue.HandedOver({ETrackingEndpoint::AMPLITUDE, 7});
    queue.Save();
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.HandedOverCount(), 1u);
    TrackEventCacheDataQueue afterAKill = TrackEventCacheDataQueue::Load();
    ASSERT_EQ(afterAKill.Count(), 2u);
    EXPECT_EQ(afterAKill.FrontStamp().insertId, "a") << "the same id: the outbox and the service know it";

    EXPECT_EQ(queue.ForgetStored([](const HandOverTicket& ticket) { return ticket.number < 7; }), 0u);
    EXPECT_FALSE(queue.IsDirty());
    EXPECT_EQ(queue.ForgetStored([](const HandOverTicket& ticket) { return ticket.number <= 7; }), 1u);
    EXPECT_TRUE(queue.IsDirty());
    queue.Save();
    ASSERT_EQ(TrackEventCacheDataQueue::Load().Count(), 1u);
    EXPECT_EQ(TrackEventCacheDataQueue::Load().FrontStamp().insertId, "b");

    // A hand-over that failed (no ticket) is forgotten: it is lost either way.
    static_cast<void>(queue.Dequeue());
    EXPECT_EQ(queue.ForgetStored([](const HandOverTicket&) { return false; }), 1u);
}

TEST_F(TrackEventCacheDataQueueTest, EventsStoredWithoutStampsGetNewIdsThatAreStoredSoon) {
    store().SetString(kKey, R"({"m_data":[{"eventName":"old"},{"eventName":"older"}]})");
    store().SetString(TrackEventCacheDataQueue::kIdsStoreKey, R"({"list":[")" + std::string(65, 'x') + R"("]})");
    TrackEventCacheDataQueue queue = TrackEventCacheDataQueue::Load();
    ASSERT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.FrontStamp().insertId.size(), 36u) << "an id over 64 characters is not taken";
    EXPECT_EQ(queue.FrontStamp().reportedAt, clock.time()) << "reported when it was read";
    EXPECT_EQ(queue.FrontStamp().sessionId, EventStamp::kNoSession);
    EXPECT_TRUE(queue.IsDirty()) << "so that a replay after a kill keeps the new ids";
}

TEST_F(TrackEventCacheDataQueueTest, ReadsOlderListNamesAndDamagedLists) {
    // Three keys meet two values: k gets v1, gone gets x, and the second k has nothing left, which
    // overrides v1.
    store().SetString(
        kKey, R"({"m_data":[{"eventName":"e","eventDataKeys":["k","gone","k"],"eventDataValues":["v1","x"],)"
              R"("userDataKeys":["u"],"m_userDataKeys":["current"],"userDataValues":["w"],"endPoint":2,"extra":1}]})");
    TrackEventCacheDataQueue queue = TrackEventCacheDataQueue::Load();
    ASSERT_EQ(queue.Count(), 1u);
    const TrackEventCacheData& entry = queue.Dequeue();
    EXPECT_EQ(entry.endPoint(), ETrackingEndpoint::FIREBASE);
    // A key without a value is none; a repeated key keeps its last value.
    EXPECT_EQ(entry.GetEventData(), (AnalyticsDictionary{{"k", std::nullopt}, {"gone", "x"}}));
    EXPECT_EQ(entry.GetUserData(), (AnalyticsDictionary{{"current", "w"}}))
        << "the current name wins over the older one";
}

TEST_F(TrackEventCacheDataQueueTest, CorruptStoredTextGivesAnEmptyQueueAndIsSetAside) {
    for (const char* corrupt : {"not json", "null", "[1,2]", R"({"m_data":"x"})", R"({"m_data":[{"eventName":5}]})",
                                R"({"m_data":[{"eventName":"e","endPoint":"ADJUST"}]})", R"({"m_data":[7]})"}) {
        SCOPED_TRACE(corrupt);
        log.Clear();
        store().SetString(kKey, corrupt);
        TrackEventCacheDataQueue queue = TrackEventCacheDataQueue::Load();
        EXPECT_EQ(queue.Count(), 0u);
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << "one line for the fault";
        EXPECT_TRUE(errors[0].starts_with(WithHeader("Saved data is corrupted, creating new Queue: the stored value \"" +
                                                     std::string(kKey) + "\" cannot be used (")))
            << errors[0];
        EXPECT_FALSE(store().HasKey(kKey)) << "kept in the rejected table instead";
        queue.Save();
        EXPECT_EQ(store().GetString(kKey), R"({"m_data":[]})");
    }
    log.Clear();
    store().DeleteKey(kKey);
    EXPECT_EQ(TrackEventCacheDataQueue::Load().Count(), 0u);
    EXPECT_TRUE(log.Lines().empty()) << "nothing stored is not an error";
}

// A player whose system writes decimal commas and groups digits stores the
// same text as everyone else.
TEST_F(TrackEventCacheDataQueueTest, StoredNumbersIgnoreTheProcessLocale) {
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // std::locale takes over the facet (the standard way to install one).
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));

    TrackEventCacheDataQueue queue;
    const AnalyticsDictionary eventData{{"price", 4.99f}, {"big", 1234567}, {"precise", 1234.5}};
    queue.Enqueue("e", &eventData, nullptr, ETrackingEndpoint::AMPLITUDE, Stamp("e"));
    const std::string stored = detail::DumpJson(queue.ToJson());
    std::locale::global(previous);

    EXPECT_NE(stored.find(R"("m_eventDataValues":["4.99","1234567","1234.5"])"), std::string::npos) << stored;
}

}  // namespace
}  // namespace QModulesTests::Analytics
