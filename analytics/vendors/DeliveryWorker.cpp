/*
 * Runs one thread that moves records from a hand-over list into an outbox and from there, oldest
 * first, to the server or a local file. HandOver and Flush only change state under the mutex and
 * wake the thread; storage and network work happens in Run with the mutex released. SendBatch
 * takes records out of the outbox once they are accepted or dropped for good, and BackOff sets the
 * earliest time of the next try. The destructor lets the thread finish within a grace period, then
 * aborts it and joins.
 */
#include "analytics/vendors/DeliveryWorker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

#include "analytics/vendors/HttpTransport.h"
#include "analytics/vendors/OutboxStore.h"

namespace QModules::Analytics::Vendors {

namespace {

using Engine::LogLevel;

constexpr const char* kFolder = "analytics";

// Only chooses the wording of the log line in BackOff; the delay and the kept records are the same
// either way.
bool IsRetryable(const HttpResult& result) {
    if (result.kind == HttpResult::Kind::NetworkError) return true;
    return result.kind == HttpResult::Kind::Answered &&
           (result.status == 408 || result.status == 429 || (result.status >= 500 && result.status < 600));
}

std::string Describe(const HttpResult& result) {
    if (result.kind != HttpResult::Kind::Answered) return result.problem;
    std::string text = fmt::format("HTTP {}", result.status);
    if (!result.body.empty()) text += ": " + result.body.substr(0, 200);
    return text;
}

}  // namespace

DeliveryWorker::DeliveryWorker(std::string service, DeliveryOptions options, std::unique_ptr<IWireFormat> wire,
                               ClientLog log)
    : m_service(std::move(service)),
      m_options(std::move(options)),
      m_wire(std::move(wire)),
      m_log(std::move(log)),
      m_batchLimit(std::max<std::size_t>(1, std::min(m_options.maxBatchRecords, m_wire->maxBatch()))) {
    // Started in the body, when the members set above are ready, because Run uses them at once.
    m_worker = std::thread([this] { Run(); });
}

DeliveryWorker::~DeliveryWorker() {
    std::unique_lock lock(m_mutex);
    m_closing = true;
    m_wake.notify_all();
    const auto grace = std::chrono::duration<double>(std::max(m_options.quitGraceSeconds, 0.0));
    // Waiting releases the mutex, which the worker needs to take the last records and to report
    // m_done. It ends early once the worker is done.
    m_exited.wait_for(lock, grace, [this] { return m_done; });
    lock.unlock();
    // Set only after the grace period: Run leaves its loop on it, and the transport was given the
    // same flag.
    m_abort = true;
    m_wake.notify_all();
    m_worker.join();
}

void DeliveryWorker::HandOver(std::string record) {
    const std::lock_guard lock(m_mutex);
    // No wake-up is lost by this: the worker checks m_handOver under the same mutex before it
    // sleeps.
    const bool wasEmpty = m_handOver.empty();
    m_handOver.push_back(std::move(record));
    // The worker takes everything that waits at once: one wake-up per batch.
    if (wasEmpty) m_wake.notify_all();
}

void DeliveryWorker::Flush() {
    const std::lock_guard lock(m_mutex);
    m_flushRequested = true;
    m_wake.notify_all();
}

void DeliveryWorker::Run() {
    std::unique_ptr<OutboxStore> store;
    const std::filesystem::path file =
        m_options.dataDir.empty() ? std::filesystem::path()
                                  : m_options.dataDir / kFolder / (m_service + "-outbox.db");
    try {
        store = std::make_unique<OutboxStore>(file, m_options.outboxCapacity);
    } catch (const std::runtime_error& e) {
        m_log.Write(LogLevel::Error, std::string(e.what()) + "; records are kept in memory for this run");
        store = std::make_unique<OutboxStore>(std::filesystem::path(), m_options.outboxCapacity);
    }
    std::unique_ptr<HttpTransport> transport;
    // Stays null in local mode, which SendBatch takes as the sign to write to the local file.
    if (m_options.mode == DeliveryMode::Remote) transport = std::make_unique<HttpTransport>(m_options.timeoutSeconds, m_abort);

    // At most a year, so that adding it to a time point cannot overflow.
    constexpr double kLongestInterval = 3.2e7;
    const auto interval = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(std::min(m_options.flushIntervalSeconds, kLongestInterval)));
    // What an earlier run left goes first, at once.
    SteadyClock::time_point oldestSince =
        store->Count() > 0 ? SteadyClock::now() - interval : SteadyClock::time_point::max();
    // True while a batch that was due is still being sent in parts; it keeps the rest due even
    // below flushEventCount.
    bool flushing = false;

