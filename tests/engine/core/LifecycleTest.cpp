#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Runtime;

using Journal = std::vector<std::string>;

// Writes "<tag>.<hook>" into a journal for every hook.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { m_journal.push_back(m_tag + "." + hook); }
    Journal& m_journal;
    std::string m_tag;
};

// Sets only the frame length and leaves the other options at their defaults.
Runtime::Options Step(double seconds) {
    Runtime::Options options;
    options.frameStep = seconds;
    return options;
}

TEST(LifecycleTest, HooksRunInFrameOrder) {
    Journal journal;
    Runtime runtime(Step(0.02));
    GameObject& object = runtime.scenes().activeScene().CreateGameObject("thing");
    object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<Recorder>(journal, "b");
    // AddComponent wakes and enables a component before it returns, so the first is fully enabled
    // before the second exists, and no frame is needed.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    journal.clear();
    runtime.Frame();  // one frame of exactly one fixed step
    // Each hook runs for both components before the next hook begins, and the fixed step comes
    // before Update.
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                "a.LateUpdate", "b.LateUpdate"}));

    journal.clear();
    Engine::Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    runtime.Frame();
    // The frame may still write update entries before it destroys the object, so only the last
    // four are compared. The assertion keeps end() - 4 inside the journal.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
              (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST(LifecycleTest, InactiveAndDisabledComponentsWait) {
    Journal journal;
    Runtime runtime(Step(0.02));
    GameObject& object = runtime.scenes().activeScene().CreateGameObject("thing");
    // Must happen before the component is added, since on an active object AddComponent would wake
    // it at once.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    recorder.enabled(false);
    runtime.Frame();
    EXPECT_TRUE(journal.empty()) << "nothing wakes on an inactive object";

    object.SetActive(true);
    runtime.Frame();
    EXPECT_EQ(journal, (Journal{"r.Awake"})) << "a disabled component wakes but is neither enabled nor started";

    journal.clear();
    // Awake already ran while the component was disabled and is not repeated; enabling goes on
    // from OnEnable.
    recorder.enabled(true);
    runtime.Frame();
    EXPECT_EQ(journal, (Journal{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    Journal journal;
    Runtime runtime;
    Engine::Scene& scene = runtime.scenes().activeScene();
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child");
    runtime.Frame();
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone, so the two queries give different
    // answers.
    EXPECT_TRUE(child.activeSelf());
    // OnDisable runs inside SetActive, without waiting for a frame.
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    runtime.Frame();
    EXPECT_EQ(journal.size(), 1u) << "no updates while inactive";
}

TEST(LifecycleTest, WeakReferencesResolveToNullAfterTheFrame) {
    Runtime runtime;
    Engine::Scene& scene = runtime.scenes().activeScene();
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    // Declared after the runtime and so destroyed before it. That works because the recorder using
    // it is gone by then, destroyed in the frame below.
    Journal journal;
    Engine::WeakRef<Recorder> recorder = &child.AddComponent<Recorder>(journal, "r");
    Engine::WeakRef<GameObject> childRef = child;

    // Destroying the parent takes the child and its component along.
    Engine::Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    // Searches pass over objects already marked for destruction, even while weak references to
    // them still resolve.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr) << "but no longer found";
    runtime.Frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(scene.objectCount(), 0u);
}

// Creates an object with a Recorder in its Update, then destroys itself so that it spawns only
// once.
class Spawner : public Component {
public:
    explicit Spawner(Journal& journal) : m_journal(journal) {}

protected:
    void Update() override {
        GameObject& spawned = gameObject().scene().CreateGameObject("spawned");
        spawned.AddComponent<Recorder>(m_journal, "new");
        // Names the component, not its game object, which stays in the scene.
        Engine::Destroy(*this);
    }

private:
    Journal& m_journal;
};

// What dies in a frame leaves the scene's lists at its end, also what an
// OnDestroy adds to an object that died before it, a destroyed component of
// a living object, and an object that a later destruction takes with its
// parent.
class LastWish final : public Component {
public:
    LastWish(Journal& journal, GameObject& heir) : m_journal(journal), m_heir(heir) {}

protected:
    void OnDestroy() override { m_heir.AddComponent<Recorder>(m_journal, "late"); }

private:
    Journal& m_journal;
    GameObject& m_heir;
};

TEST(LifecycleTest, EverythingThatDiesLeavesTheSceneAtTheFrameEnd) {
    Journal journal;  // outlives the runtime, whose end disables what is left
    Runtime runtime;
    Engine::Scene& scene = runtime.scenes().activeScene();
    GameObject& keeper = scene.CreateGameObject("keeper");
    keeper.AddComponent<Recorder>(journal, "kept");
    Recorder& dropped = keeper.AddComponent<Recorder>(journal, "dropped");
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child");
    GameObject& wisher = scene.CreateGameObject("wisher");
    wisher.AddComponent<LastWish>(journal, parent);
    runtime.Frame();

    Engine::Destroy(dropped);
    Engine::Destroy(child);
    Engine::Destroy(parent);
    Engine::Destroy(wisher);
    runtime.Frame();
    std::vector<std::string> left;
    runtime.scenes().ForEachComponent([&left](Component& c) { left.push_back(c.gameObject().name()); });
    EXPECT_EQ(left, (std::vector<std::string>{"keeper"}));
    EXPECT_EQ(scene.GetRootGameObjects(), (std::vector<GameObject*>{&keeper}));
    EXPECT_EQ(scene.objectCount(), 1u);
    journal.clear();
    runtime.Frame();
    EXPECT_EQ(journal, (Journal{"kept.FixedUpdate", "kept.Update", "kept.LateUpdate"})) << "only the living update";
}

TEST(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    Journal journal;
    Runtime runtime;
    runtime.scenes().activeScene().CreateGameObject("spawner").AddComponent<Spawner>(journal);
    runtime.Frame();
    // The new component wakes within the running frame, but its Start and all updates wait for the
    // next one.
    EXPECT_EQ(journal, (Journal{"new.Awake", "new.OnEnable"})) << "no LateUpdate before Start";
    journal.clear();
    runtime.Frame();
    EXPECT_EQ(journal.front(), "new.Start");
}

// In its Update, switches other objects on and off, as a spawner takes
// pooled objects and gives them back.
class Switcher : public Component {
public:
    explicit Switcher(Journal& journal) : m_journal(journal) {}
    // Filled by the test between frames. The pointers own nothing, so the objects must be alive
    // when Update runs.
    std::vector<std::pair<GameObject*, bool>> switches;

protected:
    void Update() override {
        m_journal.push_back("switcher.Update");
        // Pairs are applied in list order, so one object can be switched off and on again within
        // the same Update.
        for (auto [object, active] : switches) object->SetActive(active);
        // Emptied so that a list takes effect in one frame only.
        switches.clear();
    }

private:
    Journal& m_journal;
};

TEST(LifecycleTest, ObjectsSwitchedOnDuringAnUpdateRunThatUpdateWhenTheyComeLater) {
    Journal journal;
    Runtime runtime;
    Engine::Scene& scene = runtime.scenes().activeScene();
    GameObject& early = scene.CreateGameObject("early");
    early.AddComponent<Recorder>(journal, "early");
    auto& switcher = scene.CreateGameObject("switcher").AddComponent<Switcher>(journal);
    GameObject& late = scene.CreateGameObject("late");
    late.AddComponent<Recorder>(journal, "late");
    GameObject& kept = scene.CreateGameObject("kept");
    kept.AddComponent<Recorder>(journal, "kept");
    runtime.Frame();  // all started

    // Returns the Update entries written since the journal was last cleared and clears it, so each
    // call reports on just the frames run since the one before.
    const auto updates = [&] {
        Journal only;
        for (const std::string& entry : journal) {
            // The dot matters: without it "late.LateUpdate" and "late.FixedUpdate" would match
            // too.
            if (entry.ends_with(".Update")) only.push_back(entry);
        }
        journal.clear();
        return only;
    };
    early.SetActive(false);
    late.SetActive(false);
    journal.clear();
    // Objects run in creation order: early, switcher, late, kept. When the switcher acts, early's
    // turn has passed, late's is still to come, and kept is switched off before its own.
    switcher.switches = {{&early, true}, {&late, true}, {&kept, false}};
    runtime.Frame();
    EXPECT_EQ(updates(), (Journal{"switcher.Update", "late.Update"}))
        << "the earlier one was passed over; the one switched off skipped";
    runtime.Frame();
    EXPECT_EQ(updates(), (Journal{"early.Update", "switcher.Update", "late.Update"}));

    // Switching late off and on again must not make it run twice or lose its place; kept comes
    // later and so joins in this same frame.
    switcher.switches = {{&late, false}, {&late, true}, {&kept, true}};
    runtime.Frame();
    EXPECT_EQ(updates(), (Journal{"early.Update", "switcher.Update", "late.Update", "kept.Update"}))
        << "once each, in creation order";

    // Moves late into the scene that survives loads, which changes its place in the order.
    runtime.scenes().DontDestroyOnLoad(late);
    runtime.Frame();
    EXPECT_EQ(updates(), (Journal{"late.Update", "early.Update", "switcher.Update", "kept.Update"}))
        << "the kept scene goes first";
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    Runtime runtime;
    GameObject& object = runtime.scenes().activeScene().CreateGameObject("thing");
    // Added before the recorder on purpose: if the exception ended the round of updates,
    // "after.Update" would never be written.
    object.AddComponent<Thrower>();
    object.AddComponent<Recorder>(journal, "after");
    Engine::ScopedLogCapture capture;
    runtime.Frame();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Exception, "std::runtime_error: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.Update"), journal.end());
}

// Records the order in which components were injected and woke.
class FakeInjector : public Engine::IComponentInjector {
public:
    explicit FakeInjector(Journal& journal) : m_journal(journal) {}
    void Prepare(Engine::Scene&) override { m_journal.push_back("prepare"); }
    // Writes the object's name, not the recorder's tag, so "inject enemy" and "root.Awake" below
    // concern the same component.
    void Inject(Component& c) override { m_journal.push_back("inject " + c.gameObject().name()); }

private:
    Journal& m_journal;
};

TEST(LifecycleTest, PrefabComponentsAreAllInjectedBeforeAnyWakes) {
    Journal journal;
    Runtime runtime;
    Engine::Scene& scene = runtime.scenes().activeScene();
    // The scene takes ownership of the injector, which still refers to the test's journal.
    scene.SetInjector(std::make_unique<FakeInjector>(journal));
    // The builder captures by reference, so the scene and journal must be alive when Instantiate
    // runs it. The root object takes the prefab's name.
    const Engine::Prefab prefab("enemy", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "root");
        scene.CreateGameObject("part", &root.transform()).AddComponent<Recorder>(journal, "part");
    });
    prefab.Instantiate(scene);
    // Outside a prefab AddComponent wakes a component at once; here waking is held back until the
    // whole tree has been injected, and then runs from root to part.
    EXPECT_EQ(journal, (Journal{"prepare", "inject enemy", "inject part", "root.Awake", "root.OnEnable", "part.Awake",
                                "part.OnEnable"}));
}

}  // namespace
