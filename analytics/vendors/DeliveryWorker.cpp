#include "analytics/vendors/DeliveryWorker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>

#include "analytics/vendors/HttpTransport.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

namespace {

using Engine::LogLevel;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kFolder = "analytics";
// At most a year, so that adding it to a time point cannot overflow.
constexpr double kLongestWaitSeconds = 3.2e7;
// Batches that must go after a size was refused before the size may grow
// past it again.
constexpr int kSuccessesUnderCeiling = 16;

bool IsSuccess(const HttpResult& result) {
    return result.kind == HttpResult::Kind::Answered && result.status >= 200 && result.status < 300;
}

bool IsRetryable(const HttpResult& result) {
    if (result.kind == HttpResult::Kind::NetworkError || result.kind == HttpResult::Kind::TimedOut) return true;
    return result.kind == HttpResult::Kind::Answered &&
           (result.status == 408 || result.status == 429 || (result.status >= 500 && result.status < 600));
}

std::string Describe(const HttpResult& result) {
    if (result.kind != HttpResult::Kind::Answered) return result.problem;
    std::string text = fmt::format("HTTP {}", result.status);
    if (!result.body.empty()) text += ": " + result.body.substr(0, 200);
    return text;
}

std::string Join(const std::vector<std::string>& labels) {
    constexpr std::size_t kNamedAtMost = 10;
    std::string text;
    for (std::size_t i = 0; i < std::min(labels.size(), kNamedAtMost); ++i) text += (i > 0 ? ", " : "") + labels[i];
    if (labels.size() > kNamedAtMost) text += fmt::format(" and {} more", labels.size() - kNamedAtMost);
    return text;
}

// `seconds` (at most kLongestWaitSeconds) after `from`.
SteadyClock::time_point Later(SteadyClock::time_point from, double seconds) {
    return from + std::chrono::duration_cast<SteadyClock::duration>(
                      std::chrono::duration<double>(std::clamp(seconds, 0.0, kLongestWaitSeconds)));
}

// Renames a full local file <name>.1, the older ones one further, keeping
// `kept` of them.
void RotateIfFull(const std::filesystem::path& file, std::uintmax_t maxBytes, int kept) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size < maxBytes) return;
    const auto numbered = [&file](int n) { return std::filesystem::path(file.string() + "." + std::to_string(n)); };
    if (kept <= 0) {
        std::filesystem::remove(file, error);
        return;
    }
    std::filesystem::remove(numbered(kept), error);
    for (int n = kept - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), error);
    std::filesystem::rename(file, numbered(1), error);
}

}  // namespace

DeliveryWorker::DeliveryWorker(std::string service, DeliveryOptions options, std::unique_ptr<IWireFormat> wire,
                               ClientLog log)
    : m_service(std::move(service)),
      m_options(std::move(options)),
      m_wire(std::move(wire)),
      m_log(std::move(log)),
      m_maxRecords(std::max<std::size_t>(1, std::min(m_options.maxBatchRecords, m_wire->maxBatch()))),
      m_maxBytes(m_options.maxBatchBytes > 0 ? m_options.maxBatchBytes : m_wire->maxBodyBytes(m_options.url)),
      m_batchLimit(m_maxRecords) {
    m_storer = std::thread([this] { Store(); });
    m_sender = std::thread([this] { Send(); });
}

DeliveryWorker::~DeliveryWorker() {
    std::unique_lock lock(m_mutex);
    m_closing = true;
    m_wake.notify_all();
    const auto grace = std::chrono::duration<double>(std::clamp(m_options.quitGraceSeconds, 0.0, kLongestWaitSeconds));
    m_senderExited.wait_for(lock, grace, [this] { return m_senderDone; });
    lock.unlock();
    m_abort = true;
    m_wake.notify_all();
    m_sender.join();
    // Not aborted: what was handed over is stored whatever the grace.
    m_storer.join();
}

void DeliveryWorker::HandOver(std::string record, std::string key) {
    const std::lock_guard lock(m_mutex);
    const bool wasEmpty = m_handOver.empty();
    m_handOver.push_back({std::move(record), std::move(key)});
    ++m_handedOver;
    // The storing thread takes everything that waits at once: one wake-up
    // per batch.
    if (wasEmpty) m_wake.notify_all();
}

