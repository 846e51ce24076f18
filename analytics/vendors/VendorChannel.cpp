#include "analytics/vendors/VendorChannel.h"

#include <algorithm>
#include <cctype>

#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/HttpTransport.h"
#include "engine/core/Log.h"

namespace QModules::Analytics::Vendors {

using Engine::LogLevel;

VendorChannel::VendorChannel(std::string serviceName, DeliveryOptions options)
    : m_serviceName(std::move(serviceName)), m_options(std::move(options)) {}

void VendorChannel::Open(OpenOptions options) {
    if (isOpen()) return;
    m_log = std::make_unique<ClientLog>(m_serviceName, options.logThreshold, std::move(options.secrets));
    std::optional<std::string> problem;
    if (m_options.mode == DeliveryMode::Remote) {
        if (m_options.url.empty()) {
            problem = "no server URL configured";
        } else if (const auto refused = HttpTransport::ProblemWithUrl(m_options.url)) {
            problem = "server URL refused (" + *refused + ")";
        }
    }
    if (problem) {
        m_log->Write(m_options.url.empty() ? LogLevel::Info : LogLevel::Error, *problem + ": records are only logged");
    } else {
        std::string service = m_serviceName;
        std::ranges::transform(service, service.begin(), [](unsigned char c) { return std::tolower(c); });
        m_worker = std::make_unique<DeliveryWorker>(std::move(service), m_options, std::move(options.wire), *m_log);
    }
    if (options.openingRecord) {
        // Not one of the records given to Send, but first in the worker's order.
        m_opening = 1;
        Deliver({detail::DumpJson(*options.openingRecord), {}});
    }
    std::vector<Waiting> waiting;
    waiting.swap(m_beforeOpen);
    for (Waiting& record : waiting) Deliver(std::move(record));
}

void VendorChannel::Send(const Engine::Json& record, std::string key) {
    ++m_sent;
    Waiting waiting{detail::DumpJson(record), std::move(key)};
    if (isOpen()) return Deliver(std::move(waiting));
    if (m_beforeOpen.size() >= m_options.outboxCapacity) {
        Engine::Log::Warning("[" + m_serviceName + "] " + std::to_string(m_beforeOpen.size()) +
                             " records wait for the start: record dropped");
        // Counted once the records before it have gone: the count stays in order.
        m_beforeOpen.push_back({});
        return;
    }
    m_beforeOpen.push_back(std::move(waiting));
}

std::uint64_t VendorChannel::stored() const {
    const std::uint64_t done = m_notToWorker + (m_worker ? m_worker->storedCount() : 0);
    return done > m_opening ? done - m_opening : 0;
}

void VendorChannel::Flush() {
    if (m_worker) m_worker->Flush();
}

void VendorChannel::Deliver(Waiting waiting) {
    if (waiting.record.empty()) {
        ++m_notToWorker;  // dropped before the start
    } else if (m_worker) {
        m_worker->HandOver(std::move(waiting.record), std::move(waiting.key));
    } else {
        ++m_notToWorker;
        if (m_log->Writes(LogLevel::Info)) m_log->Write(LogLevel::Info, "not sent (delivery off): " + waiting.record);
    }
}

}  // namespace QModules::Analytics::Vendors
