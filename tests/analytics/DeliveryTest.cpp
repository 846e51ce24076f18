// The vendor clients against a fault server that counts events and distinct
// insert ids as the service does: what each answer and each fault does to a
// batch, what a kill, an offline stretch and a quit leave, the sizes of the
// requests, and the outbox and the local files.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "analytics/vendors/AdjustClient.h"
#include "analytics/vendors/AmplitudeClient.h"
#include "analytics/vendors/HttpTransport.h"
#include "engine/core/Runtime.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::Json;
using Engine::LogLevel;
using Fault = FaultServer::Fault;
using Vendors::AdjustClient;
using Vendors::AmplitudeClient;
using Vendors::DeliveryMode;
using Vendors::DeliveryOptions;

FaultServer::Answer Faulty(Fault fault) {
    FaultServer::Answer answer;
    answer.fault = fault;
    return answer;
}

FaultServer::Answer WithHeader(FaultServer::Answer answer, std::string name, std::string value) {
    answer.headers.emplace_back(std::move(name), std::move(value));
    return answer;
}

FaultServer::Responder InTurn(std::vector<FaultServer::Answer> answers) {
    return [answers = std::move(answers)](std::size_t index, const FaultServer::Request&) {
        return index < answers.size() ? answers[index] : FaultServer::Answer{};
    };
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

// Events in each request's body, in turn; 0 for a body cut off.
std::vector<std::size_t> BatchSizes(const FaultServer& server) {
    std::vector<std::size_t> sizes;
    for (const FaultServer::Request& request : server.Requests()) {
        const Json body = Engine::ParseJsonOrNull(request.body);
        sizes.push_back(body.is_object() && body.contains("events") ? body["events"].size() : 0);
    }
    return sizes;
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

    [[nodiscard]] std::filesystem::path Outbox(const char* service = "amplitude") const {
        return m_dir.Path() / "analytics" / (std::string(service) + "-outbox.db");
    }

    FaultServer server;
    DeliveryOptions options;
};

// The issue's table: four events, one answer or fault first, then 200s.
TEST_F(DeliveryTest, EveryAnswerLeadsToEachEventCountedOnceOrDroppedOnlyWhenRefused) {
    struct Case {
        const char* name;
        FaultServer::Responder answers;
        FaultServer::Responder reading;           // before the body; none: read at once
        std::vector<std::string> counted;         // event types the service ends up counting
        std::vector<std::size_t> batches;         // events per request, in turn (0: the body was cut off)
        double timeoutSeconds = 2.0;
    };
    const std::vector<std::string> all{"e0", "e1", "e2", "e3"};
    const auto refused = [](const char* member, const char* field, int index) {
        return Status(400, Json{{"code", 400}, {"error", "Invalid events"}, {member, {{field, {index}}}}}.dump());
    };
    FaultServer::Answer slow = Status(200);
    slow.delay = 1500ms;
    FaultServer::Answer slowRead;
    slowRead.slowReadBytes = 64;
    slowRead.slowReadPause = 50ms;
    const auto refusesE2 = [](std::size_t, const FaultServer::Request& request) {
        return request.body.find(R"("event_type":"e2")") != std::string::npos
                   ? Status(400, R"({"code":400,"error":"Request malformed"})")
                   : FaultServer::Answer{};
    };
    for (const Case& c : std::vector<Case>{
             {"500 and 429 before accepting", InTurn({Status(500), WithHeader(Status(429), "Retry-After", "0")}), {}, all,
              {4, 4, 4}},
             {"413 halves the batch", InTurn({Status(413)}), {}, all, {4, 2, 2}},
             {"a time-out halves the next batch as a 413 does", InTurn({slow}), {}, all, {4, 2, 2}, 0.5},
             {"no answer at all", InTurn({Faulty(Fault::NoAnswer)}), {}, all, {4, 2, 2}, 0.5},
             {"a slow read past the time-out", {}, InTurn({slowRead}), all, {0, 2, 2}, 0.5},
             {"a reset after the whole request", InTurn({Faulty(Fault::ResetAfterRequest)}), {}, all, {4, 4}},
             {"a reset before the body", {}, InTurn({Faulty(Fault::ResetBeforeBody)}), all, {0, 4}},
             {"400 naming an invalid field", InTurn({refused("events_with_invalid_fields", "time", 1)}), {},
              {"e0", "e2", "e3"}, {4, 3}},
             {"400 naming a missing field", InTurn({refused("events_with_missing_fields", "event_type", 2)}), {},
              {"e0", "e1", "e3"}, {4, 3}},
             {"400 naming an id too short", InTurn({refused("events_with_invalid_id_lengths", "user_id", 0)}), {},
              {"e1", "e2", "e3"}, {4, 3}},
             {"400 naming none: halves until the refused one stands alone", refusesE2, {}, {"e0", "e1", "e3"},
              {4, 2, 2, 1, 1}},
             {"a wrong key keeps all", InTurn({Status(401), Status(403)}), {}, all, {4, 4, 4}},
             {"a 400 for a missing key keeps all",
              InTurn({Status(400, R"({"code":400,"error":"Request missing required field","missing_field":"api_key"})"),
                      Status(400, R"({"code":400,"error":"Invalid API key: amp-key"})")}),
              {}, all, {4, 4, 4}},
         }) {
        SCOPED_TRACE(c.name);
        FaultServer fresh;
        std::filesystem::remove_all(m_dir.Path() / "analytics");
        options.url = fresh.Url("/2/httpapi");
        options.timeoutSeconds = c.timeoutSeconds;
        options.flushEventCount = all.size();
        fresh.Respond(c.answers);
        if (c.reading) fresh.RespondToHeaders(c.reading);
        {
            auto client = Client();
            Log(*client, all);
            ASSERT_TRUE(WaitUntil([&] { return fresh.CountEvents().distinctInsertIds == c.counted.size(); }));
            ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->deliveredCount() == c.counted.size(); }));
        }
        const FaultServer::Counted counted = fresh.CountEvents();
        EXPECT_EQ(counted.distinctEventTypes, c.counted);
        EXPECT_EQ(counted.distinctInsertIds, c.counted.size()) << "a resend carries the same insert_id";
        EXPECT_EQ(BatchSizes(fresh), c.batches);
    }
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "record dropped, the server rejects it (invalid time): e1"));
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "record dropped, the server rejects it (too short user_id): e0"));
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "record dropped, the server refuses it (HTTP 400: "));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("amp-key"), std::string::npos) << line.message;
}

