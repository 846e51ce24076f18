#pragma once
// A runtime with a settings store of its own in a temporary data dir, an
// empty run summary, and GameData built from a few JSON values.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsStore.h"
#include "events/EventBus.h"
#include "game/core/data/GameDataLoader.h"
#include "tests/support/TempDir.h"

namespace GameCoreTesting {

using GameTemplate::Scripts::GameData::GameData;

class GameCoreTest : public ::testing::Test {
protected:
    GameCoreTest() : store(dir.Path()), currentStore(store) { Engine::RunSummary::Clear(); }
    ~GameCoreTest() override { Engine::RunSummary::Clear(); }

    // Defaults, overridden by `values` (stored names).
    [[nodiscard]] static std::shared_ptr<GameData> MakeGameData(const Engine::Json& values = Engine::Json::object()) {
        return std::make_shared<GameData>(
            GameTemplate::Scripts::GameData::GameDataLoader::FromJson(values, "test.json"));
    }

    Testing::TempDir dir;
    Engine::SettingsStore store;
    Engine::SettingsStore::ScopedCurrent currentStore;
    // Last, so that the scenes go before the store.
    Engine::Runtime runtime;
};

// Counts the records of type T sent on the shared bus while it exists.
template <class T>
struct EventCounter {
    EventCounter() { QModules::EventsManager::EventBus::singleton().AddListener(Callback()); }
    ~EventCounter() { QModules::EventsManager::EventBus::singleton().RemoveListener(Callback()); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    void On(T&) { ++count; }
    [[nodiscard]] QModules::EventsManager::Callback<void(T&)> Callback() {
        return QModules::EventsManager::Bind<&EventCounter::On>(this);
    }

    int count = 0;
};

}  // namespace GameCoreTesting
