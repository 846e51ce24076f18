// Casts among a crowd of 350 or 1,000 circles: the engine's Physics2D ray
// cast against an obstacle layer (most bodies are on other layers, as with
// an enemy looking for walls between itself and the player) and its circle
// cast against the crowd's layers, each against the same query made with
// raw Box2D on an identical world in the same run: b2World::RayCast with a
// closest-hit callback that filters by category after the shape test, and
// b2World::QueryAABB with b2ShapeCast on every candidate. And a shooting
// enemy's aim: a wide circle cast for the player alone through the crowd
// (a layer with a single collider), against QueryAABB over the same box
// that filters by category before the shape cast.
//
// And the stress arena's physics step at 350 and 1,000 bodies: the engine's
// frame (transform sync, the step, the barriers' pass, transforms written,
// contacts tracked and delivered) against raw Box2D stepping the same bodies
// in the same walls, so that the engine's share shows as the ratio of the
// two. Both worlds use the engine's pair check (LayerContactFilter.h): it is
// Box2D's own callback in this process.
#include <benchmark/benchmark.h>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Barrier2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace BenchPhysics {

// A layer number is also a bit position in the raw world's 16-bit category, so each must stay
// below 16. The highest used is 10, which gives 1024.
constexpr int kObstacleLayer = 3;
constexpr int kPlayerLayer = 6;
constexpr float kAimRange = 12.0f;
constexpr std::array kCrowdLayers{8, 9, 10};
constexpr float kRadius = 0.5f;
constexpr float kArenaHalfWidth = 7.5f;
// Queries take their start from the first 64 members of the crowd, so a benchmark's count must not
// be smaller.
constexpr int kQueries = 64;

struct Placement {
    b2Vec2 position;
    int layer;
};

// A crowd packed into the arena above the player, and two walls.
std::vector<Placement> Crowd(int count) {
    // The fixed seed gives both worlds the same crowd for the same count, which the comparison
    // depends on.
    std::mt19937 random(7);
    // Centres stay a radius inside the arena, from -7 to 7, so no circle starts in a wall.
    std::uniform_real_distribution<float> x(-kArenaHalfWidth + kRadius, kArenaHalfWidth - kRadius);
    // The height grows with the count, so density stays the same: 350 circles fill y from -8 to
    // 0.75, 1,000 fill it from -8 to 17.
    std::uniform_real_distribution<float> y(-8.0f, -8.0f + static_cast<float>(count) / 40.0f);
    std::vector<Placement> crowd;
    for (int i = 0; i < count; ++i) {
        // Layers are dealt out in turn, 8, 9, 10, 8 and so on, so each holds about a third of the
        // crowd.
        crowd.push_back({{x(random), y(random)}, kCrowdLayers[static_cast<std::size_t>(i) % kCrowdLayers.size()]});
    }
    return crowd;
}

const b2Vec2 kPlayer{0.0f, -10.0f};
// Centres at x = -8 and 8 with a half width of 0.5 put the inner faces at -7.5 and 7.5. The crowd
// and the player lie between them, so a ray from one to the other crosses the bodies without
// meeting a wall.
const std::array<Placement, 2> kWalls{Placement{{-kArenaHalfWidth - 0.5f, 0.0f}, kObstacleLayer},
                                      Placement{{kArenaHalfWidth + 0.5f, 0.0f}, kObstacleLayer}};

// The engine's side of each comparison, built once before timing starts. Physics2D's casts are
// static and are given no world, so a benchmark keeps this object alive for as long as it queries.
class EngineWorld {
public:
    explicit EngineWorld(int count) : m_crowd(Crowd(count)) {
        for (const Placement& p : m_crowd) {
            Engine::GameObject& object = Make(p);
            object.AddComponent<Engine::CircleCollider2D>(kRadius);
            // No gravity, like the raw world, so the crowd does not fall onto the player.
            object.AddComponent<Engine::Rigidbody2D>().gravityScale(0.0f);
        }
        for (const Placement& wall : kWalls) {
            Engine::GameObject& object = Make(wall);
            // Stretches the wall to the 1 by 60 box that the raw world builds from half extents.
            object.transform().localScale({1.0f, 60.0f, 1.0f});
            object.AddComponent<Engine::BoxCollider2D>();
        }
        Make({kPlayer, kPlayerLayer}).AddComponent<Engine::CircleCollider2D>(kRadius);
        // One frame before any query, the counterpart of the raw world's single Step.
        m_runtime.Frame();
    }
    // The placements as generated, not where the solver has pushed overlapping circles since. Both
    // worlds therefore start their queries from identical points.
    [[nodiscard]] const std::vector<Placement>& crowd() const { return m_crowd; }

private:
    Engine::GameObject& Make(const Placement& p) {
        Engine::GameObject& object = m_runtime.scenes().activeScene().CreateGameObject("Body");
        object.layer(p.layer);
        object.transform().position({p.position.x, p.position.y, 0.0f});
        return object;
    }