void DeliveryWorker::Flush() {
    const std::lock_guard lock(m_mutex);
    // What was handed over before the flush goes with it.
    m_flushRequested = true;
    m_flushUpTo = m_handedOver;
    m_wake.notify_all();
}

void DeliveryWorker::OpenStore() {
    const std::filesystem::path file =
        m_options.dataDir.empty() ? std::filesystem::path() : m_options.dataDir / kFolder / (m_service + "-outbox.db");
    std::unique_ptr<OutboxStore> store;
    try {
        store = std::make_unique<OutboxStore>(file, m_options.outboxCapacity, m_log);
    } catch (const std::runtime_error& e) {
        m_log.Write(LogLevel::Error, std::string(e.what()) + "; records are kept in memory for this run");
        store = std::make_unique<OutboxStore>(std::filesystem::path(), m_options.outboxCapacity, m_log);
    }
    const std::lock_guard lock(m_storeMutex);
    m_store = std::move(store);
}

std::size_t DeliveryWorker::Waiting() const {
    const std::lock_guard lock(m_storeMutex);
    return m_store->Count();
}

void DeliveryWorker::Store() {
    OpenStore();
    const bool leftByEarlierRun = Waiting() > 0;
    std::unique_lock lock(m_mutex);
    // What an earlier run left goes first, at once.
    if (leftByEarlierRun) m_oldestSince = SteadyClock::time_point::min();
    m_storeReady = true;
    m_wake.notify_all();
    std::size_t droppedForSpace = 0;
    for (;;) {
        m_wake.wait(lock, [this] { return !m_handOver.empty() || m_closing; });
        if (m_handOver.empty()) break;
        std::vector<OutboxStore::Incoming> incoming;
        incoming.swap(m_handOver);
        m_beingStored = incoming.size();
        lock.unlock();

        bool wasEmpty = false;
        bool isEmpty = true;
        OutboxStore::Appended appended;
        {
            const std::lock_guard storeLock(m_storeMutex);
            wasEmpty = m_store->Count() == 0;
            try {
                appended = m_store->Append(incoming);
            } catch (const std::runtime_error& e) {
                m_log.Write(LogLevel::Error, fmt::format("{} record(s) lost: {}", incoming.size(), e.what()));
            }
            isEmpty = m_store->Count() == 0;
        }
        if (appended.dropped > 0) {
            droppedForSpace += appended.dropped;
            m_log.Write(LogLevel::Warning, fmt::format("outbox full ({} records): the {} oldest dropped, {} dropped in this run",
                                                       m_options.outboxCapacity, appended.dropped, droppedForSpace));
        }
        if (appended.known > 0) {
            m_log.Write(LogLevel::Info, fmt::format("{} record(s) handed over again were stored before: not stored twice",
                                                    appended.known));
        }
        lock.lock();
        m_beingStored = 0;
        m_stored += incoming.size();
        if (wasEmpty && !isEmpty) m_oldestSince = SteadyClock::now();
        m_wake.notify_all();
    }
}

