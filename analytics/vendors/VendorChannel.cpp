#include "analytics/vendors/VendorChannel.h"

#include <fmt/format.h>

#include "analytics/detail/StoredJson.h"

namespace QModules::Analytics::Vendors {

using Engine::LogLevel;

VendorChannel::VendorChannel(std::string serviceName, DeliveryOptions options)
    : m_serviceName(std::move(serviceName)), m_options(std::move(options)) {}

void VendorChannel::Open(OpenOptions options) {
    if (isOpen()) return;
    m_envelope = std::move(options.envelope);
    m_log = std::make_unique<ClientLog>(m_serviceName, options.logThreshold, std::move(options.secrets));
    if (m_options.url.empty()) {
        m_log->Write(LogLevel::Info, "no server URL configured: records are only logged, nothing is sent");
    } else if (const std::optional<std::string> problem = HttpOutbox::ProblemWithUrl(m_options.url)) {
        m_log->Write(LogLevel::Error, "server URL refused (" + *problem + "): records are only logged");
    } else {
        m_outbox = std::make_unique<HttpOutbox>(m_options, *m_log, std::move(options.onAnswer));
    }
    if (options.openingRecord) Deliver(std::move(*options.openingRecord));
    std::vector<Engine::Json> waiting;
    waiting.swap(m_beforeOpen);
    for (Engine::Json& record : waiting) Deliver(std::move(record));
}

void VendorChannel::Send(Engine::Json record) {
    if (isOpen()) return Deliver(std::move(record));
    if (m_beforeOpen.size() < m_options.outboxCapacity) {
        m_beforeOpen.push_back(std::move(record));
        return;
    }
    Engine::Log::Warning(
        fmt::format("[{}] {} records wait for the start: record dropped", m_serviceName, m_beforeOpen.size()));
}

void VendorChannel::FlushNow() {
    if (m_outbox) m_outbox->FlushNow();
}

void VendorChannel::Deliver(Engine::Json record) {
    std::string body = detail::DumpJson(m_envelope(std::move(record)));
    if (m_outbox) {
        m_outbox->Post(std::move(body));
    } else if (m_log->Writes(LogLevel::Info)) {
        m_log->Write(LogLevel::Info, "not sent (delivery off): " + body);
    }
}

}  // namespace QModules::Analytics::Vendors
