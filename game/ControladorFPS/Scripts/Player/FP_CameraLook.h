#pragma once
// The player's view: turns the body left and right and pitches the head within limits from
// smoothed touch or mouse input, every frame; every fixed step it bobs the camera with the
// walking speed, dips it on landings through a damped spring and sounds a footstep at a fixed
// point of each bob cycle. While the mouse turns the view it locks the cursor, which the
// window takes as leave to hold the mouse; paused, out of control or gone, it lets go.
#include "ControladorFPS/Scripts/Player/HeadBob.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

class FP_Controller;
class FP_FootSteps;
class FP_Input;

class FP_CameraLook : public engine::Behaviour {
public:
    // The pitch pivot, a child of the body.
    engine::Ref<engine::Transform> PlayerHead;
    // The settings panel writes the stored sensitivity here.
    float LookSensitivity = 4.5f;
    // Used instead while the shot button is held.
    float ShootSensitivity = 1.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    // Input smoothing rate, per second.
    float Smooth = 25.0f;
    engine::Vector2 lookAt{0.0f};
    float sensitivity = 0.0f;
    // Pitch in degrees, up positive.
    float rotationY = 0.0f;
    HeadBob headBob;
    engine::Vector3 originalLocalPos{0.0f};
    float nextStepTime = 0.5f;
    // Only grows: a stop keeps the rest of the current step span.
    float headBobCycle = 0.0f;
    float headBobFade = 0.0f;
    float springPos = 0.0f;
    float springVelocity = 0.0f;
    static constexpr float springElastic = 1.1f;
    static constexpr float springDampen = 0.8f;
    static constexpr float springVelocityThreshold = 0.05f;
    static constexpr float springPositionThreshold = 0.05f;
    engine::Vector3 prevPosition{0.0f};
    engine::Vector3 prevVelocity{0.0f};
    engine::Vector3 velocity{0.0f};
    engine::Vector3 velocityChange{0.0f};
    bool prevGrounded = true;
    float flatVelocity = 0.0f;
    float strideLengthen = 0.0f;
    float bobFactor = 0.0f;
    float bobSwayFactor = 0.0f;
    float speedHeightFactor = 0.0f;
    float xPos = 0.0f;
    float yPos = 0.0f;
    float InputX = 0.0f;
    float InputY = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<FP_Input> playerInput;
    engine::Ref<FP_Controller> playerController;
    engine::Ref<FP_FootSteps> footSteps;

    void awake() override;
    void start() override;
    // Look.
    void update() override;
    void onDisable() override;
    // Bob, landing spring and footsteps.
    void fixedUpdate() override;

    static void reflect(engine::Reflector<FP_CameraLook>& r);
};
