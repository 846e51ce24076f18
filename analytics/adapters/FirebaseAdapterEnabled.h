#pragma once
// FirebaseAdapterEnabled: the Firebase endpoint. Delivery to Firebase is not
// part of this system: until the Firebase dependency check has run (nothing
// runs it here) the adapter only remembers the names of the events it got.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/adapters/IFirebaseAdapter.h"

namespace QModules::Analytics {

struct FirebaseEventCache {
    std::string eventName;
};

class FirebaseAdapterEnabled final : public IFirebaseAdapter {
public:
    // The remembered names stop growing here, so that a long run cannot
    // fill the memory with names nobody reads.
    static constexpr std::size_t kMaxEventsToTrack = 1000;

    void Initialize() override;
    void TrackEvent(std::string_view eventName, const AnalyticsDictionary& eventData) override;

    [[nodiscard]] const std::vector<FirebaseEventCache>& eventsToTrack() const { return m_eventsToTrack; }

    // Whether `paramName` follows Firebase's rules for parameter names: it
    // starts with an ASCII letter and has 1 to 40 characters. A name that
    // does not is reported through the engine's error log with the first
    // reason that applies. The event path does not use it.
    static bool ValidateFirebaseParamName(std::string_view paramName);

private:
    std::vector<FirebaseEventCache> m_eventsToTrack;
    // The result of the dependency check, shared by the process; none until
    // it has run.
    static std::optional<bool> m_hasDependenciesOk;
};

}  // namespace QModules::Analytics
