#include "consent/AAdvertisingIdentifier.h"

#include <algorithm>
#include <cctype>

#include "engine/storage/SettingsStore.h"

namespace QModules::UserConsent {

Engine::Task<std::string> AAdvertisingIdentifier::GetAsync() {
    std::string cached = Engine::SettingsStore::Current().GetString(CACHE_KEY);
    if (cached.size() > kMaxLength) {
        // Like any bad stored record: set aside, and the source asked again.
        Engine::SettingsStore::Current().Reject(CACHE_KEY, "longer than an advertising identifier may be");
        cached.clear();
    }
    if (IsValid(cached)) co_return cached;
    std::string identifier = co_await GetInternal();
    Engine::SettingsStore::Current().SetString(CACHE_KEY, identifier);
    co_return identifier;
}

bool AAdvertisingIdentifier::IsValid(std::string_view value) {
    const bool blank = std::ranges::all_of(value, [](unsigned char c) { return std::isspace(c) != 0; });
    return !blank && value != INVALID && value.size() <= kMaxLength;
}

}  // namespace QModules::UserConsent
