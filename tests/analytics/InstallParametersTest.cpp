#include "analytics/InstallParameters.h"

#include "analytics/NetworkNameSimplifier.h"
#include "analytics/UserDataLoader.h"
#include "engine/core/Runtime.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::LogLevel;

// No cost is set, so the cost keys stay out of the dictionary. The network is one that the
// simplifier renames, which lets the tests tell the raw name from the simplified one.
AdjustAttribution Instagram() {
    AdjustAttribution attribution;
    attribution.adid = "adid-1";
    attribution.network = "Instagram Installs";
    attribution.adgroup = "group-a";
    attribution.campaign = "spring";
    attribution.creative = "video-3";
    attribution.clickLabel = "label";
    attribution.trackerName = "Instagram Installs::spring";
    attribution.trackerToken = "tok1";
    return attribution;
}

class InstallParametersTest : public AnalyticsTest {
protected:
    // Each call builds a new object from what the store holds at that moment, so a second object
    // shows only what the first one saved.
    std::unique_ptr<InstallParameters> Load() {
        return UserDataLoader::Load<InstallParameters>(InstallParameters::kStoreKey);
    }

    static AnalyticsDictionary Populated(const InstallParameters& parameters) {
        AnalyticsDictionary dictionary;
        parameters.Populate(dictionary);
        return dictionary;
    }
};

