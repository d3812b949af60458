/*
 * Builds a fresh World for each test, fills it with circle objects and records the contact
 * callbacks they receive as short strings. A test places its units, advances time with Step and
 * then compares what TakeLog returns, which also empties the log for the next phase. The recorders
 * in all units write to one vector owned by the fixture, so the strings keep the order of delivery
 * across objects. That vector has to outlive the World, which is why the World is torn down
 * explicitly.
 */
#pragma once
// A World with one scene, circle bodies, and a behaviour that writes down its contact callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system2d.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

using namespace engine;

// "a>Enter:b" : a was told its collision with b began; Trigger* for triggers.
class ContactLog : public Behaviour {
public:
    // Not owned. Null turns recording off, while the hooks below still run.
    std::vector<std::string>* log = nullptr;
    // Called for collisions and triggers alike, so a test can change the world from inside a
    // callback without caring which kind it is.
    std::function<void(Collider2D* other)> onEnter;
    std::function<void(Collider2D* other)> onExit;

    void Note(const char* what, Collider2D* other) {
        if (log) log->push_back(gameObject()->name + ">" + what + ":" + (other ? other->gameObject()->name : "?"));
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Noted before the hook runs, so entries caused by the hook come after the one that
        // triggered it.
        Note("Enter", c.collider);
        if (onEnter) onEnter(c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Note("Exit", c.collider);
        if (onExit) onExit(c.collider);
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        Note("TriggerEnter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        Note("TriggerExit", other);
        if (onExit) onExit(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics2D::ResetSettings();
        world_ = std::make_unique<World>();
        SceneManager::RegisterScene("Boot", [](Scene&) {});
        world_->LoadFirstScene("Boot");
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so log_ would go before world_. Resetting the
        // World here keeps the recorders' pointers to log_ valid for as long as they exist.
        world_.reset();
        Physics2D::ResetSettings();
    }

    void Step(int frames = 1) {
        // Each frame lasts 0.02 s, which the tests count as one physics step.
        for (int i = 0; i < frames; ++i) world_->Frame(0.02);
    }

    // Plain pointers into the World. They dangle once the object or component is destroyed.
    struct Unit {
        GameObject* go;
        Rigidbody2D* rb;
        CircleCollider2D* col;
        ContactLog* contacts;
    };
    // A dynamic circle at (x, y) that logs its contacts into log_.
    Unit MakeUnit(const std::string& name, float x, float y, float radius = 0.5f, int layer = 0,
                  RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* go = CreateGameObject(name);
        go->layer = layer;
        go->transform()->SetPosition(Vector3(x, y, 0));
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        // Frozen by default so that contacts do not turn the units; a test about rotation has to
        // release it.
        rb->SetFreezeRotation(true);
        auto* col = go->AddComponent<CircleCollider2D>();
        col->SetRadius(radius);
        auto* log = go->AddComponent<ContactLog>();
        log->log = &log_;
        return {go, rb, col, log};
    }
    // A collider with no body above it (a static one is made for it).
    CircleCollider2D* MakeStaticCircle(const std::string& name, float x, float y, float radius, int layer = 0) {
        GameObject* go = CreateGameObject(name);
        go->layer = layer;
        go->transform()->SetPosition(Vector3(x, y, 0));
        auto* col = go->AddComponent<CircleCollider2D>();
        col->SetRadius(radius);
        return col;
    }

    std::vector<std::string> TakeLog() {
        auto out = std::move(log_);
        // A moved-from vector is valid but its content is unspecified, so it is cleared to start
        // the next phase empty.
        log_.clear();
        return out;
    }

    std::unique_ptr<World> world_;
    std::vector<std::string> log_;
};

// Keeps the order of the query result. The pointers must not be null.
inline std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->gameObject()->name);
    return out;
}

}  // namespace physics_test
