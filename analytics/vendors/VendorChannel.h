#pragma once
// VendorChannel: the way from a substitute vendor client to its service.
// The client hands in records in the service's own form; once the channel
// is open a DeliveryWorker stores them in the client's outbox and delivers
// them (to the server in remote mode, to a local file in local mode), or,
// in remote mode without a usable URL, they are only logged.
//
// Records handed in before Open() wait in memory and go out in order when
// it opens, because an SDK's callers may report before it is started.
// Main thread only.
//
// The channel counts the records it was given and, of those, the ones that
// are safe from a kill (stored in the outbox, or only logged): a caller that
// must not lose a record keeps its own copy until stored() has passed the
// record's number.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/vendors/ClientLog.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/DeliveryWorker.h"
#include "analytics/vendors/IWireFormat.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

class VendorChannel {
public:
    // `serviceName` ("Amplitude") prefixes the log lines; in lower case it
    // names the files.
    VendorChannel(std::string serviceName, DeliveryOptions options);

    struct OpenOptions {
        std::unique_ptr<IWireFormat> wire;
        // Masked in every line the channel writes.
        std::vector<std::string> secrets;
        // The client's log level; none: silent.
        std::optional<Engine::LogLevel> logThreshold;
        // Sent first, before the records that waited (a start package).
        std::optional<Engine::Json> openingRecord;
    };

    // Opens once; later calls are ignored.
    void Open(OpenOptions options);
    [[nodiscard]] bool isOpen() const { return m_log != nullptr; }
    [[nodiscard]] const DeliveryOptions& options() const { return m_options; }
    // The client's log once open, else nullptr.
    [[nodiscard]] const ClientLog* log() const { return m_log.get(); }

    // `key` (may be empty): the record is stored once under it, whatever
    // hands it over again (OutboxStore).
    void Send(const Engine::Json& record, std::string key = {});
    // Records given to Send so far.
    [[nodiscard]] std::uint64_t sent() const { return m_sent; }
    // Of those, the first ones that are safe from a kill.
    [[nodiscard]] std::uint64_t stored() const;
    // What waits goes now.
    void Flush();
    // nullptr when records are only logged.
    [[nodiscard]] const DeliveryWorker* worker() const { return m_worker.get(); }

private:
    struct Waiting {
        std::string record;
        std::string key;
    };
    void Deliver(Waiting waiting);

    std::string m_serviceName;
    DeliveryOptions m_options;
    std::unique_ptr<ClientLog> m_log;
    std::vector<Waiting> m_beforeOpen;
    std::uint64_t m_sent = 0;
    std::uint64_t m_notToWorker = 0;  // only logged, or dropped before the start
    std::uint64_t m_opening = 0;      // the opening record, handed over before all others
    std::unique_ptr<DeliveryWorker> m_worker;
};

}  // namespace QModules::Analytics::Vendors