TEST_F(InstallParametersTest, TheFirstAttributionFillsBothCopiesAndSimulatesTheConversionData) {
    const auto parameters = Load();
    // Before an attribution arrives there is nothing to send and sending is not yet allowed.
    EXPECT_FALSE(parameters->canBeSent());
    EXPECT_TRUE(Populated(*parameters).empty());

    parameters->UpdateWithAdjustAttribution(Instagram());
    EXPECT_TRUE(parameters->haveBeenReceived());
    EXPECT_TRUE(parameters->canBeSent());
    EXPECT_TRUE(parameters->waitUntilCanBeSent().IsCompletedSuccessfully());
    // One attribution gives 21 keys: eight for each copy and five simulated ones. Of those five,
    // media_source carries the simplified network name, "Facebook Ads", while the adjust_network
    // keys keep the raw one; af_siteid and adset both repeat the ad group.
    EXPECT_EQ(Populated(*parameters), (AnalyticsDictionary{{"adjust_adid_init", "adid-1"},
                                                           {"adjust_network_init", "Instagram Installs"},
                                                           {"adjust_adgroup_init", "group-a"},
                                                           {"adjust_campaign_init", "spring"},
                                                           {"adjust_creative_init", "video-3"},
                                                           {"adjust_clickLabel_init", "label"},
                                                           {"adjust_trackerName_init", "Instagram Installs::spring"},
                                                           {"adjust_trackerToken_init", "tok1"},
                                                           {"adjust_adid_act", "adid-1"},
                                                           {"adjust_network_act", "Instagram Installs"},
                                                           {"adjust_adgroup_act", "group-a"},
                                                           {"adjust_campaign_act", "spring"},
                                                           {"adjust_creative_act", "video-3"},
                                                           {"adjust_clickLabel_act", "label"},
                                                           {"adjust_trackerName_act", "Instagram Installs::spring"},
                                                           {"adjust_trackerToken_act", "tok1"},
                                                           {"media_source", "Facebook Ads"},
                                                           {"campaign", "spring"},
                                                           {"af_siteid", "group-a"},
                                                           {"adset", "group-a"},
                                                           {"af_ad", "video-3"}}));

    // The part both stored copies share. It stops before m_suffix, the first member in which they
    // differ. The cost members are stored with their defaults even though they are not populated.
    const std::string fromAdjust =
        R"({"adid":"adid-1","network":"Instagram Installs","adgroup":"group-a","campaign":"spring",)"
        R"("creative":"video-3","clickLabel":"label","trackerName":"Instagram Installs::spring",)"
        R"("trackerToken":"tok1","costType":"","costAmount":0.0,"costCurrency":"",)";
    // Compared as text, so the order of the members counts as well. The conversion data is stored
    // empty with "exists" false: the simulated keys are not saved, yet the next run below
    // populates them again from the stored first copy.
    EXPECT_EQ(
        store().GetString(InstallParameters::kStoreKey),
        R"({"storeKey":"Analytics_InstallParameters","m_adjustInit":)" + fromAdjust +
            R"("m_suffix":"init","m_haveCost":false},"m_adjustAct":)" + fromAdjust +
            R"("m_suffix":"act","m_haveCost":false},)"
            R"("m_appsFlyerConversionData":{"m_keys":[],"m_values":[],"exists":false},"m_haveBeenReceived":true})");

    // The next run may send at once.
    const auto nextRun = Load();
    EXPECT_TRUE(nextRun->canBeSent());
    EXPECT_TRUE(nextRun->waitUntilCanBeSent().IsCompleted());
    EXPECT_EQ(Populated(*nextRun), Populated(*parameters));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(InstallParametersTest, ALaterAttributionChangesOnlyTheLatestCopy) {
    const auto parameters = Load();
    parameters->UpdateWithAdjustAttribution(Instagram());
    const AnalyticsDictionary before = Populated(*parameters);

    AdjustAttribution paid = Instagram();
    paid.network = "Example Network";
    paid.campaign = "summer";
    paid.costType = "CPI";
    paid.costAmount = 0.35;
    paid.costCurrency = "USD";
    parameters->UpdateWithAdjustAttribution(paid);
    const AnalyticsDictionary after = Populated(*parameters);

    for (const auto& [key, value] : before) {
        SCOPED_TRACE(key);
        if (key.ends_with("_act")) continue;
        EXPECT_EQ(*after.Find(key), value);
    }
    EXPECT_EQ(*after.Find("adjust_network_act"), AnalyticsValue("Example Network"));
    EXPECT_EQ(*after.Find("adjust_campaign_act"), AnalyticsValue("summer"));
    EXPECT_EQ(*after.Find("adjust_costAmount_act"), AnalyticsValue(0.35));
    EXPECT_EQ(*after.Find("adjust_costType_act"), AnalyticsValue("CPI"));
    EXPECT_EQ(*after.Find("adjust_costCurrency_act"), AnalyticsValue("USD"));
    EXPECT_FALSE(after.ContainsKey("adjust_costAmount_init"));
    EXPECT_EQ(after.Count(), before.Count() + 3);
    EXPECT_NE(store()
                  .GetString(InstallParameters::kStoreKey)
                  .find(R"("costAmount":0.35,"costCurrency":"USD","m_suffix":"act","m_haveCost":true)"),
              std::string::npos);
}

TEST_F(InstallParametersTest, ATimeOutLetsEventsGoForThisRunOnly) {
    // Needed for its Frame() call below, which runs the continuation.
    Engine::Runtime runtime;
    const auto parameters = Load();
    bool resumed = false;
    // Registered before the time-out, while the task is still pending; the lambda refers to a
    // local, which outlives the frame that runs it.
    parameters->waitUntilCanBeSent().ContinueWith([&](const Engine::Task<void>&) { resumed = true; });

    parameters->Timeout();
    parameters->Timeout();  // a second time-out changes nothing
    EXPECT_TRUE(parameters->canBeSent());
    // A time-out allows sending but does not count as received, so there are still no parameters
    // to add to the events.
    EXPECT_FALSE(parameters->haveBeenReceived());
    EXPECT_TRUE(Populated(*parameters).empty());
    EXPECT_FALSE(resumed) << "continuations run on the main thread's next frame";
    runtime.Frame();
    EXPECT_TRUE(resumed);

    // The permission given by a time-out lives in the object only. A record loaded from the store
    // at this point has neither an attribution nor a time-out.
    EXPECT_FALSE(Load()->canBeSent()) << "the next run waits again";

    // An attribution that comes late is still taken and saved, so a freshly loaded record may send
    // at once.
    parameters->UpdateWithAdjustAttribution(Instagram());  // received after the time-out
    EXPECT_TRUE(parameters->haveBeenReceived());
    EXPECT_TRUE(Load()->canBeSent());
}

// A stored conversion record that exists suppresses the simulated keys even when it yields no
// pairs; only a blank or empty text counts as no record.
TEST_F(InstallParametersTest, StoredConversionDataReplacesTheSimulatedKeys) {
    struct Case {
        std::string stored;
        std::optional<AnalyticsDictionary> conversionKeys;  // none: the simulated keys
        bool error = false;
    };
    // The cases cover a null placeholder, which becomes an empty value; two mixes of older member
    // names; lists of unequal length, which give no pairs at all rather than the one that matches;
    // empty lists; broken JSON; and blank text.
    const Case cases[] = {
        {R"({"m_keys":["af_status","media_source","is_first"],"m_values":["Non-organic","__ANALYTICS_MODULE_NULL_VALUE","true"]})",
         AnalyticsDictionary{{"af_status", "Non-organic"}, {"media_source", std::nullopt}, {"is_first", "true"}}},
        {R"({"cachedConversionDataKeys":["a"],"m_cachedConversionDataValues":["1"]})", AnalyticsDictionary{{"a", "1"}}},
        {R"({"m_cachedConversionDataKeys":["b"],"cachedConversionDataValues":["2"]})", AnalyticsDictionary{{"b", "2"}}},
        {R"({"m_keys":["a","b"],"m_values":["1"]})", AnalyticsDictionary{}},
        {R"({"m_keys":[],"m_values":[]})", AnalyticsDictionary{}},
        {"{broken", AnalyticsDictionary{}, true},
        {"  ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        // Otherwise the InstallParameters saved by the previous case would be loaded again, with
        // its attribution and conversion data.
        store().DeleteAll();
        store().SetString(AppsFlyerConversionData::kStoreKey, c.stored);
        const auto parameters = Load();
        parameters->UpdateWithAdjustAttribution(Instagram());

        // The expected dictionary takes the attribution keys from the object itself, since the
        // first test already checks them; what differs between cases is the conversion keys alone.
        AnalyticsDictionary expected;
        parameters->adjustInit().Populate(expected);
        parameters->adjustAct().Populate(expected);
        if (c.conversionKeys) {
            for (const auto& [key, value] : *c.conversionKeys) expected.Add(key, value);
        } else {
            parameters->adjustInit().PopulateSimulatedAppsFlyerConversionData(expected);
        }
        EXPECT_EQ(Populated(*parameters), expected);
        // Only text that cannot be parsed is logged as an error. Lists of unequal length are
        // dropped without one.
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), c.error ? 1u : 0u);
        // Never written; an unreadable text goes to the rejected table.
        EXPECT_EQ(store().GetString(AppsFlyerConversionData::kStoreKey), c.error ? "" : c.stored);
    }
}

// Known names map to fixed ones, and a name that is not known comes back unchanged, as does an
// empty one. The match is exact about case: "Instagram Installs" becomes "Facebook Ads" in the
// first test, but its lower-case form stays as it is.
TEST(NetworkNameSimplifierTest, KnownNetworksTakeTheEarlierName) {
    EXPECT_EQ(NetworkNameSimplifier::Simplify("Google Ads Video"), "googleadwords_int");
    EXPECT_EQ(NetworkNameSimplifier::Simplify("Off-Facebook Installs"), "Facebook Ads");
    EXPECT_EQ(NetworkNameSimplifier::Simplify("Snapchat Installs"), "snapchat_int");
    EXPECT_EQ(NetworkNameSimplifier::Simplify("Twitter Audience Platform"), "Twitter");
    EXPECT_EQ(NetworkNameSimplifier::Simplify("instagram installs"), "instagram installs") << "case-sensitive";
    EXPECT_EQ(NetworkNameSimplifier::Simplify("Organic"), "Organic");
    EXPECT_EQ(NetworkNameSimplifier::Simplify(""), "");
}

}  // namespace
}  // namespace QModulesTests::Analytics
