#pragma once
// Makes the VHS effect flare up at random moments: four of its values go out to their peaks
// and come back. While the VHS setting is off the bursts go on unseen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

#include <functional>

class TV_Effect;
class VHS_Effect;

class VHS_MenuAnimation : public engine::Behaviour {
public:
    // Editor data: the peaks of a burst.
    float verticalOffsetMax = 0.0f;
    float textureIntensityMax = 0.0f;
    float offsetColorMax = 0.0f;
    float offsetDistortionMax = 0.0f;

    engine::Ref<VHS_Effect> vhsEffect; // on its own object, found at creation
    engine::Ref<TV_Effect> tvEffect;   // on its own object, found at creation
    engine::RandomStream azar;         // its draws, apart from the game's

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Takes the value from where it is to target in duration seconds (in-cubic), then back.
    engine::Tween AnimateEffect(std::function<float()> getter, std::function<void(float)> setter,
                                float target, float duration);

    static void reflect(engine::Reflector<VHS_MenuAnimation>& r);

private:
    engine::Routine rafagas();
};