    std::unique_lock lock(m_mutex);
    for (;;) {
        std::vector<std::string> incoming;
        incoming.swap(m_handOver);
        if (m_flushRequested) {
            m_flushRequested = false;
            flushing = true;
            // A flush also cancels a running back-off, so the next attempt is made at once.
            m_notBefore = {};
        }
        const bool closing = m_closing;
        lock.unlock();
        if (m_abort) break;

        if (!incoming.empty()) {
            try {
                const std::size_t dropped = store->Append(incoming);
                m_stored += incoming.size();
                // The maximum stands for an empty outbox. Records that join others already waiting
                // do not restart the interval.
                if (oldestSince == SteadyClock::time_point::max()) oldestSince = SteadyClock::now();
                if (dropped > 0) {
                    m_droppedForSpace += dropped;
                    m_log.Write(LogLevel::Warning,
                                fmt::format("outbox full ({} records): the {} oldest dropped, {} dropped in this run",
                                            m_options.outboxCapacity, dropped, m_droppedForSpace));
                }
            } catch (const std::runtime_error& e) {
                m_log.Write(LogLevel::Error, fmt::format("{} record(s) lost: {}", incoming.size(), e.what()));
            }
        }

        const SteadyClock::time_point now = SteadyClock::now();
        const bool waiting = store->Count() > 0;
        const bool due = waiting && (flushing || closing || store->Count() >= m_options.flushEventCount ||
                                     now - oldestSince >= interval);
        // Closing ignores the back-off, so what waits gets a last attempt.
        if (due && (now >= m_notBefore || closing)) {
            const Outcome outcome = SendBatch(*store, transport.get());
            // A batch that was due goes on until it is all out (a 413 split
            // it, or it was larger than one request) or an attempt fails.
            flushing = outcome == Outcome::Progress && store->Count() > 0;
            if (store->Count() == 0) oldestSince = SteadyClock::time_point::max();
            // One failed attempt ends the run at shutdown, since waiting for a retry would use up
            // the grace period. The records stay in the outbox.
            if (outcome == Outcome::Failed && closing) break;
            lock.lock();
            // The top of the loop expects the mutex to be held.
            continue;
        }
        if (closing && !waiting) break;

        lock.lock();
        // New records end the wait even during a back-off, so they reach the outbox without
        // waiting for the next attempt.
        const auto woken = [this] { return m_closing || m_flushRequested || !m_handOver.empty(); };
        if (!waiting) {
            m_wake.wait(lock, woken);
        } else {
            // A due batch waits only for the back-off. Otherwise the later time counts: with the
            // interval ending at 30 s and the back-off at 40 s, the worker wakes at 40 s.
            m_wake.wait_until(lock, due ? m_notBefore : std::max(m_notBefore, oldestSince + interval), woken);
        }
    }
    // Each break above leaves with the mutex released, so it is taken anew here.
    lock = std::unique_lock(m_mutex);
    m_done = true;
    m_exited.notify_all();
}