// Adjust counts every package it is sent: only what provably did not arrive
// goes again, and a permanent answer drops the package, never the next.
TEST_F(DeliveryTest, AdjustRetriesOnlyWhatDidNotArriveAndDropsWhatItRefusesForGood) {
    struct Case {
        const char* name;
        FaultServer::Answer answer;  // to the first event's package
        bool reading = false;        // the answer applies before the body is read
        bool firstCounted = false;
    };
    Engine::Runtime runtime;
    Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Adjust");
    const Vendors::AdjustReceiver& receiver = object.AddComponent<Vendors::AdjustReceiver>();
    const Json invalidToken = {{"error", "Event request failed (Invalid event token)"}};
    for (const Case& c : std::vector<Case>{
             {"400", Status(400, invalidToken.dump())},
             {"401", Status(401)},
             {"403", Status(403)},
             {"404", Status(404)},
             {"451", Status(451)},
             {"429", WithHeader(Status(429), "Retry-After", "0"), false, true},
             {"500", Status(500), false, true},
             {"503", Status(503), false, true},
             // A small package leaves with its headers: when the reset comes
             // it may have arrived.
             {"a reset once the headers are read", Faulty(Fault::ResetBeforeBody), true},
             {"a reset after the whole request", Faulty(Fault::ResetAfterRequest)},
             {"no answer within the time-out", Faulty(Fault::NoAnswer)},
         }) {
        SCOPED_TRACE(c.name);
        FaultServer fresh;
        std::filesystem::remove_all(m_dir.Path() / "analytics");
        options.url = fresh.Url();
        options.timeoutSeconds = 0.5;
        // The session package first, then the first event's.
        const FaultServer::Responder script = InTurn({FaultServer::Answer{}, c.answer});
        if (c.reading) {
            fresh.RespondToHeaders(script);
        } else {
            fresh.Respond(script);
        }
        {
            AdjustClient adjust(options);
            Vendors::AdjustConfig config;
            config.appToken = "adj-token";
            adjust.Start(std::move(config), receiver);
            adjust.TrackEvent(Vendors::AdjustEvent("first1"));
            adjust.TrackEvent(Vendors::AdjustEvent("secnd2"));
            ASSERT_TRUE(WaitUntil([&] { return adjust.channel().worker()->storedCount() == 3; }));
            ASSERT_TRUE(WaitUntil([&] {
                const auto requests = fresh.Requests();
                return std::ranges::any_of(requests, [](const auto& r) {
                    return r.status == 200 && r.form.contains("event_token") && r.form.at("event_token") == "secnd2";
                });
            }));
        }
        std::vector<std::string> received;
        std::vector<std::string> counted;
        for (const FaultServer::Request& request : fresh.Requests()) {
            if (request.path != "/event" || !request.form.contains("event_token")) continue;
            received.push_back(request.form.at("event_token"));
            if (request.status == 200) counted.push_back(request.form.at("event_token"));
        }
        const std::vector<std::string> expected =
            c.firstCounted ? std::vector<std::string>{"first1", "secnd2"} : std::vector<std::string>{"secnd2"};
        EXPECT_EQ(counted, expected);
        EXPECT_EQ(std::ranges::count(received, "first1"), c.firstCounted ? 2 : (c.reading ? 0 : 1))
            << "sent again only when the server answered that it did not take it";
    }

    // Nothing listens: the package cannot have arrived, and goes later.
    Vendors::AdjustConfig config;
    config.appToken = "adj-token";
    options.url = "http://127.0.0.1:1";
    {
        AdjustClient adjust(options);
        adjust.Start(config, receiver);
        adjust.TrackEvent(Vendors::AdjustEvent("later3"));
        ASSERT_TRUE(WaitUntil([&] { return adjust.channel().worker()->storedCount() == 2; }));
        std::this_thread::sleep_for(200ms);
    }
    FaultServer up;
    options.url = up.Url();
    {
        AdjustClient adjust(options);
        adjust.Start(config, receiver);
        ASSERT_TRUE(WaitUntil([&] { return up.Requests().size() >= 3; })) << "two sessions and the event";
    }
    const auto requests = up.Requests();
    EXPECT_EQ(std::ranges::count_if(requests, [](const auto& r) { return r.form.contains("event_token"); }), 1);
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, R"x(HTTP 400: {"error":"Event request failed (Invalid event token)"})x"));
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "so the server may have counted them, and it counts a repeat twice: event first1"));
}

