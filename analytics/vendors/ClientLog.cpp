/*
 * Masks a client's secrets in each line before it reaches the engine log. The constructor prepares
 * the forms to search for, and Write filters by level first, so a suppressed line costs no search.
 */
#include "analytics/vendors/ClientLog.h"

#include <algorithm>

#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

ClientLog::ClientLog(std::string serviceName, std::optional<Engine::LogLevel> threshold,
                     std::vector<std::string> secrets)
    : m_serviceName(std::move(serviceName)), m_threshold(threshold) {
    for (std::string& secret : secrets) {
        if (secret.empty()) continue;
        // A secret with quotes or control characters appears escaped in a body.
        std::string escaped = Engine::Json(secret).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
        // Cuts off the quotes that dump puts around the text: a"b is dumped as "a\"b" and kept as
        // a\"b.
        escaped = escaped.substr(1, escaped.size() - 2);
        if (escaped != secret) m_secretForms.push_back(std::move(escaped));
        m_secretForms.push_back(std::move(secret));
    }
    // With abc masked before abcdef, the text abcdef would become ***def.
    std::ranges::sort(m_secretForms, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void ClientLog::Write(Engine::LogLevel level, std::string_view message) const {
    if (!Writes(level)) return;
    Engine::Log::Write(level, "[" + m_serviceName + "] " + Redact(message));
}

std::string ClientLog::Redact(std::string_view text) const {
    std::string result(text);
    for (const std::string& secret : m_secretForms) {
        // The search goes on behind the mask; otherwise a secret such as * would be found in its
        // own mask without end.
        for (std::size_t at = result.find(secret); at != std::string::npos;
             at = result.find(secret, at + kMask.size())) {
            result.replace(at, secret.size(), kMask);
        }
    }
    return result;
}

}  // namespace QModules::Analytics::Vendors
