#include "app/consent/ShellConsent.h"

#include <utility>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/popups/ConsentPopup.h"
#include "app/ui/popups/PopupModelTemplate.h"
#include "app/ui/popups/PopupShortcuts.h"
#include "consent/UserConsentModule.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsStore.h"

namespace GameTemplate::Consent {
namespace {

using QModules::UserConsent::AUserConsentPopup;
using QModules::UserConsent::EConsent;
using QModules::UserConsent::UserConsentModule;
using UI::Popups::ConsentPopup;

// The module's side of one shown popup: it answers when the popup does.
class ShownConsentPopup final : public AUserConsentPopup {
public:
    ShownConsentPopup() = default;
    ~ShownConsentPopup() override {
        // The handler set in Attach captures `this`, and the visible popup can outlive this
        // object, so the handler is taken off here. The weak reference is empty if the popup went
        // first.
        if (ConsentPopup* popup = m_popup.get()) popup->onChoice(nullptr);
    }

    void Attach(ConsentPopup& popup) {
        m_popup = popup;
        popup.onChoice([this](EConsent choice) { Close(choice); });
    }

private:
    Engine::WeakRef<ConsentPopup> m_popup;
};

class ConsentPopupModel final : public UI::Popups::PopupModelTemplate {
public:
    ConsentPopupModel(Engine::PrefabRef popupTemplate, ShownConsentPopup& shown)
        : PopupModelTemplate(std::move(popupTemplate), nullptr), m_shown(shown) {}

    [[nodiscard]] UI::Popups::Popup& Instantiate() override {
        auto& popup = InstantiateAs<ConsentPopup>();
        m_shown.Attach(popup);
        return popup;
    }

private:
    // Borrowed from ShellConsentPopupTemplate::Instantiate, which still owns the object while the
    // forced ShowPopup runs the model's Instantiate.
    ShownConsentPopup& m_shown;
};

bool g_asking = false;
bool g_installed = false;

}  // namespace

std::unique_ptr<AUserConsentPopup> ShellConsentPopupTemplate::Instantiate() {
    auto shown = std::make_unique<ShownConsentPopup>();
    auto* application = Engine::FindObjectOfType<Application::ApplicationInstance>();
    Application::UIManager* ui = application != nullptr ? application->UIManager() : nullptr;
    if (ui == nullptr) {
        shown->Close(EConsent::CANCEL);
        return shown;
    }
    // Forced: the model is instantiated, and attached, before ShowPopup returns.
    ui->ShowPopup(std::make_unique<ConsentPopupModel>(m_template, *shown), true);
    return shown;
}

void InstallConsentPopups(ShellConsentPopupTemplate& legalTerms, ShellConsentPopupTemplate& personalizedAds) {
    auto& settings = UserConsentModule::settings();
    settings.legalTermsPopup(&legalTerms);
    settings.personalizedAdsPopup(&personalizedAds);
    g_installed = true;
}

bool ConsentAnswersMissing() {
    const Engine::SettingsStore& store = Engine::SettingsStore::Current();
    // Only the presence of the keys counts, so a stored refusal is an answer too.
    return !store.HasKey(QModules::UserConsent::LegalTerms::kStoreKey) ||
           !store.HasKey(QModules::UserConsent::PersonalizedAds::kStoreKey);
}

namespace {

// Holds the game's time while it exists; made and ended on the main thread.
class HeldGameTime {
public:
    HeldGameTime() { Engine::Time::clock().AddGameTimeHold(); }
    ~HeldGameTime() {
        if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) runtime->clock().RemoveGameTimeHold();
    }
    HeldGameTime(const HeldGameTime&) = delete;
    HeldGameTime& operator=(const HeldGameTime&) = delete;
};

// Asked when the legal terms were closed without an answer: true when the
// player chose to quit. Its first focus is on "no", which asks again.
Engine::Task<bool> AskToQuit() {
    auto* application = Engine::FindObjectOfType<Application::ApplicationInstance>();
    if (application == nullptr || application->UIManager() == nullptr) co_return false;
    auto quit = std::make_shared<bool>(false);
    const Engine::WeakRef<UI::Popups::Popup> question = &UI::Popups::Ask(
        *application,
        {"Terms of Service", "You can play once you accept the Terms of Service and the Privacy Policy. Quit the game?",
         "Quit", "Read them"},
        [quit] { *quit = true; });
    while (question && !question->isHidden()) co_await Engine::Delay(0);
    co_return *quit;
}

}  // namespace

Engine::Task<void> AskConsent() {
    if (g_asking) co_return;
    g_asking = true;
    try {
        // From the first question until the last is answered: each question's
        // answer comes a frame before the next is up, and the next question
        // goes up while the one before still zooms out.
        const HeldGameTime held;
        while (true) {
            co_await UserConsentModule::legalTerms().ShowPopupAsync();
            if (UserConsentModule::legalTerms().consent()) break;
            // Closed without an answer: the stored answer stays as it was, and
            // no round starts until the terms are accepted.
            if (co_await AskToQuit()) {
                Engine::Runtime::Current().RequestQuit();
                g_asking = false;
                co_return;
            }
        }
        co_await UserConsentModule::personalizedAds().ShowPopupAsync();
    } catch (...) {
        g_asking = false;
        throw;
    }
    g_asking = false;
}

void FirstStartConsent::Update() {
    // A shell without consent popups (tests of the shell alone) asks nothing.
    if (m_checked || !g_installed) return;
    auto* application = GetComponent<Application::ApplicationInstance>();
    Application::ApplicationStateManager* states = application ? application->ApplicationStateManager() : nullptr;
    Application::UIManager* ui = application ? application->UIManager() : nullptr;
    // After the first navigation, once its loading screen has gone.
    if (states == nullptr || ui == nullptr || states->IsInTransition() || ui->loadingScreenController() != nullptr ||
        states->currentApplicationState() == Application::ApplicationStateManager::ApplicationState::None) {
        return;
    }
    m_checked = true;
    if (!ConsentAnswersMissing()) return;
    // No round plays before the questions are answered: a question that
    // cannot be shown ends the game.
    AskConsent().ContinueWith([](const Engine::Task<void>& asked) {
        if (asked.IsFaulted()) Engine::Runtime::Current().Fail(asked.Exception());
    });
}

}  // namespace GameTemplate::Consent
