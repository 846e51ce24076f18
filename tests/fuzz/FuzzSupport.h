#pragma once
// What every fuzz target shares: one input at a time goes into a settings
// store of its own, with the log captured so that a million runs print
// nothing. A loader may refuse its input only with Engine::DataError; any
// other exception leaves the target and counts as a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Fuzz {

[[nodiscard]] inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An in-memory store, current for the scope.
class StoreScope {
public:
    StoreScope() : m_current(m_store) {}

    [[nodiscard]] Engine::SettingsStore& store() { return m_store; }

private:
    Engine::ScopedLogCapture m_log;
    Engine::SettingsStore m_store;
    Engine::SettingsStore::ScopedCurrent m_current;
};

// Stops the run with the finding: libFuzzer keeps the input.
[[noreturn]] void Finding(std::string_view what);

}  // namespace Fuzz
