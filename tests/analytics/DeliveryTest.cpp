// The vendor clients against a local server that counts events and distinct
// insert ids as the service does: what each answer does to a batch, what a
// kill, an offline stretch and a quit leave, and the local files.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analytics/vendors/AdjustClient.h"
#include "analytics/vendors/AmplitudeClient.h"
#include "engine/core/Runtime.h"
#include "tests/analytics/AnalyticsTestSupport.h"
#include "tests/analytics/TestServer.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::Json;
using Engine::LogLevel;
using Vendors::AdjustClient;
using Vendors::AmplitudeClient;
using Vendors::DeliveryMode;
using Vendors::DeliveryOptions;

TestServer::Answer Status(int status, std::string body = "{}") {
    TestServer::Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

bool AnyLine(const Engine::ScopedLogCapture& log, LogLevel level, std::string_view text) {
    return std::ranges::any_of(log.Lines(), [&](const auto& line) {
        return line.level == level && line.message.find(text) != std::string::npos;
    });
}

// Polls because the clients deliver on a worker thread, and uses the steady clock since the
// fixture's clock moves only by hand. The condition is asked once more at the end, so it must bear
// repeated calls, and one that comes true during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    return done();
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An HTTPS server on 127.0.0.1 whose certificate signs itself, so that no
// client that verifies certificates trusts it. Counts what reaches it.
class UntrustedServer {
public:
    UntrustedServer() {
        m_key = EVP_RSA_gen(2048);
        m_certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(m_certificate), 1);
        // Valid from now for an hour, so that a refusal comes from the missing trust and not from
        // the dates.
        X509_gmtime_adj(X509_getm_notBefore(m_certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(m_certificate), 3600);
        X509_set_pubkey(m_certificate, m_key);
        X509_NAME* name = X509_get_subject_name(m_certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name and the signing key is the certificate's own, which
        // makes it self-signed. The signature covers the fields set above, so it has to come last.
        X509_set_issuer_name(m_certificate, name);
        X509_sign(m_certificate, m_key, EVP_sha256());
        m_server = std::make_unique<httplib::SSLServer>(m_certificate, m_key);
        // Runs only after the TLS handshake has succeeded and a request has been read, so a
        // connection dropped over the certificate leaves the count at 0.
        m_server->Post(".*", [this](const httplib::Request&, httplib::Response& response) {
            ++m_received;
            response.set_content("{}", "application/json");
        });
        // Binding comes first so that the port is known before the thread starts; listening
        // blocks, hence the thread. The wait that follows makes sure that clients and the
        // destructor's stop() meet a running server.
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) std::this_thread::sleep_for(1ms);
    }
    // stop() lets the listening call return, without which join() would not end. The TLS context
    // keeps its own references to certificate and key, so the last two calls release only those
    // taken here.
    ~UntrustedServer() {
        m_server->stop();
        m_thread.join();
        X509_free(m_certificate);
        EVP_PKEY_free(m_key);
    }
    // A copy would free the same key and certificate again, and the server thread holds the
    // address of this object.
    UntrustedServer(const UntrustedServer&) = delete;
    UntrustedServer& operator=(const UntrustedServer&) = delete;

    [[nodiscard]] std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/2/httpapi"; }
    [[nodiscard]] int received() const { return m_received; }

private:
    EVP_PKEY* m_key = nullptr;
    X509* m_certificate = nullptr;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_received{0};
};

class DeliveryTest : public AnalyticsTest {
protected:
    // Short times keep the tests quick: retries start 20 ms after a failure and back off to at
    // most 100 ms. Clients made one after another use the same data dir, so a later one finds what
    // an earlier one could not deliver.
    DeliveryTest() {
        options.mode = DeliveryMode::Remote;
        options.url = server.Url("/2/httpapi");
        options.dataDir = m_dir.Path();
        options.timeoutSeconds = 2.0;
        options.retryDelaySeconds = 0.02;
        options.maxRetryDelaySeconds = 0.1;
        options.quitGraceSeconds = 0.5;
    }

    // Takes the options as they stand at the call. The tests end one client before they make the
    // next, so two do not work on the same stored events at once.
    [[nodiscard]] std::unique_ptr<AmplitudeClient> Client() const {
        auto client = std::make_unique<AmplitudeClient>(options);
        client->Init("amp-key");
        return client;
    }

    static void Log(AmplitudeClient& client, const std::vector<std::string>& names) {
        for (const std::string& name : names) client.LogEvent(name, {});
    }

    [[nodiscard]] std::vector<std::size_t> BatchSizes() const {
        std::vector<std::size_t> sizes;
        for (const TestServer::Request& request : server.Requests()) sizes.push_back(request.json()["events"].size());
        return sizes;
    }

    TestServer server;
    DeliveryOptions options;
};

TEST_F(DeliveryTest, EveryAnswerLeadsToEachEventCountedOnceOrDroppedOnlyWhenNamedInvalid) {
    struct Case {
        const char* name;
        std::vector<TestServer::Answer> answers;  // in turn; then 200
        std::vector<std::string> counted;         // event types the service ends up counting
        std::vector<std::size_t> batches;         // events per request, in turn
        double timeoutSeconds = 2.0;
    };
    const std::vector<std::string> all{"e0", "e1", "e2", "e3"};
    TestServer::Answer tooMany = Status(429);
    tooMany.retryAfter = 0;
    // Names the event at index 1 of the batch, e1. The client drops that one and sends the other
    // three again, hence batches of 4 and 3.
    const Json invalid = {{"code", 400},
                          {"error", "Invalid field values on some events"},
                          {"events_with_invalid_fields", {{"time", {1}}}}};
    // Longer than the 0.5 s time-out of its case, so the client gives up and sends the batch again
    // although the server has already received it.
    TestServer::Answer slow = Status(200);
    slow.delay = 1500ms;
    // A 413 cuts the batch of four in two, giving 4, 2, 2. The refusals that name no event repeat
    // it whole, also those for a wrong key, since the events themselves may still be good.
    for (const Case& c : std::vector<Case>{
             {"500 and 429 before accepting", {Status(500), tooMany}, all, {4, 4, 4}},
             {"413 halves the batch", {Status(413)}, all, {4, 2, 2}},
             {"400 naming one invalid event", {Status(400, invalid.dump())}, {"e0", "e2", "e3"}, {4, 3}},
             {"400 naming none keeps all", {Status(400)}, all, {4, 4}},
             {"a wrong key keeps all", {Status(401), Status(403)}, all, {4, 4, 4}},
             {"a slow server past the time-out", {slow}, all, {4, 4}, 0.5},
         }) {
        SCOPED_TRACE(c.name);
        TestServer fresh;
        // Events left by the case before would enter the first batch and change its size.
        std::filesystem::remove_all(m_dir.Path() / "analytics");
        options.url = fresh.Url("/2/httpapi");
        options.timeoutSeconds = c.timeoutSeconds;
        options.flushEventCount = all.size();
        fresh.Respond([&c](std::size_t index, const TestServer::Request&) {
            return index < c.answers.size() ? c.answers[index] : TestServer::Answer{};
        });
        {
            auto client = Client();
            Log(*client, all);
            // The delivered count leaves out dropped events: with one named invalid it stops at 3.
            // Leaving the scope then ends the client before the requests are examined.
            ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->deliveredCount() == c.counted.size(); }));
        }
        const TestServer::Counted counted = fresh.CountEvents();
        EXPECT_EQ(counted.distinctEventTypes, c.counted);
        // Events sent twice keep their insert id. In the time-out case two batches of four reach
        // the server, yet it sees four ids, not eight.
        EXPECT_EQ(counted.distinctInsertIds, c.counted.size());
        std::vector<std::size_t> sizes;
        for (const TestServer::Request& request : fresh.Requests()) sizes.push_back(request.json()["events"].size());
        EXPECT_EQ(sizes, c.batches);
    }
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, R"(the server rejects it (invalid time): {"event_type":"e1")"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("amp-key"), std::string::npos) << line.message;
}

