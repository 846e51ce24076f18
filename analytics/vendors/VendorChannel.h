#pragma once
// VendorChannel: the way from a substitute vendor client to its service.
// The client hands in records; once the channel is open each record is
// wrapped in the client's envelope (which adds what the service needs on
// every request, such as the app token) and delivered by an HttpOutbox, or,
// when no URL is configured, only logged.
//
// Records handed in before Open() wait (at most `outboxCapacity` of them)
// and go out in order when it opens, because an SDK's callers may report
// before it is started. Main thread only, except what the answer handler
// does on the outbox's worker.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/vendors/ClientLog.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/HttpOutbox.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

class VendorChannel {
public:
    // Builds the request body of one record; called on the main thread.
    using Envelope = std::function<Engine::Json(Engine::Json record)>;

    VendorChannel(std::string serviceName, DeliveryOptions options);

    struct OpenOptions {
        Envelope envelope;
        // Masked in every line the channel writes.
        std::vector<std::string> secrets;
        // The client's log level; none: silent.
        std::optional<Engine::LogLevel> logThreshold;
        // Sent first, before the records that waited (a start package).
        std::optional<Engine::Json> openingRecord;
        // Runs on the worker thread for every 2xx answer.
        HttpOutbox::AnswerHandler onAnswer;
    };

    // Opens once; later calls are ignored.
    void Open(OpenOptions options);
    [[nodiscard]] bool isOpen() const { return static_cast<bool>(m_envelope); }

    void Send(Engine::Json record);
    // Retries waiting for their backoff are tried now.
    void FlushNow();

private:
    void Deliver(Engine::Json record);

    std::string m_serviceName;
    DeliveryOptions m_options;
    Envelope m_envelope;
    std::unique_ptr<ClientLog> m_log;
    std::vector<Engine::Json> m_beforeOpen;
    std::unique_ptr<HttpOutbox> m_outbox;  // last: its worker may still run the answer handler
};

}  // namespace QModules::Analytics::Vendors
