#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "consent/DesktopAdvertisingIdClient.h"
#include "consent/GAID.h"
#include "consent/IDFA.h"
#include "consent/IosDevice.h"
#include "consent/SimulatedIosDevice.h"
#include "consent/UnsupportedAdId.h"
#include "engine/platform/Platform.h"
#include "tests/consent/ConsentTestSupport.h"

namespace QModulesTests::UserConsent {
namespace {

using Engine::LogLevel;

class AdvertisingIdentifierTest : public ConsentTest {
protected:
    // Starts the request, runs one frame so that the task can finish, then reads its result. The
    // order matters, as Result() is read without any further waiting.
    [[nodiscard]] std::string Get() {
        Engine::Task<std::string> identifier = UserConsentModule::advertisingIdentifier().GetAsync();
        runtime.Frame();
        return identifier.Result();
    }

    // A copy taken once the base fixture has built the client, so it keeps the original identifier
    // even if a test changes client.answer later.
    const std::string kDeviceId = client.answer.id;
};

// Initialize() alone triggers the one call to the client and the log line. Using another part of
// the module and fetching the identifier afterwards must leave the counter at 1.
TEST_F(AdvertisingIdentifierTest, TheDeviceIsAskedOnceAtTheStart) {
    UserConsentModule::Initialize();
    EXPECT_EQ(client.calls, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "Advertising ID: " + kDeviceId + ", IsTrackingAllowed: True"));
    static_cast<void>(UserConsentModule::legalTerms());
    EXPECT_EQ(Get(), kDeviceId);
    EXPECT_EQ(client.calls, 1);
    EXPECT_TRUE(UserConsentModule::advertisingIdentifier().isTrackingAllowed());

    // The client's flag is the inverse of isTrackingAllowed(): true here must give false there.
    // The restart is needed because the running module has already taken its answer.
    client.answer.isLimitAdTrackingEnabled = true;
    RestartModule();
    EXPECT_FALSE(UserConsentModule::advertisingIdentifier().isTrackingAllowed());
    // No frame runs in between: this source has no question to show, so the request is complete on
    // return.
    EXPECT_TRUE(UserConsentModule::advertisingIdentifier().RequestTrackingAuthorizationAsync().IsCompletedSuccessfully());
}

// The cached value is written before the first Get(), so the fixture's module still picks it up
// without a restart. It is returned as it is and stays in the store unchanged.
TEST_F(AdvertisingIdentifierTest, AValidCachedIdentifierWinsOverTheDevice) {
    store.SetString(AAdvertisingIdentifier::CACHE_KEY, "cached-id");
    EXPECT_EQ(Get(), "cached-id");
    EXPECT_EQ(store.GetString(AAdvertisingIdentifier::CACHE_KEY), "cached-id");
}

TEST_F(AdvertisingIdentifierTest, AnUnusableCachedValueIsReplacedByTheDevicesAnswer) {
    for (const std::string_view cached : {"", "   ", "\t\n", "00000000-0000-0000-0000-000000000000"}) {
        store.SetString(AAdvertisingIdentifier::CACHE_KEY, cached);
        RestartModule();
        EXPECT_EQ(Get(), kDeviceId) << '"' << cached << '"';
        EXPECT_EQ(store.GetString(AAdvertisingIdentifier::CACHE_KEY), kDeviceId);
    }
    store.DeleteKey(AAdvertisingIdentifier::CACHE_KEY);
    EXPECT_EQ(Get(), kDeviceId) << "nothing cached";

    // Longer than any identifier: rejected like a bad stored record.
    store.SetString(AAdvertisingIdentifier::CACHE_KEY, std::string(65, 'a'));
    RestartModule();
    EXPECT_EQ(Get(), kDeviceId);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings store: the stored value \"CACHED ADVERTISING IDENTIFIER\" cannot "
                                                "be used (longer than an advertising identifier may be); it starts "
                                                "afresh, and the old value is kept in the table \"rejected\""));
}

TEST_F(AdvertisingIdentifierTest, AFailingDeviceGivesTheZeroIdentifierWithTrackingAllowed) {
    client.fails = true;
    // Shows that a failed call contributes nothing: if this flag were still read, tracking would
    // come out as not allowed, but the fallback reports it as allowed.
    client.answer.isLimitAdTrackingEnabled = true;
    RestartModule();
    EXPECT_EQ(Get(), AAdvertisingIdentifier::INVALID);
    EXPECT_TRUE(UserConsentModule::advertisingIdentifier().isTrackingAllowed());
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to get advertising identifier"));
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Advertising ID: 00000000-0000-0000-0000-000000000000, IsTrackingAllowed: True"));
    // The fallback is cached too. That does no lasting harm, because the zero identifier counts as
    // unusable: the restart below finds it, asks the client again and gets kDeviceId.
    EXPECT_EQ(store.GetString(AAdvertisingIdentifier::CACHE_KEY), AAdvertisingIdentifier::INVALID)
        << "written although not valid";

    client.fails = false;
    RestartModule();
    EXPECT_EQ(Get(), kDeviceId) << "the next run asks again";
}

