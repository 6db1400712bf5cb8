#pragma once
// The Halloween spider: it walks its path through the house, resting now and then when
// restOccasionally is set, until the shotgun kills it; then its body falls where it was and
// lies there for the rest of the scene. It offers no action, so the view shows its name alone.
// Its creation, first-frame and per-frame steps replace the element's.
#include "Scripts/Elementos/Elemento.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SplineFollower.h"
#include "engine/time/Routine.h"

class HalloweenAraña : public Elemento {
public:
    static inline const int AnimatorWalkingHashedString = engine::Animator::stringToHash("Walking");

    // Found at creation: the path follower on its object, the animator on it or its children.
    engine::Ref<engine::SplineFollower> animate;
    engine::Ref<engine::Animator> animator;
    // Editor data: with restOccasionally it walks restInterval seconds, rests restDuration
    // seconds, and so on, counted from when its path starts playing.
    bool restOccasionally = false;
    float restInterval = 4.5f;
    float restDuration = 7.0f;
    bool dead = false; // shot

    // Says once which of its parts the spider lacks; it goes on without them.
    void awake() override;
    void start() override;
    // "Walking" follows whether the path is playing.
    void update() override;

    // The shotgun's hit: the body drops with a hop, solid, on the scene's dynamic layer, and
    // the path stops for good. Once: a dead spider is not killed again.
    void Matar();

    static void reflect(engine::Reflector<HalloweenAraña>& r);

private:
    engine::Routine descansar_de_vez_en_cuando();
};
