#pragma once
// HttpOutbox: posts JSON bodies to one URL on a worker thread of its own, in
// the order they were handed in, so that no network wait ever reaches the
// main thread.
//
// Bounded: at most `outboxCapacity` bodies wait; Post() refuses more. A body
// that fails for a reason that may pass (no connection, a time-out, HTTP 408,
// 429 or 5xx) is retried after a backoff, at most `maxAttempts` times; one
// the server refuses (another 4xx), or one out of attempts, is dropped with
// a warning. Later bodies wait behind a retried one, which keeps the order.
// TLS peers and host names are always verified.
//
// The outbox lives in memory only: what has not been delivered when it is
// destroyed is dropped (and counted in a warning). Destruction aborts the
// request in flight and joins the worker.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "analytics/vendors/ClientLog.h"
#include "analytics/vendors/DeliveryOptions.h"

namespace QModules::Analytics::Vendors {

class HttpOutbox {
public:
    // Called on the worker thread with the body of every 2xx answer, before
    // the next body is sent. It must not call back into the outbox's owner
    // in ways that wait for the worker.
    using AnswerHandler = std::function<void(const std::string& answer)>;

    // Why `url` cannot be used for delivery (not http or https, or plain http
    // to another machine, which would expose the client's secrets), or none.
    [[nodiscard]] static std::optional<std::string> ProblemWithUrl(std::string_view url);

    // Starts the worker. `options.url` must be usable (ProblemWithUrl).
    HttpOutbox(DeliveryOptions options, ClientLog log, AnswerHandler onAnswer = {});
    ~HttpOutbox();
    HttpOutbox(const HttpOutbox&) = delete;
    HttpOutbox& operator=(const HttpOutbox&) = delete;

    // Any thread. False when the outbox is full: the body is dropped.
    bool Post(std::string body);
    // Any thread. Bodies waiting for their backoff are tried at once (the
    // application is about to go to the background or to quit).
    void FlushNow();

private:
    using SteadyClock = std::chrono::steady_clock;
    struct Item {
        std::string body;
        int attempts = 0;
        SteadyClock::time_point notBefore{};
    };
    enum class Outcome { Delivered, Retry, Rejected, Aborted };

    void Run();
    // `handle` is the worker's CURL handle (kept out of this header).
    Outcome Send(void* handle, const std::string& body, std::string& answer, std::string& problem);
    [[nodiscard]] SteadyClock::duration Backoff(int failedAttempts) const;

    const DeliveryOptions m_options;
    const ClientLog m_log;
    const AnswerHandler m_onAnswer;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Item> m_items;  // the front one is being sent or waits for its backoff
    bool m_stopping = false;
    std::atomic<bool> m_abort{false};
    std::thread m_worker;  // last: it starts once everything above exists
};

}  // namespace QModules::Analytics::Vendors