TEST_F(DeliveryTest, BatchesGoAfterTheirCountOrTheirTimeAndHoldAtMostTwoThousand) {
    options.flushEventCount = 3;
    options.flushIntervalSeconds = 0.3;
    auto client = Client();
    Log(*client, {"a", "b"});
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(server.Requests().empty()) << "2 of 3, and not yet 0.3 s";
    Log(*client, {"c"});
    ASSERT_TRUE(server.WaitForRequests(1));
    Log(*client, {"d"});
    // One event does not reach the count of 3, so it goes when the 0.3 s are over; the 2 s are how
    // long the test waits for that.
    ASSERT_TRUE(server.WaitForRequests(2, 2s)) << "after the interval";
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{3, 1}));

    client.reset();

    // Neither the count nor the time can start a send here, which leaves UploadEvents. The 2500
    // events are split at the limit into 2000 and 500; with the four from before the server has
    // 2504 ids.
    options.flushEventCount = 5000;
    options.flushIntervalSeconds = 100.0;
    client = Client();
    Log(*client, std::vector<std::string>(2500, "bulk"));
    client->UploadEvents();
    ASSERT_TRUE(server.WaitForRequests(4));
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{3, 1, 2000, 500}));
    EXPECT_EQ(server.CountEvents().distinctInsertIds, 2504u);
}

TEST_F(DeliveryTest, WhatWasHandedOverSurvivesAKillAnOfflineStretchAndAQuitThatCannotFinish) {
    options.flushEventCount = 1;
    options.quitGraceSeconds = 0.3;
    server.Hold();  // accepted by no one: the process goes before an answer
    {
        auto client = Client();
        Log(*client, {"a", "b", "c"});
        ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->storedCount() == 3; }));
        ASSERT_TRUE(server.WaitForRequests(1));
        const auto quit = std::chrono::steady_clock::now();
        // The server still holds the request, so the client gives up after its 0.3 s grace and the
        // undelivered events stay in the outbox for a later run.
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - quit, 1s) << "the quit grace is bounded";
    }

    options.url = "http://127.0.0.1:1/2/httpapi";  // offline: nothing listens
    {
        auto client = Client();
        Log(*client, {"d"});
        // The count is of what this client stored, 1, although the three events of the earlier one
        // are waiting too.
        ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->storedCount() == 1; }));
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(client->channel().worker()->deliveredCount(), 0u);
    }
    server.Respond([](std::size_t, const TestServer::Request&) { return TestServer::Answer{}; });
    server.Release();

    options.url = server.Url("/2/httpapi");
    auto client = Client();
    // The outbox holds events of both earlier clients, and this one delivers them without a new
    // event being logged. Distinct ids are counted because the held request had already brought at
    // least one of the events to the server.
    ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == 4; }));
    EXPECT_EQ(server.CountEvents().distinctEventTypes, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "delivery failed"));
}

