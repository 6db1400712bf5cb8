#pragma once
// The player's locomotion on the character controller: walk, run, crouch with a head-room
// check, jump with an anti-bunny-hop rule, gravity, sliding down slopes too steep to stand on
// and a downward push that keeps the capsule on the floor over small bumps. Input is sampled
// every frame; the capsule moves every fixed step. The body's yaw belongs to the look and the
// quick turn: this only moves along the body's own axes.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <optional>
#include <string>

class FP_FootSteps;
class FP_Input;

class FP_Controller : public engine::Behaviour {
public:
    // When false, input is not read and the look does not turn the view.
    bool canControl = true;
    float gravity = 20.0f;
    // A drag slows it down while it runs.
    float walkSpeed = 6.0f;
    float runSpeed = 11.0f;
    float jumpForce = 8.0f;
    // Also the speed while there is no head room to stand.
    float crouchSpeed = 2.0f;
    float crouchHeight = 1.0f;
    // While the keyboard axes are not both zero; touch input leaves it as it was.
    bool enMovimiento = false;
    // Kept for the data: crouching goes through the action controller.
    std::string crouchKey = "left ctrl";
    std::string runKey = "left shift";
    std::string jumpKey = "space";
    bool airControl = true;
    bool canCrouch = true;
    bool canJump = true;
    bool canRun = true;
    engine::Ref<engine::CharacterController> controller;
    // The velocity of the next move; its vertical part carries the fall and the jump.
    engine::Vector3 moveDirection{0.0f};
    engine::Vector3 contactPoint{0.0f};
    engine::Vector3 hitNormal{0.0f};
    engine::Ref<engine::AudioSource> JumpLandSource;
    engine::Ref<FP_FootSteps> footSteps;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<FP_Input> playerInput;
    engine::RaycastHit hit;
    // The last grounded step was steered, not a slide: air control depends on it.
    bool playerControl = false;
    bool isCrouching = false;
    bool grounded = false;
    bool sliding = false;
    // The crouch request, written by the action controller.
    bool crouch = false;
    bool jump = false;
    bool run = false;
    static constexpr int antiBunnyHopFactor = 1;
    int jumpTimer = 0;
    int landTimer = 0;
    int jumpState = 0;
    int runState = 0;
    static constexpr float antiBumpFactor = 0.75f;
    float inputModifyFactor = 1.0f;
    static constexpr float slideSpeed = 2.0f;
    float minCrouchHeight = 0.0f;
    float inputX = 0.0f;
    float inputZ = 0.0f;
    float defaultHeight = 0.0f;
    float rayDistance = 0.0f;
    float slideLimit = 0.0f;
    float speed = 0.0f;
    // The tag of what the capsule touched last, floor or wall; none before the first contact.
    std::optional<std::string> surfaceTag;

    void awake() override;
    void start() override;
    // Input and crouching.
    void update() override;
    // Movement.
    void fixedUpdate() override;
    void onControllerColliderHit(const engine::ControllerColliderHit& contact) override;

    // Head room to stand: nothing static right above the capsule.
    bool CanStand() const;
    // Slow enough on the ground to start sliding down a steep slope.
    bool CanSlide() const;
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource& source) const;
    bool IsGrounded() const { return grounded; }
    bool IsCrouching() const { return crouch; }
    bool IsRunning() const { return run; }
    const std::optional<std::string>& SurfaceTag() const { return surfaceTag; }

    static void reflect(engine::Reflector<FP_Controller>& r);

private:
    void ReadInput();
    void Crouch();
    // One step of the capsule toward the given centre and height.
    void ResizeCapsule(const engine::Vector3& center, float height);
};
