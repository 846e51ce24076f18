#pragma once
// A settings store in a temporary data dir, a fixed clock for send times and
// a log capture, shared by the event database tests.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "events/EventClock.h"
#include "events/EventDatabaseInstance.h"
#include "events/EventsManagerDebug.h"
#include "tests/support/TempDir.h"

namespace QModulesTests::Events {

using namespace std::chrono_literals;

// 2024-01-01 00:00:00 UTC, and its stored form: 638396640000000000 ticks since
// 0001-01-01 with the UTC kind in bit 62.
inline constexpr QModules::EventsManager::EventTime kNewYear{std::chrono::sys_days{2024y / std::chrono::January / 1}};
inline constexpr std::int64_t kNewYearStored = 5250082658427387904;

class EventDatabaseFixture : public ::testing::Test {
protected:
    // A new store object on the same data dir, as the next run of the
    // application opens it; what was not saved to disk is gone.
    void Restart() {
        m_current.reset();
        m_store = std::make_unique<Engine::SettingsStore>(m_dir.Path());
        m_current = std::make_unique<Engine::SettingsStore::ScopedCurrent>(*m_store);
    }

    [[nodiscard]] Engine::SettingsStore& store() { return *m_store; }

    // What another store object reads from the file now.
    [[nodiscard]] std::string OnDisk(std::string_view key) const {
        const Engine::SettingsStore disk(m_dir.Path());
        return disk.GetString(key, "<absent>");
    }

    // Databases made through EventDatabase live for the whole test program,
    // so each test takes its own id.
    [[nodiscard]] static std::string TestId() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    [[nodiscard]] static std::string KeyOf(std::string_view id) {
        return std::string(QModules::EventsManager::EventDatabaseInstance::kStoreKeyPrefix) + std::string(id);
    }
    [[nodiscard]] static std::string WithHeader(std::string_view message) {
        return std::string(QModules::EventsManager::EventsManagerDebug::HEADER) + std::string(message);
    }

    Testing::TempDir m_dir;
    std::unique_ptr<Engine::SettingsStore> m_store = std::make_unique<Engine::SettingsStore>(m_dir.Path());
    std::unique_ptr<Engine::SettingsStore::ScopedCurrent> m_current =
        std::make_unique<Engine::SettingsStore::ScopedCurrent>(*m_store);
    QModules::EventsManager::EventTime now = kNewYear;
    QModules::EventsManager::EventClock::ScopedSource clock{[this] { return now; }};
    Engine::ScopedLogCapture log;
};

}  // namespace QModulesTests::Events
