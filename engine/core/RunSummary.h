#pragma once
// RunSummary: the counters a run reports when it ends (a headless run prints
// them as its summary line after "seconds", "frames" and "scene"). Game code
// sets or adds named values; names keep the order of their first use.
// Scripts rely on the names, so a name, once used, is never renamed.
// Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class RunSummary {
public:
    using Entry = std::pair<std::string, double>;

    static void Set(std::string_view name, double value);
    static void Add(std::string_view name, double amount);
    [[nodiscard]] static double Get(std::string_view name);
    [[nodiscard]] static const std::vector<Entry>& Entries();
    // Forgets every value; for tests.
    static void Clear();
};

}  // namespace Engine
