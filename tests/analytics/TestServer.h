#pragma once
// TestServer: an HTTP server on 127.0.0.1 (a free port) that records every
// POST it receives and answers as the test says, standing in for a vendor's
// service. Handlers run on the server's threads; everything here may be
// called from the test's thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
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
        [[nodiscard]] Engine::Json json() const;
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
        // Held this long before answering.
        std::chrono::milliseconds delay{0};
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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace QModulesTests::Analytics
