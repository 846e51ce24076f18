#pragma once
// A small world for the physics tests: a runtime whose frames last exactly
// one fixed step (0.02 s), and helpers to place bodies and colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace PhysicsTesting {

using Journal = std::vector<std::string>;

// Writes "<object> <what> <other object>" for every contact notification.
class ContactJournal : public Engine::Component {
public:
    explicit ContactJournal(Journal& journal) : m_journal(journal) {}

protected:
    void OnTriggerEnter2D(Engine::Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerExit2D(Engine::Collider2D& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override { Note("enter", collision.collider()); }
    void OnCollisionExit2D(const Engine::Collision2D& collision) override { Note("exit", collision.collider()); }

private:
    void Note(const char* what, const Engine::Collider2D& other) {
        m_journal.push_back(name() + " " + what + " " + other.name());
    }
    Journal& m_journal;
};

class PhysicsTest : public ::testing::Test {
protected:
    static Engine::Runtime::Options OneStepFrames() {
        Engine::Runtime::Options options;
        options.frameStep = 0.02;
        return options;
    }

    Engine::GameObject& Make(const std::string& name, Engine::Vector2 position, int layer = 0) {
        Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject(name);
        object.transform().position(position);
        object.layer(layer);
        return object;
    }
    // A dynamic body with a circle, free of gravity unless asked.
    Engine::Rigidbody2D& MakeBall(const std::string& name, Engine::Vector2 position, float radius = 0.5f,
                                  float gravityScale = 0.0f, int layer = 0) {
        Engine::GameObject& object = Make(name, position, layer);
        object.AddComponent<Engine::CircleCollider2D>(radius);
        auto& body = object.AddComponent<Engine::Rigidbody2D>();
        body.gravityScale(gravityScale);
        return body;
    }
    // A static box (a collider without a body).
    Engine::BoxCollider2D& MakeWall(const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                                    int layer = 0) {
        return Make(name, position, layer).AddComponent<Engine::BoxCollider2D>(size);
    }
    void Frames(int count) { runtime.RunFrames(count); }

    Engine::Runtime runtime{OneStepFrames()};
};

}  // namespace PhysicsTesting
