// The stored install parameters, with the conversion data inside.
#include "analytics/InstallParameters.h"
#include "analytics/UserDataLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QModules::Analytics;
    Fuzz::StoreScope scope;
    scope.store().SetString(InstallParameters::kStoreKey, Fuzz::TextOf(data, size));
    // Nothing is caught here, so a load that throws on stored text ends the run, even if it throws
    // a DataError.
    const auto parameters = UserDataLoader::Load<InstallParameters>(InstallParameters::kStoreKey);
    AnalyticsDictionary dictionary;
    parameters->Populate(dictionary);
    return 0;
}
