/*
 * Moves the player's capsule from touch or keyboard input. update reads the input into fields,
 * plays the jump sound and resizes the capsule for crouching; fixedUpdate turns those fields into
 * moveDirection, moves the CharacterController and takes grounded from the result for the next
 * step. The collision callback records the contact point, which the slope probe and the landing
 * sound rely on. canControl gates update alone.
 */
#include "ControladorFPS/Scripts/Player/FP_Controller.h"

#include "ControladorFPS/Scripts/Player/FP_FootSteps.h"
#include "ControladorFPS/Scripts/Player/FP_Input.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <cmath>

using engine::Vector3;
namespace math = engine::math;

namespace {
// About 1/√2: full input on both axes, (1, 1), becomes (0.7071, 0.7071) with length 1, so
// diagonals are no faster.
constexpr float kDiagonal = 0.7071f;
} // namespace

void FP_Controller::awake() {
    controller = getComponent<engine::CharacterController>();
    playerInput = getComponent<FP_Input>();
    footSteps = getComponent<FP_FootSteps>();
}

void FP_Controller::start() {
    if (!requiere(*this, bool(controller), "CharacterController") ||
        !requiere(*this, bool(playerInput), "FP_Input") ||
        !requiere(*this, bool(footSteps), "FP_FootSteps")) {
        return;
    }
    defaultHeight = controller->height();
    float diameter = controller->radius() * 2.0f;
    // A capsule cannot be lower than its two round ends: with a radius of 0.4, a crouchHeight of
    // 0.5 is raised to 0.8.
    minCrouchHeight = crouchHeight > diameter ? crouchHeight : diameter;
    myTransform = &transform();
    speed = walkSpeed;
    // Half the height reaches the feet from the middle of the capsule; the extra radius finds
    // ground that falls away on a slope.
    rayDistance = controller->height() * 0.5f + controller->radius();
    slideLimit = controller->slopeLimit() - 0.1f;
    // Starts full so that the first jump need not wait.
    jumpTimer = antiBunnyHopFactor;
    JumpLandSource = &gameObject().addComponent<engine::AudioSource>();
    crouch = false;
}

void FP_Controller::update() {
    if (!canControl) return;
    ReadInput();
    // Not tied to the ground: jumping off a ledge in mid-air still plays it.
    if (jumpState == 0 && jump && jumpTimer >= antiBunnyHopFactor && CanStand()) {
        PlaySound(footSteps->jumpSound, *JumpLandSource);
        // Blocks another jump sound until a collision sets jumpState back to 0.
        ++jumpState;
    }
    // Arms the landing sound only once the player is over 2 units from the last contact, so small
    // hops and steps down stay silent.
    if (math::distance(myTransform->position(), contactPoint) > 2.0f) landTimer = 1;
    Crouch();
}

void FP_Controller::ReadInput() {
    if (playerInput->UseMobileInput) {
        runState = playerInput->Run() && canRun && !isCrouching ? 1 : 0;
        Vector3 move = playerInput->MoveInput();
        inputX = move.x;
        // The run button alone walks forward; with the stick pushed forward too it reaches 2.
        inputZ = move.z + float(runState);
        run = playerInput->Run();
        jump = playerInput->Jump();
    } else {
        inputX = engine::Input::getAxis("Horizontal");
        inputZ = engine::Input::getAxis("Vertical");
        enMovimiento = inputX != 0.0f || inputZ != 0.0f;
        run = engine::Input::getKey(runKey);
        jump = engine::Input::getKey(jumpKey);
    }
}

// crouch is the request and isCrouching the outcome. In the air the outcome still changes, but the
// capsule keeps its size until the player is grounded.
void FP_Controller::Crouch() {
    if (crouch) {
        isCrouching = canCrouch;
        if (!grounded) return;
        if (canCrouch) {
            // Lowering the centre by half the loss of height keeps the feet where they are.
            Vector3 center = controller->center();
            // From 1.8 down to 1.0 the centre goes to -0.4 and the feet stay at -0.4 - 0.5 = -0.9,
            // as when standing.
            ResizeCapsule({center.x, -(defaultHeight - minCrouchHeight) / 2.0f, center.z}, minCrouchHeight);
            return;
        }
    } else {
        isCrouching = false;
        if (!grounded) return;
    }
    // Also reached when crouch is held but canCrouch is off. Under a low ceiling the capsule stays
    // as it is and tries again next frame.
    if (CanStand()) ResizeCapsule(Vector3(0.0f), defaultHeight);
}

void FP_Controller::ResizeCapsule(const Vector3& center, float height) {
    // A frame of 0.02 s covers 0.3 of the remaining change; the clamp prevents overshoot on long
    // frames.
    float t = math::clamp01(15.0f * engine::Time::deltaTime());
    Vector3 newCenter = math::lerp(controller->center(), center, t);
    float newHeight = math::lerp(controller->height(), height, t);
    // The approach settles on a fixed value; from then on the capsule is left alone.
    if (newCenter != controller->center()) controller->setCenter(newCenter);
    if (newHeight != controller->height()) controller->setHeight(newHeight);
}

