// The conversion data an earlier integration stored.
#include "analytics/AppsFlyerConversionData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QModules::Analytics;
    Fuzz::StoreScope scope;
    scope.store().SetString(AppsFlyerConversionData::kStoreKey, Fuzz::TextOf(data, size));
    // Its keys become event keys: they must go in without a clash.
    AnalyticsDictionary dictionary;
    AppsFlyerConversionData::Load().Populate(dictionary);
    return 0;
}
