// Counts every allocation made through operator new (CountingNew), to
// show that a settled crowd costs no heap allocation per frame: the physics
// step with its contacts and barriers, the component loop and the casts of
// every member.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Runtime.h"
#include "engine/physics/Barrier2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/CountingNew.h"

namespace EngineTests {
namespace {

constexpr int kWallLayer = 3;
constexpr std::array kCrowdLayers{8, 9, 10};
constexpr Engine::Vector2 kPlayer{0.0f, -9.0f};

// What every member of an enemy crowd asks of the physics each frame: is a
// wall between it and the player, and what is right ahead of it.
class Looker final : public Engine::Component {
protected:
  void FixedUpdate() override {
    const Engine::Vector2 own = transform().position().xy();
    hidden = static_cast<bool>(Engine::Physics2D::Raycast(
        own, kPlayer - own, Engine::Vector2::Distance(own, kPlayer),
        Engine::LayerMask::Of(kWallLayer)));
  }
  void Update() override {
    const Engine::Vector2 own = transform().position().xy();
    Engine::LayerMask crowd;
    for (const int layer : kCrowdLayers)
      crowd = crowd | Engine::LayerMask::Of(layer);
    ahead = Engine::Physics2D::CircleCast(own, 0.5f, {0.0f, -1.0f}, 0.5f,
                                          m_hits, crowd);
    near = Engine::Physics2D::OverlapCircleAll(own, 1.5f, m_near, crowd);
  }

public:
  bool hidden = false;
  int ahead = 0;
  int near = 0;

private:
  std::array<Engine::RaycastHit2D, 4> m_hits;
  std::array<Engine::WeakRef<Engine::Collider2D>, 16> m_near;
};

TEST(SteadyCrowdTest, ASettledCrowdRunsSixHundredFramesWithoutAllocating) {
  Engine::Runtime runtime;
  Engine::Scene &scene = runtime.scenes().activeScene();
  // The game's arena: thick walls and floor whose inner faces are barriers.
  const auto block = [&scene](Engine::Vector2 position, Engine::Vector2 size,
                              Engine::BarrierFace face) {
    Engine::GameObject &wall = scene.CreateGameObject("Wall");
    wall.layer(kWallLayer);
    wall.transform().position(position);
    wall.transform().localScale({size.x, size.y, 1.0f});
    wall.AddComponent<Engine::BoxCollider2D>();
    wall.AddComponent<Engine::Barrier2D>(face);
  };
  block({-9.0f, 0.0f}, {3.0f, 40.0f}, Engine::BarrierFace::Right);
  block({9.0f, 0.0f}, {3.0f, 40.0f}, Engine::BarrierFace::Left);
  block({0.0f, -12.0f}, {21.0f, 3.0f}, Engine::BarrierFace::Top);
  for (int i = 0; i < 350; ++i) {
    Engine::GameObject &member = scene.CreateGameObject("Member");
    member.layer(
        kCrowdLayers[static_cast<std::size_t>(i) % kCrowdLayers.size()]);
    member.transform().position({-7.0f + static_cast<float>(i % 14),
                                 -10.0f + 1.1f * static_cast<float>(i / 14)});
    member.AddComponent<Engine::CircleCollider2D>(0.5f);
    member.AddComponent<Engine::Rigidbody2D>();
    member.AddComponent<Looker>();
  }
  // Long enough for the crowd to fall and settle into its heaps.
  runtime.RunFrames(900);

  const std::size_t before = Testing::AllocationCount();
  runtime.RunFrames(600);
  EXPECT_EQ(Testing::AllocationCount() - before, 0u);
}

} // namespace
} // namespace EngineTests
