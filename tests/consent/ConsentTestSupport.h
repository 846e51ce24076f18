#pragma once
// What the consent tests share: a fresh consent module on a settings store in
// a temporary data dir, a runtime whose frames resume the popup flows, an
// advertising-identifier client and popups driven by the test, captured log
// lines, and a record of what the trackers report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AScriptableTracker.h"
#include "consent/IAdvertisingIdClient.h"
#include "consent/IUserConsentPopupTemplate.h"
#include "consent/UserConsentDebug.h"
#include "consent/UserConsentModule.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace QModulesTests::UserConsent {

using namespace QModules::UserConsent;
using QModules::Analytics::AnalyticsDictionary;
using QModules::Analytics::ETrackingEndpoint;

class FakeAdvertisingIdClient final : public IAdvertisingIdClient {
public:
    AdvertisingIdInfo answer{"38400000-8cf0-11bd-b23e-10b96e40000d", false};
    bool fails = false;
    int calls = 0;

    [[nodiscard]] AdvertisingIdInfo GetAdvertisingIdInfo() override {
        ++calls;
        if (fails) throw std::runtime_error("Google Play services are not available");
        return answer;
    }
};

// Shows popups the test answers; `journal` records when a popup goes.
class FakePopupTemplate final : public IUserConsentPopupTemplate {
public:
    explicit FakePopupTemplate(std::vector<std::string>& journal) : m_journal(journal) {}

    class Popup final : public AUserConsentPopup {
    public:
        explicit Popup(FakePopupTemplate& owner) : m_owner(owner) {}
        ~Popup() override {
            m_owner.m_open = nullptr;
            m_owner.m_journal.push_back("popup destroyed");
        }

    private:
        FakePopupTemplate& m_owner;
    };

    [[nodiscard]] std::unique_ptr<AUserConsentPopup> Instantiate() override {
        ++instantiated;
        auto popup = std::make_unique<Popup>(*this);
        m_open = popup.get();
        return popup;
    }

    // The popup shown now, or nullptr.
    [[nodiscard]] AUserConsentPopup* open() const { return m_open; }

    int instantiated = 0;

private:
    std::vector<std::string>& m_journal;
    AUserConsentPopup* m_open = nullptr;
};

struct ReportedEvent {
    std::string name;
    AnalyticsDictionary data;
    ETrackingEndpoint endPoint;

    bool operator==(const ReportedEvent&) const = default;
};

inline std::string WithHeader(std::string_view message) {
    return std::string(UserConsentDebug::HEADER) + std::string(message);
}

class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        Engine::Resources::SetRoot(m_dir.Path() / "content");
        WriteSettings(R"({"m_nsUserTrackingUsageDescription": "Tracking text"})");
    }
    ~ConsentTest() override { Engine::Resources::SetRoot({}); }

    void WriteSettings(std::string_view text) {
        const std::filesystem::path file = Engine::Resources::FileOf(UserConsentSettings::RESOURCE_PATH);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The popups of both questions, installed in the module's settings.
    void InstallPopups() {
        UserConsentModule::settings().legalTermsPopup(&legalTermsPopup);
        UserConsentModule::settings().personalizedAdsPopup(&personalizedAdsPopup);
    }

    // A fresh module on the same store, as if nothing had run yet.
    void RestartModule() {
        module.reset();
        module.emplace(client);
    }

    // The settings file as the next run of the application opens it.
    [[nodiscard]] std::unique_ptr<Engine::SettingsStore> ReopenStore() const {
        return std::make_unique<Engine::SettingsStore>(m_dir.Path());
    }

    [[nodiscard]] bool Logged(Engine::LogLevel level, std::string_view message) const {
        return log.Contains(level, WithHeader(message));
    }

    Testing::TempDir m_dir;
    Engine::Runtime runtime;
    Engine::SettingsStore store{m_dir.Path()};
    Engine::SettingsStore::ScopedCurrent currentStore{store};
    Engine::ScopedLogCapture log;
    FakeAdvertisingIdClient client;
    std::optional<UserConsentModule::Scoped> module{std::in_place, client};
    std::vector<std::string> journal;
    FakePopupTemplate legalTermsPopup{journal};
    FakePopupTemplate personalizedAdsPopup{journal};
    std::vector<ReportedEvent> reported;
    QModules::Analytics::Subscription reporting = QModules::Analytics::AScriptableTracker<>::onEventTracked().Subscribe(
        [this](std::string_view name, const AnalyticsDictionary* data, ETrackingEndpoint endPoint) {
            reported.push_back({std::string(name), data != nullptr ? *data : AnalyticsDictionary{}, endPoint});
        });
};

}  // namespace QModulesTests::UserConsent