    Engine::Runtime m_runtime;
    std::vector<Placement> m_crowd;
};

// The same bodies made directly in Box2D. A change to a shape, position or layer in EngineWorld
// has to be repeated here, or the two timings no longer describe the same work.
class RawWorld {
public:
    explicit RawWorld(int count) : m_world(b2Vec2(0.0f, 0.0f)), m_crowd(Crowd(count)) {
        b2CircleShape circle;
        circle.m_radius = kRadius;
        // CreateFixture clones the shape, so one local circle can serve the whole crowd and go out
        // of scope afterwards.
        for (const Placement& p : m_crowd) Add(p, circle, b2_dynamicBody);
        b2PolygonShape box;
        // SetAsBox takes half extents: this box is 1 wide and 60 high.
        box.SetAsBox(0.5f, 30.0f);
        for (const Placement& wall : kWalls) Add(wall, box, b2_staticBody);
        Add({kPlayer, kPlayerLayer}, circle, b2_staticBody);
        m_world.Step(0.02f, 8, 3);
    }
    [[nodiscard]] b2World& world() { return m_world; }
    [[nodiscard]] const std::vector<Placement>& crowd() const { return m_crowd; }

private:
    void Add(const Placement& p, const b2Shape& shape, b2BodyType type) {
        b2BodyDef body;
        body.type = type;
        body.position = p.position;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        // Gives the dynamic circles their mass; static bodies ignore it.
        fixture.density = 1.0f;
        // Categories stand in for layers: 16 bits are enough here.
        fixture.filter.categoryBits = static_cast<uint16>(1u << p.layer);
        m_world.CreateBody(&body)->CreateFixture(&fixture);
    }

    b2World m_world;
    std::vector<Placement> m_crowd;
};

// Keeps the nearest matching fixture of one ray. Nothing resets the hit, so each ray needs a new
// object; it stays null when no fixture matches.
class ClosestInCategory final : public b2RayCastCallback {
public:
    explicit ClosestInCategory(uint16 categories) : m_categories(categories) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        // -1 tells Box2D to ignore this fixture and leave the ray at its current length.
        if ((fixture->GetFilterData().categoryBits & m_categories) == 0) return -1.0f;
        hit = fixture;
        // Cuts the ray at this hit, so later reports can only be nearer. After a hit at 0.8, a
        // fixture at 0.9 is no longer reported, while one at 0.3 replaces it. The last fixture
        // stored is thus the closest.
        return fraction;
    }
    b2Fixture* hit = nullptr;

private:
    uint16 m_categories;
};

// Gathers what the broad phase finds in a box. Those are overlaps of bounding boxes, so the caller
// still has to test the shapes.
class Candidates final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }
    std::vector<b2Fixture*> found;
};

Engine::Vector2 ToVector2(b2Vec2 v) { return {v.x, v.y}; }

