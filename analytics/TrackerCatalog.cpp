/*
 * Keeps one process-wide table from tracker name to factory: Register writes an entry, Create
 * looks one up and calls it.
 */
#include "analytics/TrackerCatalog.h"

#include <map>

#include "analytics/AnalyticsModuleTracker.h"

namespace QModules::Analytics {

namespace {

// Built on first use, so a Register call made during static initialization still finds the table
// with its built-in entry. std::less<> lets find take a string_view without building a string.
std::map<std::string, TrackerCatalog::Factory, std::less<>>& Factories() {
    static std::map<std::string, TrackerCatalog::Factory, std::less<>> factories{
        {"AnalyticsModuleTracker", [] { return std::make_unique<AnalyticsModuleTracker>(); }},
    };
    return factories;
}

}  // namespace

void TrackerCatalog::Register(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

std::unique_ptr<AScriptableTracker<>> TrackerCatalog::Create(std::string_view name) {
    const auto& factories = Factories();
    const auto it = factories.find(name);
    return it == factories.end() ? nullptr : it->second();
}

}  // namespace QModules::Analytics
