#pragma once
// The runtime's animation step: runs every enabled animator's state machine, then calls
// the animation events they reached, in the order they were reached.
#include "engine/anim/Animator.h"
#include "engine/core/System.h"

#include <vector>

namespace engine {

class Runtime;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(Runtime& runtime) : m_runtime(runtime) {}
    void animation() override;

private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);

    Runtime& m_runtime;
    std::vector<Animator*> m_animators; // in creation order
    std::vector<AnimationEventCall> m_fired;
    std::vector<AnimationEventCall> m_calling;
};

} // namespace engine
