// The cached advertising identifier.
#include "consent/GAID.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Gives the same answer for every input, so a run depends only on the cached text.
struct FixedClient final : QModules::UserConsent::IAdvertisingIdClient {
    QModules::UserConsent::AdvertisingIdInfo GetAdvertisingIdInfo() override { return {"0f0f0f0f-0000-0000-0000-000000000001", false}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QModules::UserConsent::AAdvertisingIdentifier;
    Fuzz::StoreScope scope;
    scope.store().SetString(AAdvertisingIdentifier::CACHE_KEY, Fuzz::TextOf(data, size));
    FixedClient client;
    QModules::UserConsent::GAID identifier(client);
    const Engine::Task<std::string> answer = identifier.GetAsync();
    // An invalid answer counts as a finding only if the cached text itself passes IsValid; broken
    // text may lead to any answer, and a task that has not completed is not judged.
    if (answer.IsCompleted() && !AAdvertisingIdentifier::IsValid(answer.Result()) &&
        AAdvertisingIdentifier::IsValid(Fuzz::TextOf(data, size))) {
        Fuzz::Finding("a valid cached identifier was not used");
    }
    return 0;
}