TEST_F(DeliveryTest, RetryAfterIsReadAsSecondsOrADateAndAnythingElseIsIgnored) {
    using Vendors::HttpTransport;
    EXPECT_EQ(HttpTransport::RetryAfterSeconds(" 120 \r\n"), 120.0);
    EXPECT_EQ(HttpTransport::RetryAfterSeconds("-5"), -5.0) << "bounded by the worker, not here";
    EXPECT_EQ(HttpTransport::RetryAfterSeconds("1e30"), 1e30);
    EXPECT_TRUE(std::isinf(*HttpTransport::RetryAfterSeconds("inf")));
    EXPECT_TRUE(std::isinf(*HttpTransport::RetryAfterSeconds("1e400")));
    for (const char* unusable : {"", "nan", "soon", "12 seconds"}) {
        EXPECT_FALSE(HttpTransport::RetryAfterSeconds(unusable).has_value()) << unusable;
    }
    const double past = *HttpTransport::RetryAfterSeconds("Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_LT(past, 0.0) << "a date in the past";
}

TEST_F(DeliveryTest, A429WaitsItsRetryAfterOrThirtySecondsAndAnUnboundedOneIsClamped) {
    options.flushEventCount = 1;
    options.maxRetryDelaySeconds = 5.0;
    server.Script({WithHeader(Status(429), "Retry-After", "1")});
    {
        auto client = Client();
        Log(*client, {"a"});
        ASSERT_TRUE(server.WaitForRequests(2, 5s));
        const std::vector<FaultServer::Request> requests = server.Requests();
        EXPECT_GE(requests[1].receivedAt - requests[0].receivedAt, 950ms) << "the backoff alone is 0.02 s";
    }

    // A server that asks for forever, or for 1e30 s, is asked again after
    // maxRetryDelaySeconds, never at once: a few requests in 10 s.
    options.maxRetryDelaySeconds = 4.0;
    std::vector<std::unique_ptr<FaultServer>> servers;
    std::vector<std::unique_ptr<AmplitudeClient>> clients;
    for (const char* wait : {"inf", "1e30"}) {
        auto& unbounded = servers.emplace_back(std::make_unique<FaultServer>());
        unbounded->Respond([wait](std::size_t, const FaultServer::Request&) {
            return WithHeader(Status(429), "Retry-After", wait);
        });
        options.url = unbounded->Url("/2/httpapi");
        options.dataDir = m_dir.Path() / wait;
        clients.push_back(Client());
        Log(*clients.back(), {"a"});
    }
    std::this_thread::sleep_for(10s);
    for (const auto& unbounded : servers) {
        EXPECT_GE(unbounded->Requests().size(), 2u) << "asked again after the clamped wait";
        EXPECT_LE(unbounded->Requests().size(), 4u);
    }
    clients.clear();

    // Without a Retry-After, the service asks for 30 s.
    FaultServer tooMany;
    tooMany.Script({Status(429)});
    options.url = tooMany.Url("/2/httpapi");
    options.maxRetryDelaySeconds = 300.0;
    {
        auto client = Client();
        Log(*client, {"b"});
        ASSERT_TRUE(tooMany.WaitForRequests(1));
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "next try in 30.0 s: HTTP 429"));
}

