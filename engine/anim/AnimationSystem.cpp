#include "engine/anim/AnimationSystem.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

void AnimationSystem::animation() {
    double seconds = m_runtime.clock().deltaTime;
    for (Animator* animator : m_animators) {
        if (animator->isActiveAndEnabled()) animator->evaluate(seconds, m_fired);
    }
    // Handlers run once every pose is set; one that switches an animator off silences the
    // events that animator has still to deliver this frame.
    std::swap(m_fired, m_calling);
    for (const AnimationEventCall& call : m_calling) {
        Animator* animator = call.animator.get();
        if (animator && animator->isActiveAndEnabled())
            animator->callEvent(*call.clip, call.clip->events()[call.event]);
    }
    m_calling.clear();
}

void AnimationSystem::add(Animator& animator) {
    if (animator.m_registered) return;
    animator.m_registered = true;
    m_animators.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    if (!animator.m_registered) return;
    animator.m_registered = false;
    std::erase(m_animators, &animator);
}

} // namespace engine
