/*
 * Drives HttpOutbox against a local TestServer and checks which bodies arrive, in what order, and
 * what is logged. The fixture's delivery callback raises a counter under a mutex, and tests wait
 * on that counter rather than sleeping for a guessed time. Each test that uses the fixture
 * destroys its outbox before it reads the recorded requests or the log, so that no worker is still
 * adding to them. Two plain tests at the end need no server: they check which URLs are accepted
 * and how secrets are masked.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/vendors/HttpOutbox.h"
#include "engine/core/Log.h"
#include "tests/analytics/TestServer.h"

namespace QModulesTests::Analytics {
namespace {

using namespace std::chrono_literals;
using Engine::LogLevel;
using QModules::Analytics::Vendors::ClientLog;
using QModules::Analytics::Vendors::DeliveryOptions;
using QModules::Analytics::Vendors::HttpOutbox;

// Keeps arrival order and repeats, so a record that was retried appears once for each attempt that
// reached the server.
std::vector<std::string> Bodies(const TestServer& server) {
    std::vector<std::string> bodies;
    for (const TestServer::Request& request : server.Requests()) bodies.push_back(request.body);
    return bodies;
}

class HttpOutboxTest : public ::testing::Test {
protected:
    // The 10 ms retry delay keeps the retry tests short. The callback captures the fixture, so the
    // outbox must be gone before the fixture is; a unique_ptr local to the test body ensures that
    // even when an ASSERT returns early.
    [[nodiscard]] std::unique_ptr<HttpOutbox> MakeOutbox(int maxAttempts = 5, std::size_t capacity = 100,
                                                         double timeoutSeconds = 5.0) {
        const DeliveryOptions options{.url = server.Url("/collect"),
                                      .timeoutSeconds = timeoutSeconds,
                                      .maxAttempts = maxAttempts,
                                      .retryDelaySeconds = 0.01,
                                      .outboxCapacity = capacity};
        return std::make_unique<HttpOutbox>(options, ClientLog("Test", LogLevel::Info), [this](const std::string&) {
            const std::lock_guard lock(m_mutex);
            ++m_delivered;
            m_changed.notify_all();
        });
    }

    // Delivered = answered with 2xx and handled by the worker.
    bool WaitForDeliveries(int count) {
        // The predicate is tested before waiting, so deliveries that finished earlier still count.
        // If they never come, the result is false after 10 s instead of a hang.
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_delivered >= count; });
    }

    // The log is read only once the outbox's worker has been joined.
    Engine::ScopedLogCapture log;
    TestServer server;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_delivered = 0;
};

TEST_F(HttpOutboxTest, DeliversInOrderAndRetriesWhatMayPass) {
    // The index counts requests, not records: requests 0 and 1 are both attempts at the first
    // record, request 2 is its success, and the other two records take one request each, which
    // makes five.
    server.Respond([](std::size_t index, const TestServer::Request&) {
        return TestServer::Answer{.status = index < 2 ? 503 : 200};
    });
    auto outbox = MakeOutbox();
    EXPECT_TRUE(outbox->Post(R"({"n":1})"));
    EXPECT_TRUE(outbox->Post(R"({"n":2})"));
    EXPECT_TRUE(outbox->Post(R"({"n":3})"));
    ASSERT_TRUE(WaitForDeliveries(3));
    outbox.reset();

    EXPECT_EQ(Bodies(server),
              (std::vector<std::string>{R"({"n":1})", R"({"n":1})", R"({"n":1})", R"({"n":2})", R"({"n":3})"}))
        << "later records wait behind the one being retried";
    EXPECT_EQ(server.Requests().front().path, "/collect");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Test] delivery failed (attempt 1 of 5), retrying in 0.01 s: HTTP 503"));
    // The wait doubles between the two retries, from 0.01 s to 0.02 s.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Test] delivery failed (attempt 2 of 5), retrying in 0.02 s: HTTP 503"));
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u) << "nothing was left undelivered";
}

// A 400 ends a record at its first attempt, while a 500 is retried until the attempts run out,
// here after two.
TEST_F(HttpOutboxTest, DropsWhatTheServerRefusesAndWhatRunsOutOfAttempts) {
    server.Respond([](std::size_t, const TestServer::Request& request) {
        if (request.body == "\"refused\"") return TestServer::Answer{.status = 400};
        if (request.body == "\"failing\"") return TestServer::Answer{.status = 500};
        return TestServer::Answer{};
    });
    auto outbox = MakeOutbox(/*maxAttempts=*/2);
    outbox->Post("\"refused\"");
    outbox->Post("\"failing\"");
    outbox->Post("\"fine\"");
    // Only the last record gets a 2xx. Since records go out in order, its delivery also shows that
    // the two before it are finished with.
    ASSERT_TRUE(WaitForDeliveries(1));
    outbox.reset();

    EXPECT_EQ(Bodies(server), (std::vector<std::string>{"\"refused\"", "\"failing\"", "\"failing\"", "\"fine\""}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Test] record dropped after 1 attempt(s): HTTP 400"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Test] record dropped after 2 attempt(s): HTTP 500"));
}

