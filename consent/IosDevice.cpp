/*
 * Holds the installed provider and turns its version text into numbers that can be compared.
 * Without an installed provider the calls go to a built-in fallback.
 */
#include "consent/IosDevice.h"

#include <charconv>

namespace QModules::UserConsent {

namespace {

const IosDevice::IProvider* s_provider = nullptr;

int ReadNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On failure `text` is not advanced, so "x.5" gives {0, 0}: no '.' is at the front when Parse
    // looks for the minor part.
    if (error != std::errc()) return 0;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

}  // namespace

SystemVersion SystemVersion::Parse(std::string_view text) {
    SystemVersion version;
    version.major = ReadNumber(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        version.minor = ReadNumber(text);
    }
    // Whatever follows the minor number is ignored: "14.5.1" gives {14, 5}.
    return version;
}

void IosDevice::provider(const IProvider* provider) { s_provider = provider; }

const IosDevice::IProvider& IosDevice::provider() {
    static const DefaultProvider fallback;
    return s_provider != nullptr ? *s_provider : fallback;
}

}  // namespace QModules::UserConsent
