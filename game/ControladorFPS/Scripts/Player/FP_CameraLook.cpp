/*
 * Runs the view in two loops. update turns input into a smoothed look, yaws the body and pitches
 * PlayerHead; fixedUpdate measures how the body really moved and derives the camera offset and the
 * footstep timing from it. start has to find the head, the camera and the sibling components
 * before either loop can work. While EstadoJuego is paused neither loop moves the view.
 */
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FootSteps.h"
#include "ControladorFPS/Scripts/Player/FP_Input.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

namespace {
bool pausado() {
    // With no EstadoJuego in place the game counts as running.
    return EstadoJuego::estadoJuego && EstadoJuego::estadoJuego->Paused();
}
} // namespace

void FP_CameraLook::awake() {
    if (headBob.MainCamera) headBob.MainCamera->gameObject().setTag("MainCamera");
}

void FP_CameraLook::start() {
    playerController = getComponent<FP_Controller>();
    footSteps = getComponent<FP_FootSteps>();
    playerInput = getComponent<FP_Input>();
    if (!requiere(*this, bool(PlayerHead), "PlayerHead") ||
        !requiere(*this, bool(headBob.MainCamera), "MainCamera") ||
        !requiere(*this, bool(playerController), "FP_Controller") ||
        !requiere(*this, bool(footSteps), "FP_FootSteps") ||
        !requiere(*this, bool(playerInput), "FP_Input")) {
        return;
    }
    // Read in [0, 360): a head that starts pitched up reads as far below minimumY.
    rotationY = -PlayerHead->localEulerAngles().x;
    originalLocalPos = headBob.MainCamera->localPosition();
    if (!getComponent<engine::AudioSource>()) gameObject().addComponent<engine::AudioSource>();
    prevPosition = transform().position();
    audioSource = getComponent<engine::AudioSource>();
}

void FP_CameraLook::update() {
    const bool looking = playerController->canControl && !pausado();
    // Set ahead of the early return, so a pause or loss of control frees the cursor in that same
    // frame.
    engine::Cursor::setLockState(looking && !playerInput->UseMobileInput ? engine::CursorLockMode::Locked
                                                                         : engine::CursorLockMode::None);
    if (!looking) return;
    if (playerInput->UseMobileInput) {
        // Dragging on the shot button turns the view as well.
        Vector2 look = playerInput->LookInput() + playerInput->ShotInput();
        InputX = look.x;
        InputY = look.y;
    } else {
        // The factor of 10 cancels the division by 10 below: a steady axis value of 1 at
        // sensitivity 4.5 settles at 4.5 degrees a frame.
        InputX = engine::Input::getAxis("Mouse X") * 10.0f;
        InputY = engine::Input::getAxis("Mouse Y") * 10.0f;
    }
    sensitivity = playerInput->Shoot() ? ShootSensitivity : LookSensitivity;
    // At Smooth 25 a frame of 0.02 s closes half the gap to the input. The clamp stops frames
    // longer than 0.04 s from overshooting it.
    float t = math::clamp01(Smooth * engine::Time::deltaTime());
    lookAt.x += (InputX - lookAt.x) * t;
    lookAt.y += (InputY - lookAt.y) * t;
    transform().rotate(math::kUp, lookAt.x * sensitivity / 10.0f, engine::Space::Self);
    // Pitch accumulates in its own field because angles read back from the transform wrap at 360
    // and could not be clamped to a range around 0.
    rotationY = math::clamp(rotationY + lookAt.y * sensitivity / 10.0f, minimumY, maximumY);
    PlayerHead->setLocalEulerAngles({-rotationY, PlayerHead->localEulerAngles().y, 0.0f});
}

void FP_CameraLook::onDisable() {
    engine::Cursor::setLockState(engine::CursorLockMode::None);
}

void FP_CameraLook::fixedUpdate() {
    float dt = engine::Time::deltaTime();
    // A zero step would divide by zero in the velocity below.
    if (pausado() || dt == 0.0f) return;
    Vector3 position = transform().position();
    // Taken from positions and not from input, so walking against a wall produces no bob and no
    // steps.
    velocity = (position - prevPosition) / dt;
    velocityChange = velocity - prevVelocity;
    prevPosition = position;
    prevVelocity = velocity;

    // A landing stops a fall at once: the jump in velocity pushes the spring down.
    springVelocity -= velocityChange.y;
    // Pulls the spring back towards 0. Landing from a fall of 5 units per second sets
    // springVelocity to -5, damping makes it -4, and a step of 0.02 s moves springPos to -0.08.
    springVelocity -= springPos * springElastic;
    // Applied once per step whatever dt is, so a different fixed step changes how fast the dip
    // dies out.
    springVelocity *= springDampen;
    springPos = math::clamp(springPos + springVelocity * dt, -0.3f, 0.3f);
    // Both must be small: at the bottom of a dip the velocity alone passes through 0.
    if (std::abs(springVelocity) < springVelocityThreshold && std::abs(springPos) < springPositionThreshold) {
        springVelocity = 0.0f;
        springPos = 0.0f;
    }

    flatVelocity = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // The stride grows with speed, so the bob quickens less than the speed does.
    strideLengthen = 1.0f + flatVelocity * headBob.strideSpeedLengthen;
    headBobCycle += (flatVelocity / strideLengthen) * (dt / headBob.BobFrequency);
    float phase = 2.0f * std::numbers::pi_v<float> * headBobCycle;
    // Reduces to 0.25 * sin(phase) squared, from 0 to 0.25 with two peaks a cycle, while the sway
    // below swings from side to side once.
    bobFactor = std::pow(1.0f - (0.5f * std::sin(phase) + 1.0f), 2.0f);
    bobSwayFactor = std::sin(phase + std::numbers::pi_v<float> / 2.0f);
    headBobFade += ((flatVelocity < 0.1f ? 0.0f : 1.0f) - headBobFade) * std::min(dt, 1.0f);
    speedHeightFactor = 1.0f + flatVelocity * headBob.heightSpeedMultiplier;
    xPos = -headBob.BobSideMovement * bobSwayFactor;
    yPos = springPos * headBob.jumpLandMove + bobFactor * headBob.BobHeight * headBobFade * speedHeightFactor;
    // Built from the resting position each time, so offsets do not pile up.
    headBob.MainCamera->setLocalPosition(originalLocalPos + Vector3(xPos, yPos, 0.0f));

    if (!playerController->grounded) {
        prevGrounded = false;
        return;
    }
    // Steps come at least 0.6 of a cycle apart: one sounded at 0.51 puts the next past 1.11.
    // Standing still stops headBobCycle, and the steps with it.
    if (headBobCycle > nextStepTime) {
        nextStepTime = headBobCycle + 0.6f;
        // The first step after a landing plays the clip the surface played last.
        if (prevGrounded) {
            footSteps->PlayFootstepSounds(*audioSource);
        } else {
            footSteps->ResetFootstepSounds(*audioSource);
        }
    }
    prevGrounded = true;
}

// Only the tuning values come from data; the spring, bob and input fields are working state.
void FP_CameraLook::reflect(engine::Reflector<FP_CameraLook>& r) {
    using L = FP_CameraLook;
    r.field("PlayerHead", &L::PlayerHead)
        .field("LookSensitivity", &L::LookSensitivity)
        .field("ShootSensitivity", &L::ShootSensitivity)
        .field("minimumY", &L::minimumY)
        .field("maximumY", &L::maximumY)
        .field("Smooth", &L::Smooth)
        .field("headBob", &L::headBob);
}