TEST_F(HttpOutboxTest, AnAttemptThatTimesOutIsRetried) {
    // Only the first answer is late: 500 ms against a timeout of 200 ms. The server has already
    // recorded that request, so the same body is expected twice.
    server.Respond([](std::size_t index, const TestServer::Request&) {
        return TestServer::Answer{.delay = index == 0 ? 500ms : 0ms};
    });
    auto outbox = MakeOutbox(5, 100, /*timeoutSeconds=*/0.2);
    outbox->Post("\"slow\"");
    ASSERT_TRUE(WaitForDeliveries(1));
    outbox.reset();
    EXPECT_EQ(Bodies(server), (std::vector<std::string>{"\"slow\"", "\"slow\""}));
    const std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
    // This must be an ASSERT, because the next check indexes the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("[Test] delivery failed (attempt 1 of 5), retrying in 0.01 s: "))
        << warnings[0];
}

TEST_F(HttpOutboxTest, IsBoundedNeverBlocksTheCallerAndDropsWhatWaitsAtShutdown) {
    server.Hold();
    auto outbox = MakeOutbox(5, /*capacity=*/2);
    EXPECT_TRUE(outbox->Post("\"first\""));
    // Without this wait the first record might still be queued when the others are posted, and the
    // abort of a request in flight would not be exercised.
    ASSERT_TRUE(server.WaitForRequests(1));
    // The server holds the first request: the worker waits, the caller does not.
    EXPECT_TRUE(outbox->Post("\"second\""));
    // The record in flight still takes up a place: with a capacity of 2, the first and second fill
    // the outbox and the third is refused.
    EXPECT_FALSE(outbox->Post("\"third\""));
    // Destroying the outbox before releasing the server matters: released earlier, the server
    // could answer the first record and the worker could send the second.
    outbox.reset();  // aborts the request in flight
    server.Release();

    EXPECT_EQ(Bodies(server), (std::vector<std::string>{"\"first\""}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Test] outbox full (2 records waiting): record dropped"));
    // The two are the record in flight and the one waiting; the third was never accepted and has
    // its own warning.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Test] 2 undelivered record(s) dropped at shutdown"));
}

TEST(DeliveryUrlTest, HttpsEverywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool usable;
    };
    for (const Case& c : std::vector<Case>{{"https://collector.example.com/v1", true},
                                           {"http://127.0.0.1:8080/collect", true},
                                           {"http://localhost/collect", true},
                                           {"http://[::1]:9/x", true},
                                           {"http://collector.example.com/v1", false},
                                           {"ftp://collector.example.com/", false},
                                           {"file:///etc/passwd", false},
                                           {"not a url", false}}) {
        // ProblemWithUrl returns a description of the problem, so an empty optional means the URL
        // can be used.
        EXPECT_EQ(!HttpOutbox::ProblemWithUrl(c.url).has_value(), c.usable) << c.url;
    }
}

TEST(ClientLogTest, MasksEverySecretAlsoInItsEscapedForm) {
    Engine::ScopedLogCapture capture;
    // The first secret contains a quote, so it reads differently inside JSON, with a backslash,
    // than in raw text. Both spellings must come out as three asterisks.
    const ClientLog log("Adjust", LogLevel::Warning, {"tok\"en", "", "app-123"});
    log.Write(LogLevel::Warning, R"(body {"app_token":"tok\"en","id":"app-123"} raw tok"en)");
    log.Write(LogLevel::Info, "below the threshold");
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              (std::vector<std::string>{R"([Adjust] body {"app_token":"***","id":"***"} raw ***)"}));
    EXPECT_TRUE(capture.Messages(LogLevel::Info).empty());
    // Without a threshold nothing is written, not even errors.
    EXPECT_EQ(ClientLog("Silent", std::nullopt).Writes(LogLevel::Error), false);
}

}  // namespace
}  // namespace QModulesTests::Analytics
