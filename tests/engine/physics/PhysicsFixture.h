#pragma once
// A runtime on the physics test data (its layers and collision matrix), and builders for
// the small worlds the tests need.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace physicstest {

struct World : testsupport::TestRuntime {
    World() : TestRuntime("physics-test", SEXTAHORA_SOURCE_DIR "/tests/engine/physics/data") {
        engine::registerPhysicsTypes();
    }

    int layer(const char* name) { return runtime.settings().nameToLayer(name); }

    engine::GameObject& object(const std::string& name, const engine::Vector3& position = {}) {
        engine::GameObject& o = runtime.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    // The size is in full edge lengths, not half extents. There is no Rigidbody yet, so the box is
    // a static collider until a test adds one.
    engine::BoxCollider& box(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& size) {
        engine::GameObject& o = object(name, position);
        auto& collider = o.addComponent<engine::BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    // A floor whose top is at height 0.
    engine::BoxCollider& floor(float size = 40.0f) { return box("floor", {0, -0.5f, 0}, {size, 1, size}); }
};

// Records the trigger and collision events its object receives, as "enter:other" etc.
class EventLog : public engine::Component {
public:
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;
    void onTriggerEnter(engine::Collider& other) override { note("trigger enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("trigger stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("trigger exit", other); }
    void onCollisionEnter(const engine::Collision& c) override { noteCollision("collision enter", c); }
    void onCollisionStay(const engine::Collision& c) override { noteCollision("collision stay", c); }
    void onCollisionExit(const engine::Collision& c) override { noteCollision("collision exit", c); }
    // Hands over the events so far and leaves the list empty, so the next call returns just what
    // came since. The collisions list is not cleared.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    // Matches the whole text, such as "trigger enter:zone", so the other object's name has to be
    // part of it.
    int count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }

private:
    void note(const char* what, engine::Collider& other) {
        events.push_back(std::string(what) + ":" + other.gameObject().name());
    }
    void noteCollision(const char* what, const engine::Collision& c) {
        // Trigger events go into events alone, so once both kinds occur, an index in events no
        // longer fits collisions.
        events.push_back(std::string(what) + ":" + c.collider->gameObject().name());
        collisions.push_back(c);
    }
};

} // namespace physicstest
