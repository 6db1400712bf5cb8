/*
 * Runs a spider that follows a spline, rests now and then, and falls as a physical body when
 * killed. The spline follower's playing state drives the walk animation, so the rest routine only
 * pauses and resumes the follower. The dead flag ends that routine and makes a second kill do
 * nothing.
 */
#include "EventosEspeciales/Halloween/HalloweenAraña.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Fields.h"

void HalloweenAraña::awake() {
    animate = getComponent<engine::SplineFollower>();
    animator = gameObject().getComponentInChildren<engine::Animator>();
    campos_presentes(*this, {{"su SplineFollower", bool(animate)},
                             {"su Animator", bool(animator)},
                             {"su Rigidbody", getComponent<engine::Rigidbody>() != nullptr},
                             {"su Collider", getComponent<engine::Collider>() != nullptr}});
}

void HalloweenAraña::start() {
    asignar_accion(Accion::SinAccion, true);
    if (restOccasionally && animate) startRoutine(descansar_de_vez_en_cuando());
}

engine::Routine HalloweenAraña::descansar_de_vez_en_cuando() {
    // The first interval counts from when the spider starts to move, not from its creation.
    if (!animate->isPlaying()) co_await engine::waitUntil([this] { return animate->isPlaying(); });
    // Death is checked before each change, so a spider shot while it walks or rests stays still.
    while (!dead) {
        co_await engine::waitForSeconds(restInterval);
        if (dead) co_return;
        animate->pause();
        co_await engine::waitForSeconds(restDuration);
        if (dead) co_return;
        animate->resume();
    }
}

void HalloweenAraña::update() {
    // Read every frame, so rests and death need no animation call of their own to stop the walk.
    if (animator) animator->setBool(AnimatorWalkingHashedString, animate && animate->isPlaying());
}

void HalloweenAraña::Matar() {
    if (dead) return;
    if (auto* cuerpo = getComponent<engine::Rigidbody>()) {
        cuerpo->setUseGravity(true);
        // Comes before the impulse, since a kinematic body does not react to forces.
        cuerpo->setKinematic(false);
        // Along the spider's own up, so one on a wall or ceiling is pushed away from that surface.
        cuerpo->addForce(transform().up(), engine::ForceMode::Impulse);
    }
    if (animator) animator->setBool("Dead", true);
    // As a trigger it would fall through the floor; solid, it can land.
    if (auto* colisionador = getComponent<engine::Collider>()) colisionador->setTrigger(false);
    gameObject().setLayer(engine::LayerMask::nameToLayer("ElementoDinamicoDelEscenario"));
    if (animate) animate->setEnabled(false);
    dead = true;
}

void HalloweenAraña::reflect(engine::Reflector<HalloweenAraña>& r) {
    r.base<Elemento>()
        .field("restOccasionally", &HalloweenAraña::restOccasionally)
        .field("restInterval", &HalloweenAraña::restInterval)
        .field("restDuration", &HalloweenAraña::restDuration)
        .field("dead", &HalloweenAraña::dead);
}
