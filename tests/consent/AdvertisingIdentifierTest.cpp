#include "consent/DesktopAdvertisingIdClient.h"
#include "consent/GAID.h"
#include "tests/consent/ConsentTestSupport.h"

namespace QModulesTests::UserConsent {
namespace {

using Engine::LogLevel;

class AdvertisingIdentifierTest : public ConsentTest {
protected:
    [[nodiscard]] std::string Get() {
        Engine::Task<std::string> identifier = UserConsentModule::advertisingIdentifier().GetAsync();
        runtime.Frame();
        return identifier.Result();
    }

    const std::string kDeviceId = client.answer.id;
};

TEST_F(AdvertisingIdentifierTest, TheDeviceIsAskedOnceAtTheStart) {
    UserConsentModule::Initialize();
    EXPECT_EQ(client.calls, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "Advertising ID: " + kDeviceId + ", IsTrackingAllowed: True"));
    static_cast<void>(UserConsentModule::legalTerms());
    EXPECT_EQ(Get(), kDeviceId);
    EXPECT_EQ(client.calls, 1);
    EXPECT_TRUE(UserConsentModule::advertisingIdentifier().isTrackingAllowed());

    client.answer.isLimitAdTrackingEnabled = true;
    RestartModule();
    EXPECT_FALSE(UserConsentModule::advertisingIdentifier().isTrackingAllowed());
    EXPECT_TRUE(UserConsentModule::advertisingIdentifier().RequestTrackingAuthorizationAsync().IsCompletedSuccessfully());
}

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
}

TEST_F(AdvertisingIdentifierTest, AFailingDeviceGivesTheZeroIdentifierWithTrackingAllowed) {
    client.fails = true;
    client.answer.isLimitAdTrackingEnabled = true;
    RestartModule();
    EXPECT_EQ(Get(), AAdvertisingIdentifier::INVALID);
    EXPECT_TRUE(UserConsentModule::advertisingIdentifier().isTrackingAllowed());
    EXPECT_TRUE(Logged(LogLevel::Error, "Failed to get advertising identifier"));
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Advertising ID: 00000000-0000-0000-0000-000000000000, IsTrackingAllowed: True"));
    EXPECT_EQ(store.GetString(AAdvertisingIdentifier::CACHE_KEY), AAdvertisingIdentifier::INVALID)
        << "written although not valid";

    client.fails = false;
    RestartModule();
    EXPECT_EQ(Get(), kDeviceId) << "the next run asks again";
}

TEST_F(AdvertisingIdentifierTest, TheDesktopHasNoIdentifierAndLimitsTracking) {
    DesktopAdvertisingIdClient desktop;
    const GAID source(desktop);
    EXPECT_FALSE(source.isTrackingAllowed());
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Advertising ID: 00000000-0000-0000-0000-000000000000, IsTrackingAllowed: False"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, WithHeader("Failed to get advertising identifier")));
}

TEST(AdvertisingIdentifierValidityTest, BlankAndZeroAreNotIdentifiers) {
    EXPECT_TRUE(AAdvertisingIdentifier::IsValid("38400000-8cf0-11bd-b23e-10b96e40000d"));
    EXPECT_TRUE(AAdvertisingIdentifier::IsValid(" x "));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid(""));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid(" \t\r\n"));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid("00000000-0000-0000-0000-000000000000"));
}

}  // namespace
}  // namespace QModulesTests::UserConsent