// Builds GAID directly on the desktop client, without the module. The identifier is the same zero
// one as after a failure, but here it is a regular answer: tracking is not allowed and no error is
// logged.
TEST_F(AdvertisingIdentifierTest, TheDesktopHasNoIdentifierAndLimitsTracking) {
    DesktopAdvertisingIdClient desktop;
    const GAID source(desktop);
    EXPECT_FALSE(source.isTrackingAllowed());
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Advertising ID: 00000000-0000-0000-0000-000000000000, IsTrackingAllowed: False"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, WithHeader("Failed to get advertising identifier")));
}

// Validity means neither blank nor the zero identifier, and nothing about the format: " x " passes
// although it is no UUID and has spaces around it.
TEST(AdvertisingIdentifierValidityTest, BlankAndZeroAreNotIdentifiers) {
    EXPECT_TRUE(AAdvertisingIdentifier::IsValid("38400000-8cf0-11bd-b23e-10b96e40000d"));
    EXPECT_TRUE(AAdvertisingIdentifier::IsValid(" x "));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid(""));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid(" \t\r\n"));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid("00000000-0000-0000-0000-000000000000"));
}

}  // namespace
}  // namespace QModulesTests::UserConsent

namespace QModulesTests::UserConsent {
namespace {

// Plays both roles IDFA depends on, the device's properties and the host of the tracking question,
// so that one object holds a consistent state. Tests change the public fields at any time and the
// getters return the current values.
class FakeIosDevice final : public IosDevice::IProvider, public ITrackingAuthorizationHost {
public:
    std::string version = "14.5";
    bool trackingEnabled = false;
    std::optional<std::string> identifier;
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NOT_DETERMINED;
    std::vector<std::function<void()>> replies;  // the questions shown, not yet answered

    [[nodiscard]] std::string systemVersion() const override { return version; }
    [[nodiscard]] bool advertisingTrackingEnabled() const override { return trackingEnabled; }
    [[nodiscard]] std::optional<std::string> advertisingIdentifier() const override { return identifier; }
    [[nodiscard]] TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override { return status; }
    // Keeps the callback instead of calling it, which leaves the question open until the test
    // answers. The callback carries no result, so a test sets status first and then calls it.
    void RequestTrackingAuthorization(std::function<void()> reply) override { replies.push_back(std::move(reply)); }
};

class IdfaTest : public ConsentTest {
protected:
    // The provider is registered globally by address. The destructor body runs before the members
    // are destroyed, so the pointer is cleared while device still exists.
    IdfaTest() { IosDevice::provider(&device); }
    ~IdfaTest() override { IosDevice::provider(nullptr); }