TEST_F(DeliveryTest, BatchesAreCutByBytesAsTheUrlsPathOrTheSettingSays) {
    options.flushEventCount = 1000;
    options.flushIntervalSeconds = 100.0;
    const AnalyticsDictionary large{{"text", std::string(10'000, 'x')}};
    const auto bodies = [](const FaultServer& at) {
        std::vector<std::size_t> sizes;
        for (const FaultServer::Request& request : at.Requests()) sizes.push_back(request.body.size());
        return sizes;
    };
    struct Case {
        const char* path;
        std::size_t setting;
        std::size_t limit;
    };
    for (const Case& c : {Case{"/2/httpapi", 0, 1'000'000}, Case{"/batch", 0, 20'000'000},
                          Case{"/2/httpapi", 200'000, 200'000}}) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.setting));
        FaultServer fresh;
        std::filesystem::remove_all(m_dir.Path() / "analytics");
        options.url = fresh.Url(c.path);
        options.maxBatchBytes = c.setting;
        {
            auto client = Client();
            for (int i = 0; i < 300; ++i) client->LogEvent("large", large);
            client->UploadEvents();
            ASSERT_TRUE(WaitUntil([&] { return fresh.CountEvents().distinctInsertIds == 300; }));
        }
        const std::vector<std::size_t> sizes = bodies(fresh);
        for (const std::size_t size : sizes) EXPECT_LE(size, c.limit);
        const std::size_t total = std::accumulate(sizes.begin(), sizes.end(), std::size_t{0});
        EXPECT_LE(sizes.size(), total / c.limit + 2) << "each batch nearly full";
        if (c.limit == 20'000'000) {
            EXPECT_EQ(sizes.size(), 1u) << "3 MB go at once to /batch";
        }
    }

    // A record that no request may carry is dropped, the others go.
    FaultServer last;
    options.url = last.Url("/2/httpapi");
    options.maxBatchBytes = 64 * 1024;
    {
        auto client = Client();
        client->LogEvent("huge", {{"text", std::string(100'000, 'x')}});
        client->LogEvent("small", {});
        client->UploadEvents();
        ASSERT_TRUE(WaitUntil([&] { return last.CountEvents().distinctInsertIds == 1; }));
    }
    EXPECT_EQ(last.CountEvents().distinctEventTypes, std::vector<std::string>{"small"});
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "record dropped: larger than a request may be (65536 bytes) even alone: huge"));
}

TEST_F(DeliveryTest, AfterARefusalTheBatchGrowsBackSlowlyNeverStraightIntoTheRefusedSize) {
    options.flushEventCount = 5000;
    options.flushIntervalSeconds = 100.0;
    server.Script({Status(413)});
    auto client = Client();
    Log(*client, std::vector<std::string>(2500, "bulk"));
    client->UploadEvents();
    ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == 2500; }));
    EXPECT_EQ(BatchSizes(server), (std::vector<std::size_t>{2000, 1000, 1250, 250}));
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
    ASSERT_TRUE(server.WaitForRequests(2, 2s)) << "after the interval";
    EXPECT_EQ(BatchSizes(server), (std::vector<std::size_t>{3, 1}));

    client.reset();

    options.flushEventCount = 5000;
    options.flushIntervalSeconds = 100.0;
    client = Client();
    Log(*client, std::vector<std::string>(2500, "bulk"));
    client->UploadEvents();
    ASSERT_TRUE(server.WaitForRequests(4));
    EXPECT_EQ(BatchSizes(server), (std::vector<std::size_t>{3, 1, 2000, 500}));
    EXPECT_EQ(server.CountEvents().distinctInsertIds, 2504u);
}