void DeliveryWorker::Send() {
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_storeReady; });
    }
    std::unique_ptr<HttpTransport> transport;
    if (m_options.mode == DeliveryMode::Remote) {
        transport = std::make_unique<HttpTransport>(m_options.timeoutSeconds, m_abort, m_wire->deduplicates());
    }
    if (!m_wire->deduplicates()) DropAttemptedBefore();

    const auto interval = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(std::clamp(m_options.flushIntervalSeconds, 0.0, kLongestWaitSeconds)));
    std::unique_lock lock(m_mutex);
    bool flushing = false;
    for (;;) {
        if (m_abort) break;
        if (m_flushRequested && m_stored >= m_flushUpTo) {
            m_flushRequested = false;
            flushing = true;
            m_notBefore = {};
        }
        const bool closing = m_closing;
        const bool beingStored = !m_handOver.empty() || m_beingStored > 0;
        const SteadyClock::time_point oldestSince = m_oldestSince;
        lock.unlock();

        const std::size_t waiting = Waiting();
        const SteadyClock::time_point now = SteadyClock::now();
        const bool overdue = oldestSince == SteadyClock::time_point::min() ||
                             (oldestSince != SteadyClock::time_point::max() && now - oldestSince >= interval);
        const bool due = waiting > 0 && (flushing || closing || waiting >= m_options.flushEventCount || overdue);
        if (due && (now >= m_notBefore || closing)) {
            const Outcome outcome = transport ? SendBatch(transport.get()) : WriteLocally();
            lock.lock();
            const bool empty = Waiting() == 0;
            if (empty) {
                m_oldestSince = SteadyClock::time_point::max();
                m_probing = false;
            }
            // A batch that was due goes on until it is all out (a 413 split
            // it, or it was larger than one request) or an attempt fails.
            flushing = outcome == Outcome::Progress && !empty;
            if (outcome == Outcome::Failed && closing) break;
            continue;
        }
        if (closing && waiting == 0 && !beingStored) {
            lock.lock();
            break;
        }

        lock.lock();
        const std::size_t storedBefore = m_stored;
        const auto woken = [this, storedBefore] {
            return m_abort || m_closing || m_flushRequested || m_stored != storedBefore;
        };
        SteadyClock::time_point wakeAt = SteadyClock::time_point::max();
        if (waiting > 0) {
            const bool timed = oldestSince != SteadyClock::time_point::max() && oldestSince != SteadyClock::time_point::min();
            wakeAt = due ? m_notBefore : std::max(m_notBefore, timed ? oldestSince + interval : oldestSince);
        }
        if (wakeAt == SteadyClock::time_point::max()) {
            m_wake.wait(lock, woken);
        } else {
            m_wake.wait_until(lock, wakeAt, woken);
        }
    }
    m_senderDone = true;
    m_senderExited.notify_all();
}

void DeliveryWorker::DropAttemptedBefore() {
    std::vector<OutboxStore::Row> rows;
    {
        const std::lock_guard lock(m_storeMutex);
        try {
            rows = m_store->Attempted();
        } catch (const std::runtime_error& e) {
            m_log.Write(LogLevel::Error, e.what());
        }
    }
    if (rows.empty()) return;
    std::vector<std::int64_t> ids;
    std::vector<std::string> labels;
    for (const OutboxStore::Row& row : rows) {
        ids.push_back(row.id);
        labels.push_back(m_wire->StartBatch(m_options.url, 1, m_maxBytes)->Add(row.record).label);
    }
    Drop(ids);
    m_log.Write(LogLevel::Warning,
                fmt::format("{} record(s) dropped: an earlier run ended while their request was under way, so the server "
                            "may have counted them, and it counts a repeat twice: {}",
                            ids.size(), Join(labels)));
}

DeliveryWorker::Outcome DeliveryWorker::SendBatch(HttpTransport* transport) {
    Taken taken;
    std::vector<std::int64_t> invalid;
    std::optional<std::pair<std::int64_t, std::string>> tooLarge;
    HttpRequest request;
    try {
        const std::lock_guard lock(m_storeMutex);
        const std::unique_ptr<IWireFormat::Batch> batch = m_wire->StartBatch(m_options.url, m_batchLimit, m_maxBytes);
        m_store->VisitOldest([&](std::int64_t id, std::string_view record) {
            IWireFormat::Batch::Offer offer = batch->Add(record);
            switch (offer.added) {
                case IWireFormat::Batch::Added::Taken:
                    taken.ids.push_back(id);
                    taken.labels.push_back(std::move(offer.label));
                    return true;
                case IWireFormat::Batch::Added::Invalid:
                    invalid.push_back(id);
                    return true;
                case IWireFormat::Batch::Added::Full:
                    if (taken.ids.empty()) tooLarge.emplace(id, std::move(offer.label));
                    return false;
            }
            return false;
        });
        if (!taken.ids.empty()) {
            request = batch->Finish();
            if (!m_wire->deduplicates()) m_store->MarkAttempted(taken.ids, true);
        }
    } catch (const std::runtime_error& e) {
        BackOff({}, e.what());
        return Outcome::Failed;
    }
    SetAsideInvalid(invalid);
    if (tooLarge) {
        m_log.Write(LogLevel::Warning, fmt::format("record dropped: larger than a request may be ({} bytes) even alone: {}",
                                                   m_maxBytes, tooLarge->second));
        Drop({tooLarge->first});
        return Outcome::Progress;
    }
    if (taken.ids.empty()) return Outcome::Progress;
    const HttpResult result = transport->Post(request);
    // The body is not needed for the answer: at most one is held.
    request = {};
    return Answer(result, taken);
}