    // Must stay declared before idfa, which is constructed from it and has to be destroyed first.
    FakeIosDevice device;
    IDFA idfa{device};
};

TEST_F(IdfaTest, TrackingIsTheOldSwitchBefore14AndTheAuthorizationFrom14On) {
    using enum TrackingAuthorizationStatus;
    struct Case {
        const char* version;
        bool trackingEnabled;
        TrackingAuthorizationStatus status;
        bool allowed;
    };
    // In each row the old switch and the authorization status disagree, so the result shows which
    // one was used. With "13.7", true and DENIED the switch wins and tracking is allowed; with
    // "14", true and DENIED the status wins and it is not. "14" without a minor part counts as
    // 14.0.
    for (const Case& c : std::vector<Case>{{"13.7", true, DENIED, true},
                                           {"13.7", false, AUTHORIZED, false},
                                           {"14", true, DENIED, false},
                                           {"14.0", false, AUTHORIZED, true},
                                           {"17.2", true, RESTRICTED, false}}) {
        device.version = c.version;
        device.trackingEnabled = c.trackingEnabled;
        device.status = c.status;
        EXPECT_EQ(idfa.isTrackingAllowed(), c.allowed) << c.version << ' ' << static_cast<int>(c.status);
    }
}

TEST_F(IdfaTest, TheUserIsAskedOnlyFrom14Point5WhileUndeterminedAndWithoutAnIdentifier) {
    using enum TrackingAuthorizationStatus;
    struct Case {
        const char* version;
        std::optional<std::string> identifier;
        TrackingAuthorizationStatus status;
        bool asks;
    };
    // The three rows that do not ask each break a single condition: 14.4 is too old, the second
    // row already has an identifier, and the fourth is already DENIED. The zero identifier counts
    // as having none, so the third row asks.
    for (const Case& c : std::vector<Case>{{"14.4", std::nullopt, NOT_DETERMINED, false},
                                           {"14.5", "38400000-8cf0-11bd-b23e-10b96e40000d", NOT_DETERMINED, false},
                                           {"14.5", std::string(AAdvertisingIdentifier::INVALID), NOT_DETERMINED, true},
                                           {"15.1", std::nullopt, DENIED, false},
                                           {"15.1", std::nullopt, NOT_DETERMINED, true}}) {
        SCOPED_TRACE(c.version);
        // Drops the callback left by an earlier row that asked; otherwise the count below would
        // include it.
        device.replies.clear();
        device.version = c.version;
        device.identifier = c.identifier;
        device.status = c.status;
        const Engine::Task<void> request = idfa.RequestTrackingAuthorizationAsync();
        EXPECT_EQ(device.replies.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(request.IsCompleted(), !c.asks) << "completes at once unless the user is asked";
        if (!c.asks) continue;
        // The new status has to be in place before the callback runs, since it is the only carrier
        // of the user's answer. The frame then resumes the waiting request.
        device.status = AUTHORIZED;
        device.replies.front()();
        runtime.Frame();
        EXPECT_TRUE(request.IsCompletedSuccessfully()) << "once the user has answered";
        EXPECT_TRUE(idfa.isTrackingAllowed());
    }
}

TEST_F(IdfaTest, TheIdentifierIsTheDevicesOrTheZeroOne) {
    Engine::Task<std::string> none = idfa.GetAsync();
    runtime.Frame();
    EXPECT_EQ(none.Result(), AAdvertisingIdentifier::INVALID);
    // The same IDFA object must now return this value, so the zero identifier from the first
    // request is not kept.
    device.identifier = "38400000-8cf0-11bd-b23e-10b96e40000d";
    Engine::Task<std::string> some = idfa.GetAsync();
    runtime.Frame();
    EXPECT_EQ(some.Result(), "38400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(IdfaTest, ThePlatformPicksTheSource) {
    struct Case {
        Engine::Platform::PlatformKind kind;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{Engine::Platform::PlatformKind::Android, "GAID"},
                                           {Engine::Platform::PlatformKind::Ios, "IDFA"},
                                           {Engine::Platform::PlatformKind::Desktop, "UnsupportedAdId"}}) {
        // The platform is chosen before the module is made, so the module inside the loop works
        // with this row's platform. The version is past 14.5, which lets the iOS row reach the
        // tracking question.
        Engine::Platform::Use({c.kind, "17.0"});
        const UserConsentModule::Scoped platformModule;
        AAdvertisingIdentifier& source = UserConsentModule::advertisingIdentifier();
        // A dynamic_cast to the wrong class gives nullptr, so the chain yields the name of the
        // matching class, or "?" if the source is none of the three.
        const char* actual = dynamic_cast<GAID*>(&source)   ? "GAID"
                             : dynamic_cast<IDFA*>(&source) ? "IDFA"
                             : dynamic_cast<UnsupportedAdId*>(&source) ? "UnsupportedAdId"
                                                                       : "?";
        EXPECT_STREQ(actual, c.expected);
        if (c.kind == Engine::Platform::PlatformKind::Ios) {
            // Stores the simulated user's answer before the question is put. One frame is then
            // enough to finish the request, with no callback to call by hand.
            store.SetInt(SimulatedIosDevice::kAnswerKey, static_cast<int>(TrackingAuthorizationStatus::AUTHORIZED));
            const Engine::Task<void> asked = source.RequestTrackingAuthorizationAsync();
            runtime.Frame();
            EXPECT_TRUE(asked.IsCompletedSuccessfully()) << "the profile's simulated answer";
            EXPECT_TRUE(source.isTrackingAllowed());
        }
        if (c.kind == Engine::Platform::PlatformKind::Desktop) {
            EXPECT_FALSE(source.isTrackingAllowed());
        }
    }
    // Puts back the default platform and the fixture's device, both set globally. The loop uses
    // EXPECT checks, which do not leave the test, so a failed check cannot skip this.
    Engine::Platform::Use({});
    IosDevice::provider(&device);
}

}  // namespace
}  // namespace QModulesTests::UserConsent