// Rays from members of the crowd towards the player, against the walls.
void BM_EngineRaycast(benchmark::State& state) {
    const EngineWorld world(static_cast<int>(state.range(0)));
    const Engine::LayerMask obstacles = Engine::LayerMask::Of(kObstacleLayer);
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            const Engine::Vector2 from = ToVector2(world.crowd()[static_cast<std::size_t>(i)].position);
            const Engine::Vector2 towards = ToVector2(kPlayer) - from;
            // The distance is the full length from the member to the player's centre, the same
            // segment the raw ray covers.
            benchmark::DoNotOptimize(Engine::Physics2D::Raycast(from, towards, towards.magnitude(), obstacles));
        }
    }
    // Counts single casts, so the reported rate is per query and not per batch of 64.
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_RawBox2DRaycast(benchmark::State& state) {
    RawWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            // Made anew for each ray, so a hit from the previous one cannot remain.
            ClosestInCategory closest(1u << kObstacleLayer);
            world.world().RayCast(&closest, world.crowd()[static_cast<std::size_t>(i)].position, kPlayer);
            benchmark::DoNotOptimize(closest.hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// A bullet's look-ahead: a short circle cast upwards into the crowd.
void BM_EngineCircleCast(benchmark::State& state) {
    const EngineWorld world(static_cast<int>(state.range(0)));
    Engine::LayerMask crowd;
    for (const int layer : kCrowdLayers) crowd = crowd | Engine::LayerMask::Of(layer);
    std::array<Engine::RaycastHit2D, 2> hits;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            // Starts are spread along the player's height, 0.2 apart, from x = -7.3 for the first
            // to 5.3 for the last. The raw version must use the same formula.
            const Engine::Vector2 from{-kArenaHalfWidth + 0.2f * static_cast<float>(i + 1), kPlayer.y};
            benchmark::DoNotOptimize(Engine::Physics2D::CircleCast(from, 0.15f, {0.0f, 1.0f}, 3.0f, hits, crowd));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_RawBox2DCircleCast(benchmark::State& state) {
    RawWorld world(static_cast<int>(state.range(0)));
    // Shared by the queries: clearing the list keeps its capacity, so later queries seldom
    // allocate.
    Candidates candidates;
    b2CircleShape cast;
    cast.m_radius = 0.15f;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            const b2Vec2 from{-kArenaHalfWidth + 0.2f * static_cast<float>(i + 1), kPlayer.y};
            const b2Vec2 translation{0.0f, 3.0f};
            b2AABB box;
            // The box covers the whole sweep, the start and the end each widened by the radius.
            // From (-7.3, -10) it runs from (-7.45, -10.15) to (-7.15, -6.85).
            box.lowerBound = from - b2Vec2(cast.m_radius, cast.m_radius);
            box.upperBound = from + translation + b2Vec2(cast.m_radius, cast.m_radius);
            candidates.found.clear();
            world.world().QueryAABB(&candidates, box);
            // A fraction of the translation, where 1 stands for no hit. A lambda of 0.5 would mean
            // contact after 1.5 units.
            float nearest = 1.0f;
            for (const b2Fixture* fixture : candidates.found) {
                b2ShapeCastInput input;
                // The fixture is proxy A and stays still while the cast circle, proxy B, moves.
                // Circles and polygons have a single child, hence index 0.
                input.proxyA.Set(fixture->GetShape(), 0);
                input.proxyB.Set(&cast, 0);
                input.transformA = fixture->GetBody()->GetTransform();
                input.transformB.Set(from, 0.0f);
                input.translationB = translation;
                b2ShapeCastOutput output;
                if (b2ShapeCast(&output, &input) && output.lambda < nearest) nearest = output.lambda;
            }
            benchmark::DoNotOptimize(nearest);
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// From members of the crowd, standing still (the cast only finds what
// the range's circle overlaps).
void BM_EngineCastForPlayer(benchmark::State& state) {
    const EngineWorld world(static_cast<int>(state.range(0)));
    const Engine::LayerMask player = Engine::LayerMask::Of(kPlayerLayer);
    std::array<Engine::RaycastHit2D, 4> hits;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            const Engine::Vector2 from = ToVector2(world.crowd()[static_cast<std::size_t>(i)].position);
            // With a zero direction the wide circle does not sweep, so the raw version can use an
            // overlap test in place of a shape cast.
            benchmark::DoNotOptimize(
                Engine::Physics2D::CircleCast(from, kAimRange, Engine::Vector2::zero(), kAimRange, hits, player));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_RawBox2DCastForPlayer(benchmark::State& state) {
    RawWorld world(static_cast<int>(state.range(0)));
    Candidates candidates;
    b2CircleShape cast;
    cast.m_radius = kAimRange;
    const b2Vec2 reach(kAimRange, kAimRange);
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            const b2Vec2 from = world.crowd()[static_cast<std::size_t>(i)].position;
            b2AABB box;
            // A square of 24 by 24 around the range. Its corners lie outside the circle, so being
            // in the box does not yet mean being in range.
            box.lowerBound = from - reach;
            box.upperBound = from + reach;
            candidates.found.clear();
            world.world().QueryAABB(&candidates, box);
            int found = 0;
            for (const b2Fixture* fixture : candidates.found) {
                // Comes before the distance test, so members of the crowd in the box cost no more
                // than this comparison.
                if ((fixture->GetFilterData().categoryBits & (1u << kPlayerLayer)) == 0) continue;
                b2DistanceInput input;
                input.proxyA.Set(fixture->GetShape(), 0);
                input.proxyB.Set(&cast, 0);
                input.transformA = fixture->GetBody()->GetTransform();
                input.transformB.Set(from, 0.0f);
                // Box2D treats a circle as a point with a radius. Without this the result would be
                // the distance between centres, and a player in range would be missed.
                input.useRadii = true;
                b2SimplexCache cache;
                // An empty cache makes b2Distance start afresh. The struct does not initialize its
                // count, so it must be set before the call.
                cache.count = 0;
                b2DistanceOutput output;
                b2Distance(&output, &cache, &input);
                // The distance is zero when the circles touch or overlap. Centres 5 apart are well
                // within 12 + 0.5 and count; centres 14 apart leave 1.5 and do not.
                if (output.distance <= 0.0f) ++found;
            }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// The stress arena: a crowd on three depth layers that never meet, piled
// under gravity between walls and on a floor 3 units thick, kept moving as the
// weapons keep the game's crowd moving: each step a few members are kicked
// up, and a pull like a black hole's drags those near its centre towards it.
namespace Stress {

constexpr float kWallThickness = 3.0f;
constexpr float kWallHeight = 60.0f;
constexpr float kFloorTop = -11.0f;
constexpr float kMass = 5.0f;
constexpr float kDrag = 0.5f;
constexpr float kFriction = 0.4f;
constexpr int kWallLayer = 11;
constexpr int kKicksPerStep = 20;
constexpr float kKick = 40.0f;
const b2Vec2 kHoleCentre{-2.0f, -7.0f};
constexpr float kHoleRadius = 4.0f;
constexpr float kPullPerStep = 5.0f * 0.02f;
// Long enough for the crowd to fall and pile up.
constexpr int kSettlingSteps = 300;

struct Block {
    b2Vec2 centre;
    b2Vec2 size;
    Engine::BarrierFace innerFace;
};

const std::array<Block, 3> kBlocks{
    Block{{-kArenaHalfWidth - kWallThickness * 0.5f, 0.0f}, {kWallThickness, kWallHeight}, Engine::BarrierFace::Right},
    Block{{kArenaHalfWidth + kWallThickness * 0.5f, 0.0f}, {kWallThickness, kWallHeight}, Engine::BarrierFace::Left},
    Block{{0.0f, kFloorTop - kWallThickness * 0.5f}, {2.0f * (kArenaHalfWidth + kWallThickness), kWallThickness},
          Engine::BarrierFace::Top}};

// Rows of the crowd above the floor, the layers interleaved.
b2Vec2 Start(int index) {
    const int column = index % 14;
    const int row = index / 14;
    return {-kArenaHalfWidth + kRadius + static_cast<float>(column) + 0.1f * static_cast<float>(row % 3),
            kFloorTop + kRadius + 1.1f * static_cast<float>(row)};
}

int LayerOf(int index) { return kCrowdLayers[static_cast<std::size_t>(index) % kCrowdLayers.size()]; }

// What the script does to one member in a step, the same for both worlds.
class Script {
public:
    explicit Script(int count) : m_count(count) {}
    // Calls kick(index, impulse) for this step's kicked members.
    template <class Kick>
    void Kicks(Kick&& kick) {
        for (int i = 0; i < kKicksPerStep; ++i) {
            m_next = (m_next + 7919) % m_count;
            const float sideways = static_cast<float>(m_next % 5 - 2) * 0.25f;
            kick(m_next, b2Vec2(sideways * kKick * kMass / 8.0f, kKick * kMass / 8.0f));
        }
    }
    // Where the pull puts a member now at `position`; nullopt out of its reach.
    [[nodiscard]] static std::optional<b2Vec2> Pulled(b2Vec2 position) {
        const b2Vec2 towards = kHoleCentre - position;
        const float distance = towards.Length();
        if (distance > kHoleRadius) return std::nullopt;
        if (distance <= kPullPerStep) return kHoleCentre;
        return position + (kPullPerStep / distance) * towards;
    }

private:
    int m_count;
    int m_next = 0;
};

class EngineArena {
public:
    explicit EngineArena(int count) : m_runtime(OneStepFrames()), m_script(count) {
        for (const int a : kCrowdLayers) {
            for (const int b : kCrowdLayers) {
                if (a != b) Engine::Physics2D::IgnoreLayerCollision(a, b);
            }
        }
        Engine::Scene& scene = m_runtime.scenes().activeScene();
        for (const Block& block : kBlocks) {
            Engine::GameObject& object = scene.CreateGameObject("Block");
            object.layer(kWallLayer);
            object.transform().position({block.centre.x, block.centre.y, 0.0f});
            object.transform().localScale({block.size.x, block.size.y, 1.0f});
            object.AddComponent<Engine::BoxCollider2D>();
            object.AddComponent<Engine::Barrier2D>(block.innerFace);
        }
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& object = scene.CreateGameObject("Member");
            object.layer(LayerOf(i));
            object.transform().position({Start(i).x, Start(i).y, 0.0f});
            object.AddComponent<Engine::CircleCollider2D>(kRadius);
            auto& body = object.AddComponent<Engine::Rigidbody2D>();
            body.mass(kMass);
            body.drag(kDrag);
            body.freezeRotation(true);
            m_bodies.push_back(&body);
        }
        for (int i = 0; i < kSettlingSteps; ++i) Step();
    }
    void Step() {
        m_script.Kicks([this](int index, b2Vec2 impulse) {
            m_bodies[static_cast<std::size_t>(index)]->AddForce({impulse.x, impulse.y}, Engine::ForceMode2D::Impulse);
        });
        for (Engine::Rigidbody2D* body : m_bodies) {
            const Engine::Vector2 at = body->position();
            if (const std::optional<b2Vec2> pulled = Script::Pulled({at.x, at.y})) {
                body->velocity(Engine::Vector2::zero());
                body->position({pulled->x, pulled->y});
            }
        }
        m_runtime.Frame();
    }

private:
    static Engine::Runtime::Options OneStepFrames() {
        Engine::Runtime::Options options;
        options.frameStep = 0.02;
        return options;
    }

    Engine::Runtime m_runtime;
    Script m_script;
    std::vector<Engine::Rigidbody2D*> m_bodies;
};

class RawArena {
public:
    explicit RawArena(int count) : m_world(b2Vec2(0.0f, -9.81f)), m_script(count) {
        m_world.SetContinuousPhysics(false);
        b2PolygonShape box;
        b2FixtureDef wall;
        wall.shape = &box;
        wall.friction = kFriction;
        wall.filter.categoryBits = static_cast<uint16>(1u << kWallLayer);
        for (const Block& block : kBlocks) {
            b2BodyDef definition;
            definition.position = block.centre;
            box.SetAsBox(block.size.x * 0.5f, block.size.y * 0.5f);
            m_world.CreateBody(&definition)->CreateFixture(&wall);
        }
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (int i = 0; i < count; ++i) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.position = Start(i);
            definition.linearDamping = kDrag;
            definition.fixedRotation = true;
            b2Body* body = m_world.CreateBody(&definition);
            b2FixtureDef member;
            member.shape = &circle;
            member.density = 1.0f;
            member.friction = kFriction;
            // Categories stand in for the layers: a member meets its own layer and the walls.
            member.filter.categoryBits = static_cast<uint16>(1u << LayerOf(i));
            member.filter.maskBits = static_cast<uint16>(1u << LayerOf(i) | 1u << kWallLayer);
            body->CreateFixture(&member);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.mass = kMass;
            body->SetMassData(&mass);
            m_bodies.push_back(body);
        }
        for (int i = 0; i < kSettlingSteps; ++i) Step();
    }
    void Step() {
        m_script.Kicks([this](int index, b2Vec2 impulse) {
            m_bodies[static_cast<std::size_t>(index)]->ApplyLinearImpulseToCenter(impulse, true);
        });
        for (b2Body* body : m_bodies) {
            if (const std::optional<b2Vec2> pulled = Script::Pulled(body->GetPosition())) {
                body->SetLinearVelocity(b2Vec2_zero);
                body->SetTransform(*pulled, 0.0f);
            }
        }
        m_world.Step(0.02f, Engine::PhysicsWorld::kVelocityIterations, Engine::PhysicsWorld::kPositionIterations);
    }

private:
    b2World m_world;
    Script m_script;
    std::vector<b2Body*> m_bodies;
};

}  // namespace Stress

void BM_RawBox2DStressStep(benchmark::State& state) {
    Stress::RawArena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.Step();
}

void BM_EngineStressStep(benchmark::State& state) {
    Stress::EngineArena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.Step();
}

BENCHMARK(BM_RawBox2DRaycast)->Arg(350)->Arg(1000);
BENCHMARK(BM_EngineRaycast)->Arg(350)->Arg(1000);
BENCHMARK(BM_RawBox2DCircleCast)->Arg(350)->Arg(1000);
BENCHMARK(BM_EngineCircleCast)->Arg(350)->Arg(1000);
BENCHMARK(BM_RawBox2DCastForPlayer)->Arg(350)->Arg(1000);
BENCHMARK(BM_EngineCastForPlayer)->Arg(350)->Arg(1000);
BENCHMARK(BM_RawBox2DStressStep)->Arg(350)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStressStep)->Arg(350)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace BenchPhysics

BENCHMARK_MAIN();
