/*
 * Runs the consent questions from showing a popup to storing the answer. ShowPopupAsync() opens
 * the popup at once and then waits; closing the popup records the choice, and the next runtime
 * frame resumes the flow, which destroys the popup and completes the task. The tests follow this
 * through a journal of notifications, the log, the store and the reported analytics events. Popups
 * must be installed in the module's settings beforehand, or the question fails.
 */
#include "consent/AnalyticsEvents_UserConsent.h"
#include "tests/consent/ConsentTestSupport.h"

namespace QModulesTests::UserConsent {
namespace {

using Engine::LogLevel;
using QModules::Analytics::Subscription;

class ConsentFlowTest : public ConsentTest {
protected:
    ConsentFlowTest() { InstallPopups(); }

    // Journals the area's notifications next to the popups' destruction.
    void Watch(AConsentArea& area) {
        // The callbacks write to the base fixture's journal. As a member of the derived class,
        // m_watching is destroyed before the journal and the module.
        m_watching.push_back(area.onOpen().Subscribe([this] { journal.push_back("open"); }));
        m_watching.push_back(area.onClose().Subscribe([this] { journal.push_back("close"); }));
    }

    // Answers the open popup and lets the flow resume.
    void Answer(FakePopupTemplate& popup, EConsent choice) {
        // A failed ASSERT leaves just this helper, not the calling test, whose later checks still
        // run.
        ASSERT_NE(popup.open(), nullptr);
        popup.open()->Close(choice);
        runtime.Frame();
    }

private:
    std::vector<Subscription> m_watching;
};

TEST_F(ConsentFlowTest, AcceptedLegalTermsAreStoredAndNotAskedAgain) {
    LegalTerms& legalTerms = UserConsentModule::legalTerms();
    Watch(legalTerms);
    Engine::Task<void> shown = legalTerms.ShowPopupAsync();
    // No frame has run yet, so the open notification is raised inside ShowPopupAsync() itself.
    EXPECT_EQ(journal, std::vector<std::string>{"open"});
    EXPECT_TRUE(Logged(LogLevel::Info, "Legal Terms shown"));
    ASSERT_NE(legalTermsPopup.open(), nullptr);
    legalTermsPopup.open()->Close(EConsent::ACCEPT);
    EXPECT_FALSE(shown.IsCompleted()) << "the flow resumes in the next frame";

    runtime.Frame();
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    // The popup is gone before the close notification, so subscribers to onClose() can rely on it
    // no longer being there.
    EXPECT_EQ(journal, (std::vector<std::string>{"open", "popup destroyed", "close"}));
    EXPECT_TRUE(Logged(LogLevel::Info, "Legal Terms button pressed: ACCEPT"));
    EXPECT_TRUE(legalTerms.consent());
    EXPECT_EQ(ReopenStore()->GetInt(LegalTerms::kStoreKey), 1);
    EXPECT_TRUE(reported.empty()) << "the legal terms are not reported";

    // With consent given, the call returns a finished task without creating a popup: the counter
    // stays at 1 and no frame is needed.
    Engine::Task<void> again = legalTerms.ShowPopupAsync();
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "completes at once";
    EXPECT_EQ(legalTermsPopup.instantiated, 1);
}

TEST_F(ConsentFlowTest, DeclinedLegalTermsAreAskedAgain) {
    LegalTerms& legalTerms = UserConsentModule::legalTerms();
    Engine::Task<void> first = legalTerms.ShowPopupAsync();
    Answer(legalTermsPopup, EConsent::DENY);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(legalTerms.consent());
    // The fallback of -1 proves that the refusal was written as 0 rather than left out. A stored 0
    // still lets the question be asked again.
    EXPECT_EQ(store.GetInt(LegalTerms::kStoreKey, -1), 0);

    Engine::Task<void> second = legalTerms.ShowPopupAsync();
    EXPECT_EQ(legalTermsPopup.instantiated, 2);
    Answer(legalTermsPopup, EConsent::ACCEPT);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(legalTerms.consent());
}

TEST_F(ConsentFlowTest, PersonalizedAdsAlwaysAskAndReportTheChoice) {
    struct Case {
        EConsent choice;
        const char* button;
        int stored;  // -1: nothing stored
        bool consent;
    };
    const Case cases[] = {
        {EConsent::DENY, "deny", 0, false},
        {EConsent::ACCEPT, "accept", 1, true},
        {EConsent::CANCEL, "cancel", -1, true},
    };
    // The popups belong to the module's settings, which a restart replaces, so they are installed
    // after it. Clearing the events keeps the count of two, shown and clicked, valid for each row.
    for (const Case& c : cases) {
        store.DeleteAll();
        RestartModule();
        InstallPopups();
        reported.clear();
        PersonalizedAds& personalizedAds = UserConsentModule::personalizedAds();
        Engine::Task<void> shown = personalizedAds.ShowPopupAsync();
        const AnalyticsDictionary popupShown{{"name", "personalized_ads"}, {"screen_stage", 0}};
        // Reported while the popup is still open, before any choice has been made.
        EXPECT_EQ(reported, (std::vector<ReportedEvent>{{"POPUP_SCREEN_SHOWN", popupShown, ETrackingEndpoint::AMPLITUDE}}))
            << c.button;

        Answer(personalizedAdsPopup, c.choice);
        ASSERT_TRUE(shown.IsCompletedSuccessfully()) << c.button;
        const AnalyticsDictionary clicked{{"name", "personalized_ads"}, {"screen_stage", 0}, {"button", c.button}};
        EXPECT_EQ(reported.back(), (ReportedEvent{"POPUP_SCREEN_CLICKED", clicked, ETrackingEndpoint::AMPLITUDE}))
            << c.button;
        EXPECT_EQ(reported.size(), 2u) << c.button;
        // CANCEL leaves the store untouched, so the lookup gives its fallback of -1 and consent
        // stays at the default of true. DENY stores 0 and ACCEPT stores 1.
        EXPECT_EQ(store.GetInt(PersonalizedAds::kStoreKey, -1), c.stored) << c.button;
        EXPECT_EQ(personalizedAds.consent(), c.consent) << c.button;
        EXPECT_EQ(personalizedAdsPopup.open(), nullptr) << c.button;
    }
    EXPECT_TRUE(Logged(LogLevel::Info, "Personalized Ads button pressed: CANCEL"));
}

TEST_F(ConsentFlowTest, APopupAnswersOnceAndQuestionsMayOverlap) {
    Engine::Task<void> ads = UserConsentModule::personalizedAds().ShowPopupAsync();
    Engine::Task<void> terms = UserConsentModule::legalTerms().ShowPopupAsync();
    AUserConsentPopup* adsPopup = personalizedAdsPopup.open();
    ASSERT_NE(adsPopup, nullptr);
    adsPopup->Close(EConsent::DENY);
    adsPopup->Close(EConsent::ACCEPT);
    // Has to be checked before the frame, because resuming the flow destroys the popup and leaves
    // adsPopup dangling.
    EXPECT_EQ(adsPopup->consent(), EConsent::DENY) << "the first choice counts";
    runtime.Frame();
    EXPECT_TRUE(ads.IsCompletedSuccessfully());
    EXPECT_FALSE(terms.IsCompleted()) << "the other question still waits";
    EXPECT_FALSE(UserConsentModule::personalizedAds().consent());

    // Cancelling also completes the task, but writes no answer for the terms.
    Answer(legalTermsPopup, EConsent::CANCEL);
    EXPECT_TRUE(terms.IsCompletedSuccessfully());
    EXPECT_FALSE(store.HasKey(LegalTerms::kStoreKey));
}

TEST_F(ConsentFlowTest, AQuestionWithoutAPopupFailsBeforeShowingAnything) {
    UserConsentModule::settings().legalTermsPopup(nullptr);
    UserConsentModule::settings().personalizedAdsPopup(nullptr);
    Watch(UserConsentModule::personalizedAds());

    // The missing popup does not throw out of the call: the error is held in the task and comes
    // out as std::logic_error from Result(). It is raised before the open notification, the log
    // line and the analytics event, so none of them appears.
    const Engine::Task<void> terms = UserConsentModule::legalTerms().ShowPopupAsync();
    const Engine::Task<void> ads = UserConsentModule::personalizedAds().ShowPopupAsync();
    runtime.Frame();
    ASSERT_TRUE(terms.IsFaulted());
    ASSERT_TRUE(ads.IsFaulted());
    EXPECT_THROW(ads.Result(), std::logic_error);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(Logged(LogLevel::Info, "Personalized Ads shown"));
}

}  // namespace
}  // namespace QModulesTests::UserConsent