// Progress means the outbox or the batch limit has changed and the next call can follow at once;
// Failed means the same records wait for a later try.
DeliveryWorker::Outcome DeliveryWorker::SendBatch(OutboxStore& store, HttpTransport* transport) {
    std::vector<OutboxStore::Row> rows;
    try {
        rows = store.Oldest(m_batchLimit);
    } catch (const std::runtime_error& e) {
        BackOff({}, e.what());
        return Outcome::Failed;
    }
    std::vector<const std::string*> records;
    records.reserve(rows.size());
    // These point into rows, which must stay unchanged until the request is built or the lines are
    // written.
    for (const OutboxStore::Row& row : rows) records.push_back(&row.record);
    std::vector<std::int64_t> ids;
    ids.reserve(rows.size());
    for (const OutboxStore::Row& row : rows) ids.push_back(row.id);

    HttpResult result;
    if (transport == nullptr) {
        if (!WriteLocally(records)) return Outcome::Failed;
        // A local write counts as a 200 answer, so the records are removed and counted on the same
        // path as delivered ones.
        result.kind = HttpResult::Kind::Answered;
        result.status = 200;
    } else {
        result = transport->Post(m_wire->Request(m_options.url, records));
    }
    // No back-off and no warning here: the attempt was cut short, not refused, and the records
    // stay stored.
    if (result.kind == HttpResult::Kind::Aborted) return Outcome::Failed;

    try {
        if (result.kind == HttpResult::Kind::Answered && result.status >= 200 && result.status < 300) {
            // Removed only after the server has accepted them. If Remove throws, the batch is kept
            // and sent again later.
            store.Remove(ids);
            m_delivered += ids.size();
            m_failures = 0;
            m_notBefore = {};
            // Grows back after a 413 split: a limit cut to 500 becomes 1000 after one success,
            // then 2000 if the options and the service allow it.
            m_batchLimit = std::min(m_batchLimit * 2, std::min(m_options.maxBatchRecords, m_wire->maxBatch()));
            m_batchLimit = std::max<std::size_t>(m_batchLimit, 1);
            return Outcome::Progress;
        }
        if (result.kind == HttpResult::Kind::Answered && result.status == 413) {
            if (rows.size() > 1) {
                // Halves what was really sent, which may be less than the limit: 2000 becomes
                // 1000, and 3 becomes 1.
                m_batchLimit = rows.size() / 2;
                m_log.Write(LogLevel::Info, fmt::format("batch of {} too large: sending {} at a time", rows.size(),
                                                        m_batchLimit));
            } else {
                m_log.Write(LogLevel::Warning, "record dropped: too large for the server even alone");
                // Kept, it would stay the oldest record and block all those behind it.
                store.Remove(ids);
            }
            return Outcome::Progress;
        }
        if (result.kind == HttpResult::Kind::Answered && result.status == 400) {
            const auto invalid = m_wire->InvalidRecords(result.body, rows.size());
            if (!invalid.empty()) {
                std::vector<std::int64_t> rejected;
                for (const auto& [index, reason] : invalid) {
                    // Positions in the batch match ids and rows, as all three keep the order of
                    // Oldest.
                    rejected.push_back(ids[index]);
                    m_log.Write(LogLevel::Warning, "record dropped, the server rejects it (" + reason +
                                                       "): " + rows[index].record.substr(0, 300));
                }
                // Only the rejected records go; the others are sent again in the next batch.
                store.Remove(rejected);
                return Outcome::Progress;
            }
        }
    } catch (const std::runtime_error& e) {
        BackOff({}, e.what());
        return Outcome::Failed;
    }
    // Any other answer, such as a 403 or a 400 that names no record, keeps the whole batch.
    BackOff(result, Describe(result));
    return Outcome::Failed;
}

bool DeliveryWorker::WriteLocally(const std::vector<const std::string*>& records) {
    if (m_options.dataDir.empty()) {
        for (const std::string* record : records) m_log.Write(LogLevel::Info, "not sent (local mode): " + *record);
        return true;
    }
    const std::filesystem::path file = m_options.dataDir / kFolder / (m_service + ".jsonl");
    std::string lines;
    for (const std::string* record : records) lines.append(*record).push_back('\n');
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << lines;
    // Flushed before the check, so that a failed write shows in the stream before SendBatch
    // removes the records.
    out.flush();
    if (out) return true;
    BackOff({}, "cannot write " + file.string());
    return false;
}

void DeliveryWorker::BackOff(const HttpResult& result, const std::string& problem) {
    ++m_failures;
    thread_local std::mt19937_64 random{std::random_device{}()};
    // With the default options the first failure gives 2 s and so a wait of 1 to 2 s, and the
    // third 8 s and so 4 to 8 s. The ninth would give 512 s and is capped at 300 s. Only a success
    // resets the count.
    const double full = std::min(m_options.retryDelaySeconds * std::pow(2.0, m_failures - 1),
                                 m_options.maxRetryDelaySeconds);
    // Equal jitter: half the delay for sure, the other half at random.
    double seconds = full / 2.0 + std::uniform_real_distribution<double>(0.0, full / 2.0)(random);
    // The server's wish can lengthen the wait but not shorten it.
    if (result.retryAfterSeconds) seconds = std::max(seconds, *result.retryAfterSeconds);
    m_notBefore = SteadyClock::now() +
                  std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    const bool certificate = result.kind == HttpResult::Kind::CertificateError;
    const char* what = certificate           ? "the server's certificate does not verify"
                       : IsRetryable(result) ? "delivery failed"
                                             : "the server refused the batch";
    m_log.Write(certificate ? LogLevel::Error : LogLevel::Warning,
                fmt::format("{} (attempt {}), records kept, next try in {:.1f} s: {}", what, m_failures, seconds,
                            problem));
}

}  // namespace QModules::Analytics::Vendors
