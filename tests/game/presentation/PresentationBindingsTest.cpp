/*
 * Composes a gameplay scene with the real installer and checks that what its container resolves is
 * ready for use. The scene's recipe is registered, the load runs it, and one frame passes before
 * anything is resolved. The test then calls services and looks for an effect that needs an
 * injected collaborator: a rumble, a tilted camera, an object in a pool. Equal addresses show that
 * a concrete type and its interface lead to one instance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/SceneContext.h"
#include "engine/haptics/Haptics.h"
#include "game/installer/GamePlayInstaller.h"
#include "game/core/RestartButton.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/ExplosionService.h"
#include "game/presentation/HapticService.h"
#include "tests/game/GameplayServiceStandIns.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using Engine::Haptics::HapticPreset;
using GameTemplate::Gameplay::GamePlayInstaller;
using GameTemplate::Gameplay::GamePlayInstallerDef;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;
using GameTemplate::Scripts::Gameplay::CameraFollow;
using GameTemplate::Scripts::Gameplay::CameraFollowDef;
using GameTemplate::Scripts::Gameplay::ICameraFollow;
using GameTemplate::Scripts::Utility::CameraShaker;
using GameTemplate::Scripts::Utility::ExplosionService;
using GameTemplate::Scripts::Utility::ExplosionType;
using GameTemplate::Scripts::Utility::HapticService;
using GameTemplate::Scripts::Utility::IExplosionService;

// The gameplay scene's composition with the presentation services: every
// service reaches its collaborators through the installer.
class PresentationBindingsTest : public GameCoreTesting::GameCoreTest {};

TEST_F(PresentationBindingsTest, TheInstallerCreatesTheHapticServiceAndServesTheSceneServicesWithTheirCollaborators) {
    int rumbles = 0;
    // Counts the call and reports success in one expression: the first call raises the counter to
    // 1, and 1 > 0 is true.
    Engine::Haptics::Haptics::UseRumble([&rumbles](float, float, int) { return ++rumbles > 0; });
    const auto gameData = MakeGameData();
    // Set by the scene recipe below, so it stays null until the scene has been loaded.
    SceneObjectPool* laserPool = nullptr;
    runtime.scenes().RegisterScene("GamePlayScene", [&](Engine::Scene& scene) {
        // The injector goes in first, so the scene already has it when the components below are
        // added.
        scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
        Engine::GameObject& camera = scene.CreateGameObject("Main Camera");
        camera.AddComponent<CameraShaker>();
        camera.AddComponent<CameraFollow>(CameraFollowDef{});
        scene.CreateGameObject("ExplosionService").AddComponent<ExplosionService>();
        GamePlayInstallerDef def;
        def.gameData = gameData;
        def.hapticPresetType = HapticPreset::RigidImpact;
        // Loops over pointers to members, so one body fills six fields; def.*pool is the field of
        // this def that the current pointer names.
        for (SceneObjectPool* GamePlayInstallerDef::*pool :
             {&GamePlayInstallerDef::explosionPool, &GamePlayInstallerDef::explosionSimplePool,
              &GamePlayInstallerDef::explosionFirePool, &GamePlayInstallerDef::lightingPool,
              &GamePlayInstallerDef::laserPool, &GamePlayInstallerDef::homingRocketEffectPool}) {
            // The builder does nothing, so an effect is a bare object that can be counted but
            // plays nothing.
            auto effect = std::make_shared<const Engine::Prefab>("Effect", [](Engine::GameObject&) {});
            def.*pool = &scene.CreateGameObject("Pool").AddComponent<SceneObjectPool>(SceneObjectPoolDef{effect});
        }
        // Read before def is moved into the installer on the next line.
        laserPool = def.laserPool;
        scene.CreateGameObject("GamePlayInstaller").AddComponent<GamePlayInstaller>(std::move(def));
        Tests::AddMissingGameplayServices(scene);
    });
    runtime.scenes().LoadScene("GamePlayScene");
    runtime.Frame();
    // A cast to a reference throws when the injector has another type, so the test would stop here
    // instead of going on with a null pointer.
    Engine::Di::DiContainer& bindings =
        dynamic_cast<Engine::Di::SceneContext&>(*runtime.scenes().activeScene().injector()).container();

    bindings.Resolve<HapticService>().PlayHaptic();
    EXPECT_EQ(rumbles, 1);
    EXPECT_EQ(Engine::Haptics::Haptics::fallbackPreset(), HapticPreset::RigidImpact) << "the installer's preset";

    // This is the component the recipe put on the camera, so equal addresses rule out a second one
    // made by the container.
    auto* follow = runtime.scenes().FindObjectOfType<CameraFollow>();
    EXPECT_EQ(&bindings.Resolve<CameraFollow>(), follow);
    EXPECT_EQ(&bindings.Resolve<ICameraFollow>(), follow);

    auto& shaker = bindings.Resolve<CameraShaker>();
    shaker.Shake();
    // No frame runs after Shake, so the tilt has to be applied within the call.
    EXPECT_NE(shaker.transform().rotation().z, 0.0f) << "the shaker has its GameData";

    auto& service = bindings.Resolve<ExplosionService>();
    EXPECT_EQ(&bindings.Resolve<IExplosionService>(), &service);
    service.StartEffect(ExplosionType::Laser, {}, 0.0f);
    // One child in this pool shows that the Laser type led to laserPool and not to one of the
    // other five.
    EXPECT_EQ(laserPool->transform().childCount(), 1) << "the service has its pools";
}

}  // namespace