DeliveryWorker::Outcome DeliveryWorker::Answer(const HttpResult& result, const Taken& taken) {
    if (result.kind == HttpResult::Kind::Aborted) return Outcome::Failed;  // a run that ends: marks stay
    const std::size_t count = taken.ids.size();
    const auto clearMarks = [&](const std::vector<std::int64_t>& ids) {
        if (m_wire->deduplicates() || ids.empty()) return;
        const std::lock_guard lock(m_storeMutex);
        try {
            m_store->MarkAttempted(ids, false);
        } catch (const std::runtime_error& e) {
            m_log.Write(LogLevel::Error, e.what());
        }
    };
    if (IsSuccess(result)) {
        Drop(taken.ids);
        m_delivered += count;
        m_failures = 0;
        m_notBefore = {};
        GrowAfterSuccess();
        return Outcome::Progress;
    }
    if (result.kind == HttpResult::Kind::Answered && result.status == 413) {
        if (count > 1) {
            clearMarks(taken.ids);
            Shrink(count, "is too large for the server");
        } else {
            m_log.Write(LogLevel::Warning, "record dropped: too large for the server even alone: " + taken.labels[0]);
            Drop(taken.ids);
        }
        return Outcome::Progress;
    }
    if (result.kind == HttpResult::Kind::Answered && m_wire->refusesForGood(result.status) &&
        !m_wire->BlamesTheRequest(result.body)) {
        const auto invalid = m_wire->InvalidRecords(result.body, count);
        if (!invalid.empty()) {
            std::vector<std::int64_t> rejected;
            std::vector<bool> named(count, false);
            for (const auto& [index, reason] : invalid) {
                rejected.push_back(taken.ids[index]);
                named[index] = true;
                m_log.Write(LogLevel::Warning, "record dropped, the server rejects it (" + reason + "): " + taken.labels[index]);
            }
            Drop(rejected);
            std::vector<std::int64_t> rest;
            for (std::size_t i = 0; i < count; ++i) {
                if (!named[i]) rest.push_back(taken.ids[i]);
            }
            clearMarks(rest);
            m_probing = false;
            return Outcome::Progress;
        }
        if (count > 1) {
            // Find the record it refuses: the first half next, and so on.
            clearMarks(taken.ids);
            m_batchLimit = count / 2;
            m_probing = true;
            m_log.Write(LogLevel::Info, fmt::format("the server refuses a batch of {} without naming a record ({}): "
                                                    "sending {} at a time to find it",
                                                    count, Describe(result), m_batchLimit));
            return Outcome::Progress;
        }
        m_log.Write(LogLevel::Warning,
                    fmt::format("record dropped, the server refuses it ({}): {}", Describe(result), taken.labels[0]));
        Drop(taken.ids);
        m_probing = false;
        return Outcome::Progress;
    }
    const bool lost = result.kind == HttpResult::Kind::NetworkError || result.kind == HttpResult::Kind::TimedOut;
    if (lost && result.requestSent && !m_wire->deduplicates()) {
        m_log.Write(LogLevel::Warning,
                    fmt::format("{} record(s) dropped: the request went out but no answer came ({}), so the server may "
                                "have counted them, and it counts a repeat twice: {}",
                                count, result.problem, Join(taken.labels)));
        Drop(taken.ids);
        BackOff(result, Describe(result), false);
        return Outcome::Failed;
    }
    clearMarks(taken.ids);
    if (result.kind == HttpResult::Kind::TimedOut && count > 1) Shrink(count, "timed out");
    BackOff(result, Describe(result));
    return Outcome::Failed;
}

