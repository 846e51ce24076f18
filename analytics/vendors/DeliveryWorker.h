#pragma once
// DeliveryWorker: a vendor client's worker thread. Records handed over from
// the main thread are stored in the client's OutboxStore (one transaction
// per hand-over batch) and sent in batches in their order: once
// flushEventCount wait, once the oldest has waited flushIntervalSeconds, or
// on Flush(). A record leaves the outbox only when the server has accepted
// it (or rejected it for good: one named invalid in a 400, or one alone too
// large for a 413); everything else keeps it for a later attempt, in this
// run or the next.
//
// Answers: network errors, time-outs, 429 (after its Retry-After) and 5xx
// are retried with exponential backoff and jitter; a 413 halves the batch;
// a 400 that names invalid records drops only those and sends the rest; any
// other answer, and a certificate that does not verify (an error in the
// log), keeps the records and backs off.
//
// In local mode nothing goes to the network: each batch is appended to
// <data dir>/analytics/<service>.jsonl, one record a line.
//
// Destruction keeps sending for at most quitGraceSeconds (it stops at the
// first failure), then aborts the transfer in flight and joins the worker;
// what is left stays in the outbox.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/vendors/ClientLog.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/IWireFormat.h"

namespace QModules::Analytics::Vendors {

class OutboxStore;
class HttpTransport;

class DeliveryWorker {
public:
    // `service` names the files ("amplitude": amplitude-outbox.db and
    // amplitude.jsonl). Remote mode needs a usable options.url
    // (HttpTransport::ProblemWithUrl).
    DeliveryWorker(std::string service, DeliveryOptions options, std::unique_ptr<IWireFormat> wire, ClientLog log);
    ~DeliveryWorker();
    DeliveryWorker(const DeliveryWorker&) = delete;
    DeliveryWorker& operator=(const DeliveryWorker&) = delete;

    // Any thread; costs a move and a wake-up.
    void HandOver(std::string record);
    // Any thread: sends what waits now, backoff or not.
    void Flush();

    // Records stored in the outbox since the start (any thread).
    [[nodiscard]] std::size_t storedCount() const { return m_stored.load(); }
    // Records accepted by the server, or written locally (any thread).
    [[nodiscard]] std::size_t deliveredCount() const { return m_delivered.load(); }

private:
    using SteadyClock = std::chrono::steady_clock;
    enum class Outcome { Progress, Failed };

    void Run();
    Outcome SendBatch(OutboxStore& store, HttpTransport* transport);
    bool WriteLocally(const std::vector<const std::string*>& records);
    void BackOff(const HttpResult& result, const std::string& problem);

    const std::string m_service;
    const DeliveryOptions m_options;
    const std::unique_ptr<IWireFormat> m_wire;
    const ClientLog m_log;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_exited;
    std::vector<std::string> m_handOver;
    bool m_flushRequested = false;
    bool m_closing = false;
    bool m_done = false;
    std::atomic<bool> m_abort{false};
    std::atomic<std::size_t> m_stored{0};
    std::atomic<std::size_t> m_delivered{0};

    // Worker thread only.
    std::size_t m_batchLimit = 0;
    int m_failures = 0;
    SteadyClock::time_point m_notBefore{};
    std::size_t m_droppedForSpace = 0;

    std::thread m_worker;  // last: it starts once everything above exists
};

}  // namespace QModules::Analytics::Vendors
