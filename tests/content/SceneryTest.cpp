/*
 * Builds the scenery, sends rotate events over the global event bus and checks which way the first
 * turnable plate's picture leans.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneryTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "events/EventBus.h"
#include "game/player/RotatableObject.h"
#include "game/records/RotateControllerPressed.h"

namespace ContentTests {
namespace {

void Rotate(float degrees) {
    auto pressed = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::RotateControllerPressed>();
    pressed->rotation = degrees;
    QModules::EventsManager::EventBus::singleton().Send(pressed);
}

class SceneryTest : public ::testing::Test {
protected:
    SceneryTest() {
        runtime.scenes().RegisterScene("Scenery", [](Engine::Scene& scene) { Content::SceneryTemplates::Build(scene, -12.0f); });
        runtime.scenes().LoadScene("Scenery");
        runtime.Frame();
    }

    // The picture of the first plate the rotate buttons turn.
    [[nodiscard]] Engine::Transform& FirstPicture() {
        const std::vector<GameTemplate::Gameplay::RotatableObject*> turned =
            runtime.scenes().FindObjectsOfType<GameTemplate::Gameplay::RotatableObject>();
        EXPECT_FALSE(turned.empty());
        return turned.front()->transform().GetChild(0);
    }

    Engine::Runtime runtime;
};

TEST_F(SceneryTest, TheRotateButtonsTiltThePlatesTheWayTheirArrowsPointAndKeepThemFacingTheCamera) {
    Engine::Transform& picture = FirstPicture();
    // Holds a reference, so each call works out the up direction from the rotation at that moment.
    const auto up = [&picture] { return picture.rotation() * Engine::Vector3{0.0f, 1.0f, 0.0f}; };
    EXPECT_NEAR(up().x, 0.0f, 1e-5f);

    Rotate(-10.0f);  // "<"
    EXPECT_LT(up().x, -0.1f) << "the plate's top leans left";
    // The turns add up: from -10 degrees, 20 more lead to +10. The sine of 10 degrees is about
    // 0.17, which clears the limit of 0.1 on either side.
    Rotate(20.0f);  // ">" twice from there
    EXPECT_GT(up().x, 0.1f) << "the plate's top leans right";
    // A turn about the z axis alone leaves this vector at (0, 0, 1); a plate tipped out of the
    // view plane would have a smaller z.
    const Engine::Vector3 facing = picture.rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(facing.z, 1.0f, 1e-5f) << "still flat to the view";
}

}  // namespace
}  // namespace ContentTests
