// The stored list of progression events already reported.
#include "analytics/JsonListUtility.h"
#include "analytics/adapters/AdjustAdapterEnabled.h"
#include "engine/storage/DataError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QModules::Analytics;
    try {
        const std::vector<std::string> list =
            JsonListUtility::FromJson<std::string>(Fuzz::TextOf(data, size), AdjustAdapterEnabled::kProgressionEventsKey);
        // Writes the list out and reads it again, comparing the number of entries but not their
        // text. Input refused by the first read goes straight to the catch and is never compared.
        if (JsonListUtility::FromJson<std::string>(JsonListUtility::ToJson(list)).size() != list.size()) {
            Fuzz::Finding("the list reads back otherwise");
        }
    } catch (const Engine::DataError&) {
    }
    return 0;
}
