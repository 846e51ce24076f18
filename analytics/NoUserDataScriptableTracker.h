#pragma once
// NoUserDataScriptableTracker: the base of a tracker that reports events but
// attaches no user data of its own.

#include <string_view>

#include "analytics/AScriptableTracker.h"
#include "analytics/EmptyUserData.h"

namespace QModules::Analytics {

class NoUserDataScriptableTracker : public AScriptableTracker<EmptyUserData> {
public:
    static constexpr std::string_view kStoreKey = "NO_USER_DATA";

    [[nodiscard]] std::string_view storeKey() const override { return kStoreKey; }
    void Initialize() override {}
};

}  // namespace QModules::Analytics
