#pragma once
// A runtime-wide service of an engine module (physics, audio, animation, ...), created on
// first use and called at its fixed points of the frame.
namespace engine {

class System {
public:
    virtual ~System() = default;
    // Step 1 of the frame: take the input snapshot.
    virtual void input() {}
    // Inside each fixed step, after FixedUpdate and the routines waiting for it.
    virtual void physicsStep(float /*dt*/) {}
    virtual void tweens() {}
    virtual void animation() {}
    virtual void render() {}
    // After a scene's creation steps: a system does here, during the load, what the scene's
    // first frame would otherwise do lazily.
    virtual void sceneLoaded() {}
};

} // namespace engine
