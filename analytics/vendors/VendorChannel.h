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

    void Send(const Engine::Json& record);
    // What waits goes now.
    void Flush();
    // nullptr when records are only logged.
    [[nodiscard]] const DeliveryWorker* worker() const { return m_worker.get(); }

private:
    void Deliver(std::string record);

    std::string m_serviceName;
    DeliveryOptions m_options;
    std::unique_ptr<ClientLog> m_log;
    std::vector<std::string> m_beforeOpen;
    std::unique_ptr<DeliveryWorker> m_worker;
};

}  // namespace QModules::Analytics::Vendors