DeliveryWorker::Outcome DeliveryWorker::WriteLocally() {
    std::string lines;
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> invalid;
    try {
        const std::lock_guard lock(m_storeMutex);
        m_store->VisitOldest([&](std::int64_t id, std::string_view record) {
            if (ids.size() >= m_batchLimit) return false;
            if (!Engine::Json::accept(record)) {
                invalid.push_back(id);
                return true;
            }
            lines.append(record).push_back('\n');
            ids.push_back(id);
            return true;
        });
    } catch (const std::runtime_error& e) {
        BackOff({}, e.what());
        return Outcome::Failed;
    }
    SetAsideInvalid(invalid);
    if (ids.empty()) return Outcome::Progress;
    if (m_options.dataDir.empty()) {
        m_log.Write(LogLevel::Info, "not sent (local mode): " + lines);
    } else {
        const std::filesystem::path file = m_options.dataDir / kFolder / (m_service + ".jsonl");
        RotateIfFull(file, m_options.localFileMaxBytes, m_options.localFilesKept);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << lines;
        out.flush();
        if (!out) {
            BackOff({}, "cannot write " + file.string());
            return Outcome::Failed;
        }
    }
    Drop(ids);
    m_delivered += ids.size();
    return Outcome::Progress;
}

void DeliveryWorker::Drop(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    const std::lock_guard lock(m_storeMutex);
    try {
        m_store->Remove(ids);
    } catch (const std::runtime_error& e) {
        m_log.Write(LogLevel::Error, e.what());
    }
}

void DeliveryWorker::SetAsideInvalid(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    {
        const std::lock_guard lock(m_storeMutex);
        try {
            m_store->SetAside(ids, "not a record of this service");
        } catch (const std::runtime_error& e) {
            m_log.Write(LogLevel::Error, e.what());
            return;
        }
    }
    m_log.Write(LogLevel::Warning,
                fmt::format("{} stored record(s) are not valid JSON for {}: set aside in the outbox, never sent",
                            ids.size(), m_service));
}

void DeliveryWorker::Shrink(std::size_t refused, const char* why) {
    m_batchLimit = std::max<std::size_t>(1, refused / 2);
    m_ceiling = refused - 1;
    m_successesUnderCeiling = 0;
    m_log.Write(LogLevel::Info, fmt::format("a batch of {} {}: sending {} at a time", refused, why, m_batchLimit));
}

void DeliveryWorker::GrowAfterSuccess() {
    // While a refused record is looked for, the halves keep their size.
    if (m_probing) return;
    std::size_t next = m_batchLimit + std::max<std::size_t>(1, m_batchLimit / 4);
    if (m_ceiling > 0) {
        next = std::min(next, m_ceiling);
        if (++m_successesUnderCeiling >= kSuccessesUnderCeiling) m_ceiling = 0;
    }
    m_batchLimit = std::min(next, m_maxRecords);
}

void DeliveryWorker::BackOff(const HttpResult& result, const std::string& problem, bool kept) {
    m_failures = std::min(m_failures + 1, 64);
    thread_local std::mt19937_64 random{std::random_device{}()};
    const double maxDelay = std::clamp(m_options.maxRetryDelaySeconds, 0.0, kLongestWaitSeconds);
    const double full = std::min(m_options.retryDelaySeconds * std::pow(2.0, m_failures - 1), maxDelay);
    // Equal jitter: half the delay for sure, the other half at random.
    double seconds = full / 2.0 + std::uniform_real_distribution<double>(0.0, full / 2.0)(random);
    if (result.retryAfterSeconds) {
        seconds = std::max(seconds, std::clamp(*result.retryAfterSeconds, 0.0, maxDelay));
    } else if (result.kind == HttpResult::Kind::Answered && result.status == 429) {
        seconds = std::max(seconds, std::min(m_wire->tooManyRequestsSeconds(), maxDelay));
    }
    m_notBefore = Later(SteadyClock::now(), seconds);
    const bool certificate = result.kind == HttpResult::Kind::CertificateError;
    const char* what = certificate           ? "the server's certificate does not verify"
                       : IsRetryable(result) ? "delivery failed"
                                             : "the server refused the batch";
    m_log.Write(certificate ? LogLevel::Error : LogLevel::Warning,
                fmt::format("{} (attempt {}), {}next try in {:.1f} s: {}", what, m_failures, kept ? "records kept, " : "",
                            seconds, problem));
}

}  // namespace QModules::Analytics::Vendors
