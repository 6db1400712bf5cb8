#pragma once
// The Halloween event's tests run in the enemy's small worlds (the game's data, a manual clock
// of 0.02 s frames, a floor whose top is at 0), with the spider as the game's data builds it.
#include "tests/support/EnemyWorld.h"

#include "EventosEspeciales/Halloween/HalloweenAraña.h"

#include "engine/anim/SplineFollower.h"

namespace halloweentest {

using namespace engine;
using enemytest::kStep;

struct World : enemytest::World {
    // Frames until the scaled clock reads that time.
    void until(double time) {
        while (runtime.clock().time < time - 1e-6)
            steps(1);
    }
    double now() const { return runtime.clock().time; }
    int layer(const std::string& name) { return runtime.settings().nameToLayer(name); }

    struct Parts {
        bool rigidbody = true;
        bool animator = true;
        bool playOnAwake = true;
    };
    // The spider walking a 30 m round at 1 m/s, resting now and then, a kinematic trigger
    // body with the game's animator.
    HalloweenAraña& spider(Parts parts) {
        GameObject& o = runtime.createObject("Araña");
        o.setActive(false);
        o.setTag("Spider");
        o.setLayer(layer("Elemento"));
        o.transform().setPosition({0, 0.1f, 0});
        auto& follower = o.addComponent<SplineFollower>();
        follower.path = {{0, 0.1f, 0}, {15, 0.1f, 0}, {15, 0.1f, 1}, {0, 0.1f, 1}};
        follower.playOnAwake = parts.playOnAwake;
        if (parts.rigidbody) {
            auto& body = o.addComponent<Rigidbody>();
            body.setMass(0.5f);
            body.setKinematic(true);
            body.setUseGravity(false);
        }
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({0.45f, 0.12f, 0.4f});
        box.setTrigger(true);
        if (parts.animator)
            o.addComponent<Animator>().setRuntimeAnimatorController(
                runtime.resources().load<AnimatorController>("Animators/Halloween/Araña"));
        auto& araña = o.addComponent<HalloweenAraña>();
        araña.restOccasionally = true;
        o.setActive(true);
        return araña;
    }
};

} // namespace halloweentest
