#pragma once
// TestServer: an HTTP server on 127.0.0.1 (a free port) that records every
// POST it receives and answers as the test says, standing in for a vendor's
// service. Handlers run on the server's threads; everything here may be
// called from the test's thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/storage/Json.h"

namespace QModulesTests::Analytics {

class TestServer {
public:
    struct Request {
        std::string path;
        std::string body;
        // The parameters of a form-encoded body, decoded; empty otherwise.
        std::map<std::string, std::string> form;
        // What the server answered; 0 while it has not.
        int status = 0;
        [[nodiscard]] Engine::Json json() const;
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
        // Held this long before answering.
        std::chrono::milliseconds delay{0};
        // Sent as the Retry-After header, in seconds.
        std::optional<int> retryAfter;
    };
    // `index` counts requests from 0.
    using Responder = std::function<Answer(std::size_t index, const Request& request)>;

    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    [[nodiscard]] std::string Url(const std::string& path = "/") const;
    void Respond(Responder responder);
    // While held, requests are received (and counted) but not answered.
    void Hold();
    void Release();

    // True once `count` requests have arrived.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    [[nodiscard]] std::vector<Request> Requests() const;

    // What an events service that ignores a repeated insert_id counts: the
    // events of every batch answered with a 2xx, and their distinct ids.
    struct Counted {
        std::size_t events = 0;
        std::vector<std::string> distinctEventTypes;  // in arrival order, repeats of an insert_id left out
        std::size_t distinctInsertIds = 0;
    };
    [[nodiscard]] Counted CountEvents() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace QModulesTests::Analytics
