#pragma once
// IosDevice: what the IDFA source reads of an iOS device, through a
// replaceable provider: the system version, whether advertising tracking is
// enabled (the setting of systems before 14) and the identifier for
// advertisers. The default provider answers as no iOS device would: "0.0",
// false, none. Main thread only; an installed provider is borrowed.

#include <optional>
#include <string>
#include <string_view>

namespace QModules::UserConsent {

// A system version: "14.5" is {14, 5}; missing or unreadable parts are 0.
struct SystemVersion {
    int major = 0;
    int minor = 0;

    [[nodiscard]] static SystemVersion Parse(std::string_view text);
    auto operator<=>(const SystemVersion&) const = default;
};

class IosDevice {
public:
    class IProvider {
    public:
        virtual ~IProvider() = default;
        [[nodiscard]] virtual std::string systemVersion() const = 0;
        [[nodiscard]] virtual bool advertisingTrackingEnabled() const = 0;
        [[nodiscard]] virtual std::optional<std::string> advertisingIdentifier() const = 0;
    };

    class DefaultProvider final : public IProvider {
    public:
        [[nodiscard]] std::string systemVersion() const override { return "0.0"; }
        [[nodiscard]] bool advertisingTrackingEnabled() const override { return false; }
        [[nodiscard]] std::optional<std::string> advertisingIdentifier() const override { return std::nullopt; }
    };

    IosDevice() = delete;

    // nullptr puts the default provider back.
    static void provider(const IProvider* provider);
    [[nodiscard]] static const IProvider& provider();

    [[nodiscard]] static SystemVersion systemVersion() { return SystemVersion::Parse(provider().systemVersion()); }
    [[nodiscard]] static bool advertisingTrackingEnabled() { return provider().advertisingTrackingEnabled(); }
    [[nodiscard]] static std::optional<std::string> advertisingIdentifier() {
        return provider().advertisingIdentifier();
    }
};

}  // namespace QModules::UserConsent
