#pragma once
// The runtime's physics world, stepped only inside fixed steps. Each step brings moved
// transforms into the world, simulates, writes the dynamic bodies' transforms, then
// delivers trigger and collision events to the components of both objects and of the
// objects of their bodies. Layers collide as the project settings' matrix says.
#include "engine/core/System.h"

#include <memory>

namespace engine {

class Runtime;

namespace physics {
class WorldImpl;
}

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // One step of dt seconds, the fixed step; nothing while dt is 0 or less.
    void physicsStep(float dt) override;
    // The scene's colliders and bodies join the world now rather than at its first step.
    void sceneLoaded() override;

    physics::WorldImpl& impl() { return *m_impl; }

private:
    std::unique_ptr<physics::WorldImpl> m_impl;
};

} // namespace engine