TEST_F(DeliveryTest, WhatWasHandedOverSurvivesAKillAnOfflineStretchAndAQuitDuringAStuckRequest) {
    options.flushEventCount = 1;
    options.quitGraceSeconds = 0.3;
    server.Hold();  // accepted by no one: the process goes before an answer
    {
        auto client = Client();
        Log(*client, {"a"});
        ASSERT_TRUE(server.WaitForRequests(1));
        // Reported while the request hangs, then the quit: they still reach
        // the outbox, though the grace runs out.
        Log(*client, {"b", "c"});
        const auto quit = std::chrono::steady_clock::now();
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - quit, 1s) << "the quit grace is bounded";
    }

    options.url = "http://127.0.0.1:1/2/httpapi";  // offline: nothing listens
    {
        auto client = Client();
        Log(*client, {"d"});
        ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->storedCount() == 1; }));
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(client->channel().worker()->deliveredCount(), 0u);
    }
    server.Respond([](std::size_t, const FaultServer::Request&) { return FaultServer::Answer{}; });
    server.Release();

    options.url = server.Url("/2/httpapi");
    auto client = Client();
    ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == 4; }));
    EXPECT_EQ(server.CountEvents().distinctEventTypes, (std::vector<std::string>{"a", "b", "c", "d"}));
    client.reset();
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "delivery failed"));
}

TEST_F(DeliveryTest, AnAdjustPackageWhoseRequestARunLeftUnderWayIsNotSentAgain) {
    Engine::Runtime runtime;
    Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Adjust");
    const Vendors::AdjustReceiver& receiver = object.AddComponent<Vendors::AdjustReceiver>();
    options.url = server.Url();
    options.quitGraceSeconds = 0.0;
    const auto start = [&] {
        auto adjust = std::make_unique<AdjustClient>(options);
        Vendors::AdjustConfig config;
        config.appToken = "adj-token";
        adjust->Start(std::move(config), receiver);
        return adjust;
    };
    server.Hold();
    {
        auto adjust = start();
        ASSERT_TRUE(server.WaitForRequests(1)) << "the session package";
    }
    server.Release();
    const auto next = start();
    ASSERT_TRUE(server.WaitForRequests(2));
    std::this_thread::sleep_for(200ms);
    const auto requests = server.Requests();
    EXPECT_EQ(std::ranges::count(requests, std::string("/session"), &FaultServer::Request::path), 2)
        << "the session package of the second start only";
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning, "an earlier run ended while their request was under way"));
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

TEST_F(DeliveryTest, PlainHttpGoesOnlyToThisMachineAsTheParsedHostSays) {
    using Vendors::HttpTransport;
    for (const char* allowed : {"https://api2.amplitude.com/2/httpapi", "http://127.0.0.1:8080/x", "http://127.3.4.5/x",
                                "http://localhost:1/x", "http://LOCALHOST/x", "http://[::1]:8080/x"}) {
        EXPECT_EQ(HttpTransport::ProblemWithUrl(allowed), std::nullopt) << allowed;
    }
    for (const char* refused : {"http://127.0.0.1.example.invalid/x", "http://127.example.com/x", "http://10.0.0.1/x",
                                "http://localhost.example.com/x", "http://[::2]/x", "ftp://127.0.0.1/x", "not a url"}) {
        EXPECT_NE(HttpTransport::ProblemWithUrl(refused), std::nullopt) << refused;
    }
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

TEST_F(DeliveryTest, AnEventHandedOverAgainUnderItsIdIsStoredAndSentOnce) {
    options.flushEventCount = 1;
    auto client = Client();
    // While it waits in the outbox, and after the server has taken it.
    for (const auto& [other, expected] : {std::pair{"first", 2u}, std::pair{"second", 3u}}) {
        client->LogEvent("replayed", {}, {.insertId = "id-replayed"});
        client->LogEvent(other, {});
        ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == expected; }));
    }
    client.reset();
    EXPECT_EQ(server.CountEvents().events, 3u) << "once before it was sent, once after";
    EXPECT_EQ(server.CountEvents().distinctEventTypes, (std::vector<std::string>{"replayed", "first", "second"}));
}

TEST_F(DeliveryTest, AShortIdGoesWithTheServicesMinIdLengthOption) {
    options.flushEventCount = 1;
    auto client = Client();
    client->SetUserId("ab");
    client->LogEvent("short_user", {});
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(BodyOf(server.Requests()[0]).at("options").dump(), R"({"min_id_length":2})");
}

// Rows written as the earlier version or a broken writer left them.
void InsertRows(const std::filesystem::path& outbox, const std::vector<std::string>& records) {
    sqlite3* db = nullptr;
    sqlite3_open(outbox.c_str(), &db);
    for (const std::string& record : records) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO outbox(record) VALUES (?1)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, record.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
    }
    sqlite3_close(db);
}

