#pragma once
// TrackerCatalog: the trackers the module settings can name. The settings
// list trackers by name ("trackers": ["AnalyticsModuleTracker", ...]); each
// name is made by the factory registered under it.
//
// "AnalyticsModuleTracker" is always there. A module that offers a tracker
// (the consent module, the application) registers it before the analytics
// module starts. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/AScriptableTracker.h"

namespace QModules::Analytics {

class TrackerCatalog {
public:
    using Factory = std::function<std::unique_ptr<AScriptableTracker<>>()>;

    TrackerCatalog() = delete;

    // Replaces a factory registered under the same name.
    static void Register(std::string name, Factory factory);
    // A new tracker of that name, or nullptr when none is registered.
    [[nodiscard]] static std::unique_ptr<AScriptableTracker<>> Create(std::string_view name);

    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
};

}  // namespace QModules::Analytics
