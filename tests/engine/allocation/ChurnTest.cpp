// Counts heap allocations (CountingNew) over the churn a busy crowd makes
// every frame once it runs: members taken out of a pool and put back
// (activation of a small tree), short tweens started over and over as a
// flash is restarted, and objects destroyed.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "tests/support/CountingNew.h"

namespace EngineTests {
namespace {

// A member's glow: restarts its fade every few frames, as a crowd's
// highlights do at each explosion.
class Flash final : public Engine::Component {
protected:
  void Update() override {
    if (++m_frames % 3 != 0) return;
    m_fade.Kill();
    m_fade = Engine::Tweens::To([this] { return level; },
                                [this](float value) { level = value; },
                                0.0f, 0.05f)
                 .SetTarget(gameObject());
  }

public:
  float level = 1.0f;

private:
  int m_frames = 0;
  Engine::Tween m_fade;
};

class Pool final : public Engine::Component {
public:
  std::vector<Engine::GameObject *> members;

protected:
  // Every frame one member goes back and another comes out.
  void Update() override {
    members[m_next % members.size()]->SetActive(false);
    members[(m_next + 1) % members.size()]->SetActive(true);
    ++m_next;
  }

private:
  std::size_t m_next = 0;
};

TEST(ChurnTest, PoolingFlashesAndDestructionAllocateNothingOnceRunning) {
  Engine::Runtime runtime;
  Engine::Scene &scene = runtime.scenes().activeScene();
  Pool &pool = scene.CreateGameObject("Pool").AddComponent<Pool>();
  for (int i = 0; i < 40; ++i) {
    Engine::GameObject &member = scene.CreateGameObject("Member");
    member.AddComponent<Flash>();
    Engine::GameObject &glow = scene.CreateGameObject("Glow");
    glow.transform().SetParent(&member.transform(), false);
    glow.AddComponent<Flash>();
    pool.members.push_back(&member);
  }
  // Warm up: the first frames size every working list and the tween pool.
  runtime.RunFrames(120);
  std::size_t before = Testing::AllocationCount();
  runtime.RunFrames(300);
  EXPECT_EQ(Testing::AllocationCount() - before, 0u) << "pooling and flashes";

  // Dying trees, one a frame; making them allocates, their end must not.
  std::vector<Engine::GameObject *> doomed;
  for (int i = 0; i < 20; ++i) {
    Engine::GameObject &root = scene.CreateGameObject("Doomed");
    root.AddComponent<Flash>();
    scene.CreateGameObject("Part").transform().SetParent(&root.transform(), false);
    doomed.push_back(&root);
  }
  // The first two ends size the destruction's lists.
  for (int i = 0; i < 2; ++i) {
    Engine::Destroy(*doomed.back());
    doomed.pop_back();
    runtime.RunFrames(1);
  }
  before = Testing::AllocationCount();
  for (Engine::GameObject *root : doomed) {
    Engine::Destroy(*root);
    runtime.RunFrames(1);
  }
  EXPECT_EQ(Testing::AllocationCount() - before, 0u) << "destruction";
}

} // namespace
} // namespace EngineTests
