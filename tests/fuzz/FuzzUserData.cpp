// The analytics module's stored user data.
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/AnalyticsUserData.h"
#include "analytics/UserDataLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QModules::Analytics;
    Fuzz::StoreScope scope;
    scope.store().SetString(AnalyticsModuleTracker::kStoreKey, Fuzz::TextOf(data, size));
    // No exception is caught, so stored text that makes the load throw is a finding.
    const auto record = UserDataLoader::Load<AnalyticsUserData>(AnalyticsModuleTracker::kStoreKey);
    AnalyticsDictionary dictionary;
    record->Populate(dictionary);
    record->Save();
    // Loads what Save has just written, so a record saved in a form that makes the loader throw is
    // caught as well; the contents are not compared.
    static_cast<void>(UserDataLoader::Load<AnalyticsUserData>(AnalyticsModuleTracker::kStoreKey));
    return 0;
}
