#pragma once
// ClientLog: the log lines of one substitute vendor client: prefixed with the
// service's name, filtered by the client's own log level, and with every
// secret of the client (keys, tokens, app ids) masked, so that a secret is
// never written in the clear, whatever the line quotes (a body, a server
// answer, a transport error).
//
// Immutable once built; any thread may write through it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace QModules::Analytics::Vendors {

class ClientLog {
public:
    static constexpr std::string_view kMask = "***";

    // `threshold`: the lowest level written; none writes nothing. Empty
    // secrets are ignored.
    ClientLog(std::string serviceName, std::optional<Engine::LogLevel> threshold,
              std::vector<std::string> secrets = {});

    [[nodiscard]] bool Writes(Engine::LogLevel level) const { return m_threshold && level >= *m_threshold; }

    void Write(Engine::LogLevel level, std::string_view message) const;
    // `text` with every secret, and its JSON-escaped form, replaced by kMask.
    [[nodiscard]] std::string Redact(std::string_view text) const;

private:
    std::string m_serviceName;
    std::optional<Engine::LogLevel> m_threshold;
    std::vector<std::string> m_secretForms;  // longest first, so no form is half-masked by a shorter one
};

}  // namespace QModules::Analytics::Vendors
