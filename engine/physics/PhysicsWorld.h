#pragma once
// The runtime's physics world, stepped only inside fixed steps. Each step brings moved
// transforms into the world, simulates, writes the dynamic bodies' transforms, then
// delivers trigger and collision events to the components of both objects and of the
// objects of their bodies. Layers collide as the project settings' matrix says.
#include "engine/core/System.h"

#include <cstdint>
#include <memory>

namespace engine {

class Runtime;

namespace physics {
class WorldImpl;
}

// What a check of the character controllers' skipped casts found.
struct SkippedCasts {
    std::uint64_t cast = 0;    // sweep candidates cast
    std::uint64_t skipped = 0; // candidates a sweep leaves uncast, as its result is sure to be unused
    std::uint64_t kept = 0;    // of those, the ones whose hit the sweep kept: none, if the skips are sound
};

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // One step of dt seconds, the fixed step; nothing while dt is 0 or less.
    void physicsStep(float dt) override;
    // The scene's colliders and bodies join the world now rather than at its first step.
    void sceneLoaded() override;

    // For tests: while counts is set, the controllers' sweeps cast the candidates they would
    // skip too, and count them in it; null ends the check.
    void checkSkippedCasts(SkippedCasts* counts);

    physics::WorldImpl& impl() { return *m_impl; }

private:
    std::unique_ptr<physics::WorldImpl> m_impl;
};

} // namespace engine