TEST_F(DeliveryTest, AStoredRecordThatIsNotJsonIsSetAsideNeverJoinedIntoABody) {
    options.url = "http://127.0.0.1:1/2/httpapi";
    { static_cast<void>(Client()); }  // makes the outbox
    InsertRows(Outbox(), {R"({"event_type":"before","insert_id":"i1"})", R"({"event_type": broken)", "not json",
                          R"({"event_type":"after","insert_id":"i2"})"});
    options.url = server.Url("/2/httpapi");
    {
        auto client = Client();
        ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds == 2; }));
    }
    EXPECT_EQ(server.CountEvents().distinctEventTypes, (std::vector<std::string>{"before", "after"}));
    for (const FaultServer::Request& request : server.Requests()) EXPECT_TRUE(Json::accept(request.body));
    EXPECT_TRUE(AnyLine(log, LogLevel::Warning,
                        "[Amplitude] 2 stored record(s) are not valid JSON for amplitude: set aside in the outbox"));
}

TEST_F(DeliveryTest, ADamagedOutboxIsSalvagedOnceWithOneWarningAndTheNextRunIsQuiet) {
    options.url = "http://127.0.0.1:1/2/httpapi";
    options.flushEventCount = 1000;
    {
        auto client = Client();
        Log(*client, std::vector<std::string>(200, "kept"));
        ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->storedCount() == 200; }));
    }
    {
        // A checkpoint first, so that the records are in the file itself.
        sqlite3* db = nullptr;
        sqlite3_open(Outbox().c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Damage a page in the middle of the table.
        std::fstream file(Outbox(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(Outbox()) / 2));
        const std::string garbage(4096, '\x5A');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    log.Clear();
    options.url = server.Url("/2/httpapi");
    {
        auto client = Client();
        client->UploadEvents();
        ASSERT_TRUE(WaitUntil([&] { return server.CountEvents().distinctInsertIds > 100; }));
        std::this_thread::sleep_for(200ms);
    }
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[Amplitude] the outbox "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("readable records were copied into a new one"), std::string::npos) << warnings[0];
    std::size_t asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / "analytics")) {
        asides += entry.path().filename().string().starts_with("amplitude-outbox.db.corrupt-") &&
                  entry.path().extension() != ".db-wal";
    }
    EXPECT_GE(asides, 1u) << "the damaged file is kept beside";
    EXPECT_EQ(server.CountEvents().distinctInsertIds, server.CountEvents().events) << "each readable record once";

    log.Clear();
    { static_cast<void>(Client()); }
    EXPECT_TRUE(log.Lines().empty()) << "the next run is clean and says nothing";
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
        adjust->TrackEvent(Vendors::AdjustEvent("lvlup1"));
        EXPECT_EQ(attributions, std::vector<std::string>{"Organic"}) << "at the start, on the main thread";
    }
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
    EXPECT_EQ(Json::parse(adjustLines[1])["event_token"], "lvlup1");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DeliveryTest, LocalFilesRotateAtTheirSizeKeepingThreeOldOnes) {
    options.mode = DeliveryMode::Local;
    options.flushEventCount = 1;
    options.localFileMaxBytes = 2000;
    options.localFilesKept = 3;
    const AnalyticsDictionary padding{{"text", std::string(900, 'x')}};
    {
        auto client = Client();
        for (int i = 0; i < 20; ++i) {
            client->LogEvent("event_" + std::to_string(i), padding);
            ASSERT_TRUE(WaitUntil([&] { return client->channel().worker()->deliveredCount() == static_cast<std::size_t>(i + 1); }));
        }
    }
    const std::filesystem::path file = m_dir.Path() / "analytics" / "amplitude.jsonl";
    std::vector<std::string> names;
    for (const char* suffix : {".3", ".2", ".1", ""}) {
        const std::filesystem::path part = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(part)) << part;
        EXPECT_LT(std::filesystem::file_size(part), 2000u + 2000u);
        for (const std::string& line : ReadLines(part)) names.push_back(Json::parse(line)["event_type"]);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".4")) << "three old files kept";
    EXPECT_EQ(names.back(), "event_19");
    EXPECT_TRUE(std::ranges::is_sorted(names, {}, [](const std::string& name) { return std::stoi(name.substr(6)); }))
        << "the newest lines last, in order";
}

}  // namespace
}  // namespace QModulesTests::Analytics