TEST_F(DeliveryTest, ACertificateThatDoesNotVerifyIsAnErrorAndTheEventsStay) {
    UntrustedServer untrusted;
    options.url = untrusted.Url();
    options.flushEventCount = 1;
    {
        auto client = Client();
        Log(*client, {"a", "b"});
        ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->storedCount() == 2; }));
        std::this_thread::sleep_for(500ms);  // attempts and backoffs
        EXPECT_EQ(client->channel().worker()->deliveredCount(), 0u);
    }
    // Read once the worker has ended: it writes the log.
    EXPECT_TRUE(AnyLine(log, LogLevel::Error, "the server's certificate does not verify"));
    EXPECT_EQ(untrusted.received(), 0) << "nothing was posted over the unverified connection";
    options.url = server.Url("/2/httpapi");
    auto client = Client();
    ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == 2; })) << "they stayed";
}

TEST_F(DeliveryTest, TheOutboxIsBoundedOldestFirstWithACount) {
    options.url = "http://127.0.0.1:1/2/httpapi";
    options.outboxCapacity = 3;
    options.flushIntervalSeconds = 100.0;
    options.flushEventCount = 100;
    {
        auto client = Client();
        std::size_t stored = 0;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            client->LogEvent(name, {});
            ++stored;
            // Waiting after each event makes the worker store them one at a time: d pushes out a,
            // then e pushes out b, so the last warning speaks of 1 dropped now and 2 in this run.
            // The stored count still rises to 5, since it counts writes and not what is left.
            ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->storedCount() == stored; }));
        }
    }
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "outbox full (3 records): the 1 oldest dropped, 2 dropped in this run"));
    options.url = server.Url("/2/httpapi");
    // The count of 100 and the interval of 100 s still apply, yet the three events arrive within
    // the 10 s that WaitUntil allows: what an earlier run left does not wait for either.
    auto client = Client();
    ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == 3; }));
    EXPECT_EQ(server.CountEvents().distinctEventTypes, (std::vector<std::string>{"c", "d", "e"}));
}

TEST_F(DeliveryTest, LocalModeWritesEachBatchInTheServicesFormAndReportsAnOrganicAttributionOnce) {
    options.mode = DeliveryMode::Local;
    options.url.clear();
    Engine::Runtime runtime;
    Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Adjust");
    const Vendors::AdjustReceiver& receiver = object.AddComponent<Vendors::AdjustReceiver>();
    std::vector<std::string> attributions;
    const auto startAdjust = [&] {
        auto adjust = std::make_unique<AdjustClient>(options);
        Vendors::AdjustConfig config;
        config.appToken = "adj-token";
        config.attributionChangedDelegate = [&](const AdjustAttribution& attribution) {
            attributions.push_back(attribution.network);
        };
        adjust->Start(std::move(config), receiver);
        return adjust;
    };
    {
        auto amplitude = Client();
        amplitude->SetUserProperties({{"app", "QGame"}});
        Log(*amplitude, {"first", "second"});
        auto adjust = startAdjust();
        adjust->TrackEvent(Vendors::AdjustEvent("level_up"));
        EXPECT_EQ(attributions, std::vector<std::string>{"Organic"}) << "at the start, on the main thread";
    }
    // This client is destroyed at once; its start alone adds the third line of the Adjust file.
    // The attribution list stays at one entry although the delegate is set again.
    static_cast<void>(startAdjust());
    EXPECT_EQ(attributions, std::vector<std::string>{"Organic"}) << "remembered: reported once per install";

    const std::filesystem::path folder = m_dir.Path() / "analytics";
    const std::vector<std::string> amplitudeLines = ReadLines(folder / "amplitude.jsonl");
    ASSERT_EQ(amplitudeLines.size(), 2u);
    const Json first = Json::parse(amplitudeLines[0]);
    EXPECT_EQ(first["event_type"], "first");
    EXPECT_EQ(first["user_properties"].dump(), R"({"app":"QGame"})");
    EXPECT_TRUE(first.contains("insert_id"));
    EXPECT_FALSE(first.contains("api_key"));
    const std::vector<std::string> adjustLines = ReadLines(folder / "adjust.jsonl");
    ASSERT_EQ(adjustLines.size(), 3u) << "a session package each start, and the event";
    EXPECT_EQ(Json::parse(adjustLines[0])["kind"], "session");
    EXPECT_EQ(Json::parse(adjustLines[1])["event_token"], "level_up");
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace QModulesTests::Analytics
