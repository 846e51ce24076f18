#pragma once
// A runtime whose test scene is built in one batch with an injector whose
// container holds a GameData made from a few JSON values (and whatever else
// a test binds), an empty run summary, and a listener for gameplay records.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/di/SceneContext.h"
#include "events/EventBus.h"
#include "game/core/data/GameDataLoader.h"
#include "game/progression/AutoPick.h"

namespace ProgressionTesting {

using GameTemplate::Scripts::GameData::GameData;

// Hears the records of type T on the shared bus while it exists.
template <class T>
class Heard {
public:
    explicit Heard(std::function<void(T&)> onRecord = {}) : m_onRecord(std::move(onRecord)) {
        QModules::EventsManager::EventBus::singleton().AddListener(Callback());
    }
    ~Heard() { QModules::EventsManager::EventBus::singleton().RemoveListener(Callback()); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    int count = 0;

private:
    void On(T& record) {
        ++count;
        if (m_onRecord) m_onRecord(record);
    }
    [[nodiscard]] QModules::EventsManager::Callback<void(T&)> Callback() {
        return QModules::EventsManager::Bind<&Heard::On>(this);
    }

    std::function<void(T&)> m_onRecord;
};

template <class T>
void Send(std::function<void(T&)> fill = {}) {
    auto record = QModules::EventsManager::MakeEvent<T>();
    if (fill) fill(*record);
    QModules::EventsManager::EventBus::singleton().Send(record);
}

class ProgressionTest : public ::testing::Test {
protected:
    using Bindings = std::function<void(Engine::Di::DiContainer&)>;

    ProgressionTest() { Engine::RunSummary::Clear(); }
    ~ProgressionTest() override {
        GameTemplate::Scripts::LevelUp::AutoPick::enabled(false);
        GameTemplate::Scripts::LevelUp::AutoPick::delay(GameTemplate::Scripts::LevelUp::AutoPick::kWatchableDelay);
        Engine::RunSummary::Clear();
    }

    // Defaults, overridden by `values` (stored names).
    void UseGameData(const Engine::Json& values) {
        gameData =
            std::make_shared<GameData>(GameTemplate::Scripts::GameData::GameDataLoader::FromJson(values, "test.json"));
    }

    // Builds the active scene: the installer first, then `build`; `bind`
    // adds bindings beside GameData (it runs once the scene is built).
    void LoadScene(std::function<void(Engine::Scene&)> build, Bindings bind = {}) {
        runtime.scenes().RegisterScene("ProgressionScene",
                                       [this, build = std::move(build), bind = std::move(bind)](Engine::Scene& scene) {
                                           scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
                                           scene.CreateGameObject("Installer").AddComponent<Installer>(*gameData, bind);
                                           build(scene);
                                       });
        runtime.scenes().LoadScene("ProgressionScene");
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    std::shared_ptr<GameData> gameData = std::make_shared<GameData>(
        GameTemplate::Scripts::GameData::GameDataLoader::FromJson(Engine::Json::object(), "test.json"));
    // Last, so that the scenes go before the data they use.
    Engine::Runtime runtime;

private:
    class Installer final : public Engine::Di::MonoInstaller {
    public:
        Installer(GameData& data, Bindings bind) : m_data(data), m_bind(std::move(bind)) {}
        void InstallBindings(Engine::Di::DiContainer& container) override {
            container.Bind<GameData>().FromInstance(m_data);
            if (m_bind) m_bind(container);
        }

    private:
        GameData& m_data;
        Bindings m_bind;
    };
};

}  // namespace ProgressionTesting
