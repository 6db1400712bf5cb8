/*
 * Steps the tweens that no sequence holds, and kills them by target. Both loops fix their end at
 * entry and only mark tweens inactive, so callbacks may add tweens without upsetting the indexes;
 * the list shrinks only after the step.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem(Runtime& runtime) : m_clock(runtime.clock()) {}

void TweenSystem::tweens() {
    // Tweens made during this step first advance next frame.
    for (std::size_t i = 0, n = m_tweens.size(); i < n; ++i) {
        // Refers to the tween, not to its slot, so it stays good when a callback's add makes the
        // vector reallocate.
        detail::TweenCore& tween = *m_tweens[i];
        if (!tween.active || tween.inSequence) continue;
        if (tween.targetDestroyed()) {
            tween.deactivate();
            continue;
        }
        if (tween.paused) continue;
        float dt = tween.unscaled ? m_clock.unscaledDeltaTime : m_clock.deltaTime;
        // An unstarted tween is advanced even when dt is 0, as at time scale 0.
        if (dt > 0.0f || !tween.started) guarded(tween.target, "tween", [&] { tween.advance(dt); });
    }
    std::erase_if(m_tweens, [](const auto& t) { return !t->active || t->inSequence; });
}

int TweenSystem::kill(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    for (std::size_t i = 0, n = m_tweens.size(); i < n; ++i) {
        detail::TweenCore& tween = *m_tweens[i];
        if (!tween.active || tween.inSequence || !tween.targets(target)) continue;
        tween.kill(complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenSystem::count() const {
    return std::size_t(std::count_if(m_tweens.begin(), m_tweens.end(),
                                     [](const auto& t) { return t->active && !t->inSequence; }));
}

} // namespace engine
