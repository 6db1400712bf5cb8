/*
 * Plays bursts of distortion on the VHS effect of its own object: after a random pause, four of
 * the effect's fields rise together to their maxima and fall back, over and over. The tweens write
 * straight into those fields, which the effect reads when it renders. The component references are
 * taken in awake, before start decides whether to run the routine.
 */
#include "VHS Effect/VHS_MenuAnimation.h"

#include "VHS Effect/TV_Effect.h"
#include "VHS Effect/VHS_Effect.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

void VHS_MenuAnimation::awake() {
    vhsEffect = gameObject().getComponent<VHS_Effect>();
    tvEffect = gameObject().getComponent<TV_Effect>();
}

void VHS_MenuAnimation::start() {
    // Without the effect there is nothing to animate, so no routine starts.
    if (vhsEffect) startRoutine(rafagas());
}

void VHS_MenuAnimation::onDestroy() {
    // The bursts belong to this component: they end with it even if the effect stays.
    if (vhsEffect) engine::Tween::kill(vhsEffect.get());
}

// The getter supplies the starting value. Two yoyo loops go to target and back, so the field ends
// where it began and bursts do not add up: a texture intensity of 0.713 returns to 0.713.
engine::Tween VHS_MenuAnimation::AnimateEffect(std::function<float()> getter,
                                               std::function<void(float)> setter, float target,
                                               float duration) {
    // Aimed at the effect, so it dies with it and never writes to a destroyed one.
    return engine::Tween::to<float>(std::move(getter), std::move(setter), target, duration, vhsEffect.get())
        .setEase(engine::Ease::InCubic)
        .setLoops(2, engine::LoopType::Yoyo);
}

engine::Routine VHS_MenuAnimation::rafagas() {
    while (true) {
        // Whole seconds from 1 to 11, as the upper bound of a whole-number draw is left out.
        co_await engine::waitForSeconds(float(azar.range(1, 12)));
        // The time of one way only: 1.5 gives a burst of 3 s.
        float duracion = azar.range(0.2f, 2.0f);
        // Fetched again after each pause, since the effect may have been destroyed meanwhile; the
        // routine then ends.
        VHS_Effect* vhs = vhsEffect.get();
        if (!vhs) co_return;
        // The first three tweens run unawaited beside the fourth. All share one duration, so
        // waiting for the last is enough to keep the next burst from starting over a running one.
        AnimateEffect([vhs] { return vhs->_verticalOffset; }, [vhs](float v) { vhs->_verticalOffset = v; },
                      verticalOffsetMax, duracion);
        AnimateEffect([vhs] { return vhs->_textureIntensity; },
                      [vhs](float v) { vhs->_textureIntensity = v; }, textureIntensityMax, duracion);
        AnimateEffect([vhs] { return vhs->offsetColor; }, [vhs](float v) { vhs->offsetColor = v; },
                      offsetColorMax, duracion);
        // A killed tween resumes the wait too, so the bursts never hang.
        co_await AnimateEffect([vhs] { return vhs->_OffsetDistortion; },
                               [vhs](float v) { vhs->_OffsetDistortion = v; }, offsetDistortionMax, duracion);
    }
}

void VHS_MenuAnimation::reflect(engine::Reflector<VHS_MenuAnimation>& r) {
    r.field("verticalOffsetMax", &VHS_MenuAnimation::verticalOffsetMax)
        .field("textureIntensityMax", &VHS_MenuAnimation::textureIntensityMax)
        .field("offsetColorMax", &VHS_MenuAnimation::offsetColorMax)
        .field("offsetDistortionMax", &VHS_MenuAnimation::offsetDistortionMax);
}
