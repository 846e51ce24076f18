#pragma once
// DeliveryOptions: how a substitute vendor client hands its records to its
// service.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace QModules::Analytics::Vendors {

enum class DeliveryMode {
    // No network: every batch the client would send is appended, one record
    // a line, to <data dir>/analytics/<service>.jsonl.
    Local,
    // To the service's server over HTTPS (plain http only to this machine).
    Remote,
};

struct DeliveryOptions {
    DeliveryMode mode = DeliveryMode::Local;
    // The service's endpoint in remote mode; empty: the client only logs.
    std::string url;
    // Where the outbox file and the local files live; empty keeps the
    // outbox in memory and writes no local file.
    std::filesystem::path dataDir;
    // One attempt, connection included, ends after this long.
    double timeoutSeconds = 10.0;
    // Wait after the first failed attempt; it doubles after each further
    // failure up to maxRetryDelaySeconds, with up to half of it taken off at
    // random so that many devices do not retry in step.
    double retryDelaySeconds = 2.0;
    double maxRetryDelaySeconds = 300.0;
    // Records kept in the outbox; beyond that the oldest are dropped (with a
    // warning and a count).
    std::size_t outboxCapacity = 100000;
    // A batch goes once this many records wait, or once the oldest has
    // waited flushIntervalSeconds, or on a flush.
    std::size_t flushEventCount = 30;
    double flushIntervalSeconds = 30.0;
    // Records per request at most; the service's own limit may be lower.
    std::size_t maxBatchRecords = 2000;
    // Bytes of body per request at most; 0: the service's own limit for the
    // URL's path (Amplitude: 1 MB to /2/httpapi, 20 MB to /batch).
    std::size_t maxBatchBytes = 0;
    // Local mode: a file that has reached this size is renamed <file>.1 (the
    // older ones one further) before the next batch; this many are kept.
    std::uintmax_t localFileMaxBytes = 10 * 1024 * 1024;
    int localFilesKept = 3;
    // At shutdown the client keeps sending this long at most; what is left
    // waits in the outbox for the next run.
    double quitGraceSeconds = 2.0;
};

// The same options for a client whose records go one per request, as soon
// as they are stored: there is nothing to gather them with.
[[nodiscard]] inline DeliveryOptions SentAtOnce(DeliveryOptions options) {
    options.flushEventCount = 1;
    return options;
}

}  // namespace QModules::Analytics::Vendors
