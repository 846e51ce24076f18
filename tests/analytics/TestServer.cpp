/*
 * Runs an HTTP server on its own thread and records each POST before answering it. A handler
 * stores the request, wakes waiting tests, blocks while the server is held, then asks the
 * responder for an answer and sends it after any delay. One mutex guards the requests, the
 * responder and the hold flag, and one condition variable serves both handlers and tests.
 */
#include "tests/analytics/TestServer.h"

#include <httplib.h>

#include <set>
#include <stdexcept>
#include <thread>

namespace QModulesTests::Analytics {

struct TestServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Request> requests;
    Responder responder;
    bool held = false;
};

Engine::Json TestServer::Request::json() const { return Engine::Json::parse(body); }

TestServer::TestServer() : m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    impl.server.Post(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        Answer answer;
        {
            std::unique_lock lock(impl.mutex);
            Request received{request.path, request.body, {}, 0};
            for (const auto& [key, value] : request.params) received.form[key] = value;
            impl.requests.push_back(received);
            const std::size_t index = impl.requests.size() - 1;
            // Signalled before the handler waits for release, so WaitForRequests can see requests
            // that are still held.
            impl.changed.notify_all();
            impl.changed.wait(lock, [&impl] { return !impl.held; });
            // Runs with the mutex locked, so calls to the responder do not overlap. A responder
            // must not call back into the server's locking methods, or it would deadlock.
            if (impl.responder) answer = impl.responder(index, received);
            // Indexed afresh, because other requests may have grown the vector while the wait had
            // the mutex unlocked.
            impl.requests[index].status = answer.status;
        }
        // Sleeps after the mutex is released, so a slow answer does not stall other requests or
        // the test.
        if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
        if (answer.retryAfter) response.set_header("Retry-After", std::to_string(*answer.retryAfter));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    // An idle kept-alive connection holds stop() for this long.
    impl.server.set_keep_alive_timeout(1);
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) throw std::runtime_error("the test server found no free port");
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // stop() only stops a server that is already listening.
    while (!impl.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
    // A handler still held would never return, and the shutdown below would wait for it.
    Release();
    m_impl->server.stop();
    m_impl->thread.join();
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

void TestServer::Respond(Responder responder) {
    const std::lock_guard lock(m_impl->mutex);
    m_impl->responder = std::move(responder);
}

void TestServer::Hold() {
    const std::lock_guard lock(m_impl->mutex);
    m_impl->held = true;
}

void TestServer::Release() {
    {
        const std::lock_guard lock(m_impl->mutex);
        m_impl->held = false;
    }
    // Handlers and tests wait on the same variable for different conditions, so waking just one
    // could miss the right one.
    m_impl->changed.notify_all();
}

bool TestServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_impl->mutex);
    return m_impl->changed.wait_for(lock, timeout, [&] { return m_impl->requests.size() >= count; });
}

std::vector<TestServer::Request> TestServer::Requests() const {
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

TestServer::Counted TestServer::CountEvents() const {
    Counted counted;
    std::set<std::string> ids;
    for (const Request& request : Requests()) {
        if (request.status < 200 || request.status >= 300) continue;
        // Parses without throwing; unreadable text gives a value that is not an object and is
        // skipped.
        const Engine::Json body = Engine::Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("events")) continue;
        for (const Engine::Json& event : body["events"]) {
            ++counted.events;
            // A batch of two events accepted twice counts as 4 events but 2 distinct ids. Events
            // without an insert_id share the empty one and count as a single id.
            if (ids.insert(event.value("insert_id", "")).second) {
                counted.distinctEventTypes.push_back(event.value("event_type", ""));
            }
        }
    }
    counted.distinctInsertIds = ids.size();
    return counted;
}

}  // namespace QModulesTests::Analytics
