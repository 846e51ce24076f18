#pragma once
// DeliveryWorker: a vendor client's two worker threads. Records handed over
// from the main thread go to the client's OutboxStore at once, on a thread
// of their own (one transaction per hand-over batch), so that storing never
// waits behind a request in flight. The sending thread delivers them in
// batches in their order: once flushEventCount wait, once the oldest has
// waited flushIntervalSeconds, or on Flush(). A record leaves the outbox
// only when the server has accepted it or refused it for good.
//
// A batch is cut by count (maxBatchRecords and the service's own limit) and
// by bytes (maxBatchBytes, else the service's limit for the URL's path). Its
// body is built once from the stored texts and is the only copy held.
//
// Answers:
// - network errors, time-outs, 429 and 5xx are retried with exponential
//   backoff and jitter; a Retry-After (or the service's own wait after a
//   429) lengthens the wait, bounded by maxRetryDelaySeconds;
// - a 413 or a time-out halves the next batch; the size grows back by a
//   quarter after each success, and not past a size just refused until 16
//   batches have gone;
// - a refusal for good (a 400; for Adjust, its permanent answers) drops the
//   records it names, each logged with its reason, and the rest go on; one
//   that names none is split in halves until the refused record stands
//   alone, which is dropped with a warning naming it; one that blames the
//   request itself (a missing key) keeps them all, as below;
// - any other answer, and a certificate that does not verify (an error in
//   the log), keeps the records and backs off.
// For a service that does not deduplicate, a request that may have reached
// the server is never sent again: a network error after the whole request
// went out, or a run that ended during the request, drops its records with
// a warning.
//
// A record that is not valid JSON for the service is set aside (a warning
// naming the service and the count), never joined into a request.
//
// In local mode nothing goes to the network: each batch is appended to
// <data dir>/analytics/<service>.jsonl, one record a line; the file is
// renamed <service>.jsonl.1 (the older ones shifted up, localFilesKept of
// them kept) once it has reached localFileMaxBytes.
//
// Destruction keeps sending for at most quitGraceSeconds (it stops at the
// first failure), then aborts the transfer in flight; everything handed over
// reaches the outbox before the threads end, whatever the grace.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/vendors/ClientLog.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/IWireFormat.h"
#include "analytics/vendors/OutboxStore.h"

namespace QModules::Analytics::Vendors {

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

    // Any thread; costs a move and a wake-up. `key` (may be empty) marks the
    // record as one the outbox stores once (OutboxStore).
    void HandOver(std::string record, std::string key = {});
    // Any thread: sends what waits now, backoff or not.
    void Flush();

    // Records handed over so far that the outbox holds or is done with, in
    // the order they were handed over (any thread).
    [[nodiscard]] std::size_t storedCount() const { return m_stored.load(); }
    // Records accepted by the server, or written locally (any thread).
    [[nodiscard]] std::size_t deliveredCount() const { return m_delivered.load(); }

private:
    using SteadyClock = std::chrono::steady_clock;
    enum class Outcome { Progress, Failed };
    struct Taken {
        std::vector<std::int64_t> ids;
        std::vector<std::string> labels;
    };

    void Store();
    void Send();
    void OpenStore();
    [[nodiscard]] std::size_t Waiting() const;
    void DropAttemptedBefore();
    Outcome SendBatch(HttpTransport* transport);
    Outcome WriteLocally();
    Outcome Answer(const HttpResult& result, const Taken& taken);
    void Drop(const std::vector<std::int64_t>& ids);
    void SetAsideInvalid(const std::vector<std::int64_t>& ids);
    void Shrink(std::size_t refused, const char* why);
    void GrowAfterSuccess();
    // `kept`: the records stay for the next attempt.
    void BackOff(const HttpResult& result, const std::string& problem, bool kept = true);

    const std::string m_service;
    const DeliveryOptions m_options;
    const std::unique_ptr<IWireFormat> m_wire;
    const ClientLog m_log;
    const std::size_t m_maxRecords;
    const std::size_t m_maxBytes;

    std::mutex m_mutex;  // guards the members below up to m_oldestSince
    std::condition_variable m_wake;
    std::condition_variable m_senderExited;
    std::vector<OutboxStore::Incoming> m_handOver;
    std::size_t m_handedOver = 0;   // records given to HandOver so far
    std::size_t m_flushUpTo = 0;    // a flush waits until this many are stored
    std::size_t m_beingStored = 0;  // taken by the storing thread, not yet committed
    bool m_storeReady = false;
    bool m_flushRequested = false;
    bool m_closing = false;
    bool m_senderDone = false;
    SteadyClock::time_point m_oldestSince = SteadyClock::time_point::max();
    std::atomic<bool> m_abort{false};
    std::atomic<std::size_t> m_stored{0};
    std::atomic<std::size_t> m_delivered{0};

    mutable std::mutex m_storeMutex;  // one thread at a time in the store
    std::unique_ptr<OutboxStore> m_store;

    // Sending thread only.
    std::size_t m_batchLimit = 0;
    std::size_t m_ceiling = 0;  // 0: none; else the batch stays below a size just refused
    int m_successesUnderCeiling = 0;
    bool m_probing = false;  // halving a batch to find the record a server refuses
    int m_failures = 0;
    SteadyClock::time_point m_notBefore{};

    // Last: they start once everything above exists.
    std::thread m_storer;
    std::thread m_sender;
};

}  // namespace QModules::Analytics::Vendors