void FP_Controller::fixedUpdate() {
    float dt = engine::Time::deltaTime();
    inputModifyFactor = inputX != 0.0f && inputZ != 0.0f ? kDiagonal : 1.0f;
    if (grounded) {
        sliding = false;
        // Both probes start inside the capsule, which rays pass through.
        hit = {};
        Vector3 down(0.0f, -1.0f, 0.0f);
        bool found = engine::Physics::raycast(myTransform->position(), down, hit, rayDistance);
        // The second probe drops from one unit above the last contact, to find a slope that
        // touches the side of the capsule where the central ray misses it.
        if (!found) found = engine::Physics::raycast(contactPoint + math::kUp, down, hit);
        if (found && math::angle(hit.normal, math::kUp) > slideLimit && CanSlide()) sliding = true;

        // Too little headroom forces crouching speed even after crouch is released.
        if (isCrouching || !CanStand()) {
            speed = crouchSpeed;
        } else {
            speed = run && canRun ? runSpeed : walkSpeed;
        }

        if (sliding) {
            hitNormal = hit.normal;
            // Flipping y and then making the vector perpendicular to the normal gives the downhill
            // direction: the normal (0.6, 0.8, 0) turns into (0.6, -0.8, 0) and then (0.8, -0.6,
            // 0).
            moveDirection = Vector3(hitNormal.x, -hitNormal.y, hitNormal.z);
            math::orthoNormalize(hitNormal, moveDirection);
            moveDirection *= slideSpeed;
            // Stays false in the air, so a player who slides off an edge cannot steer until a
            // grounded step without sliding.
            playerControl = false;
        } else {
            // The downward part presses the player onto the ground so that walking downhill keeps
            // grounded true. It is multiplied by speed as well, so it grows when running.
            Vector3 local(inputX * inputModifyFactor, -antiBumpFactor, inputZ * inputModifyFactor);
            moveDirection = math::rotate(myTransform->rotation(), local) * speed;
            playerControl = true;
        }

        // Holding jump never repeats it: it must be let go for antiBunnyHopFactor grounded steps.
        if (jump) {
            if (canJump && jumpTimer >= antiBunnyHopFactor) {
                moveDirection.y = jumpForce;
                // Replaces the downward push set above, and restarts the count of grounded steps
                // with jump released.
                jumpTimer = 0;
            }
        } else {
            ++jumpTimer;
        }
    } else if (airControl && playerControl) {
        // X and z are rebuilt in the body's space and then turned into world space. The vertical
        // speed passes through unchanged as long as the body turns only about the up axis.
        moveDirection.x = inputX * speed * inputModifyFactor;
        moveDirection.z = inputZ * speed * inputModifyFactor;
        moveDirection = math::rotate(myTransform->rotation(), moveDirection);
    }
    // moveDirection is a velocity: dt here turns gravity into a change of speed, and dt in the
    // move turns speed into distance.
    moveDirection.y -= gravity * dt;
    engine::CollisionFlags flags = controller->move(moveDirection * dt);
    grounded = (flags & engine::CollisionFlags::Below) != engine::CollisionFlags::None;
    // A head against the ceiling ends the rise; kept, it would hold the player up there.
    if ((flags & engine::CollisionFlags::Above) != engine::CollisionFlags::None && moveDirection.y > 0.0f)
        moveDirection.y = 0.0f;
}

void FP_Controller::onControllerColliderHit(const engine::ControllerColliderHit& contact) {
    // grounded still tells of the previous move here.
    if (!grounded && landTimer == 1) PlaySound(footSteps->landSound, *JumpLandSource);
    // Any contact, walls included, disarms the landing sound and allows the next jump sound.
    landTimer = 0;
    jumpState = 0;
    contactPoint = contact.point;
    surfaceTag = contact.gameObject->tag();
}

bool FP_Controller::CanStand() const {
    // A capsule 1.8 high is probed 0.9 + 0.2 = 1.1 up from its centre, 0.2 past the head. While
    // crouch is held its centre is lower, so a fixed length is used. Only the Estatico layer
    // counts as a ceiling.
    float length = crouch ? 1.2f : controller->height() * 0.5f + 0.2f;
    return !engine::Physics::raycast(controller->bounds().center, math::kUp, length,
                                     engine::LayerMask::getMask({"Estatico"}));
}

bool FP_Controller::CanSlide() const {
    Vector3 v = controller->velocity();
    // Sliding starts only below half the walking speed, measured without the vertical part; a
    // player crossing a steep patch faster keeps control.
    return std::sqrt(v.x * v.x + v.z * v.z) < walkSpeed * 0.5f;
}

void FP_Controller::PlaySound(const std::shared_ptr<engine::AudioClip>& clip,
                              engine::AudioSource& source) const {
    // Assigned even when null, so the source does not keep the previous sound.
    source.clip = clip;
    if (clip) source.play();
}

void FP_Controller::reflect(engine::Reflector<FP_Controller>& r) {
    using C = FP_Controller;
    // slideSpeed, antiBumpFactor and antiBunnyHopFactor are not listed, so data cannot set them.
    r.field("canControl", &C::canControl)
        .field("gravity", &C::gravity)
        .field("walkSpeed", &C::walkSpeed)
        .field("runSpeed", &C::runSpeed)
        .field("jumpForce", &C::jumpForce)
        .field("crouchSpeed", &C::crouchSpeed)
        .field("crouchHeight", &C::crouchHeight)
        .field("crouchKey", &C::crouchKey)
        .field("runKey", &C::runKey)
        .field("jumpKey", &C::jumpKey)
        .field("airControl", &C::airControl)
        .field("canCrouch", &C::canCrouch)
        .field("canJump", &C::canJump)
        .field("canRun", &C::canRun);
}
