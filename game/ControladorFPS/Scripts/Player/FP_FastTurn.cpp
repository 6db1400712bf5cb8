/*
 * Holds a target rotation and steps the body toward it each frame. The buttons, Q in update and E
 * in lateUpdate each set a new target, measured from where the body is at that moment, so a
 * request made mid-turn replaces the old target.
 */
#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"

#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

namespace math = engine::math;

void FP_FastTurn::start() {
    thisT = &transform();
    if (leftTurn) leftTurn->onClick.add(this, &FP_FastTurn::LeftTurn);
    if (rightTurn) rightTurn->onClick.add(this, &FP_FastTurn::RightTurn);
}

void FP_FastTurn::update() {
    if (engine::Input::getKeyDown("q")) LeftTurn();
    Advance();
}

void FP_FastTurn::lateUpdate() {
    // With both keys pressed in one frame Q wins: update has already taken it.
    if (engine::Input::getKeyDown("q") || !engine::Input::getKeyDown("e")) return;
    if (m_useKeyActedOn == engine::Time::frameCount()) return;
    RightTurn();
    // The Advance in update ran before this request, so the first step is taken here.
    Advance();
}

void FP_FastTurn::UseKeyActed() {
    m_useKeyActedOn = engine::Time::frameCount();
}

void FP_FastTurn::Advance() {
    // The dot is the cosine of half the angle left, so the turn ends within about 0.16 degrees.
    if (math::dot(thisT->rotation(), targetRotation) > 0.999999f) {
        turn = false;
        return;
    }
    if (!turn) return;
    // At 5.5 this is 550 degrees per second: about 9.2 per frame at 60 frames per second, so 180
    // degrees take some 20 frames.
    thisT->setRotation(Step(thisT->rotation(), turnSpeed * 100.0f * engine::Time::deltaTime()));
}

engine::Quaternion FP_FastTurn::Step(const engine::Quaternion& from, float maxDegrees) const {
    // The way left to go, the short way round; a half turn is as short either way, and
    // rounding would pick the way, so it goes the way the key names.
    engine::Quaternion rest = math::inverse(from) * targetRotation;
    if (rest.w < 0.0f) rest = -rest;
    if (rest.w < 1e-4f && rest.y * sense < 0.0f) rest = -rest;
    float total = math::angle(from, targetRotation);
    // The last step lands on the target instead of passing it.
    if (total == 0.0f || maxDegrees >= total) return targetRotation;
    return from * math::angleAxis(maxDegrees, engine::Vector3(rest.x, rest.y, rest.z));
}

void FP_FastTurn::LeftTurn() {
    Request(1.0f);
}

void FP_FastTurn::RightTurn() {
    Request(-1.0f);
}

void FP_FastTurn::Request(float towards) {
    sense = towards;
    targetRotation = thisT->rotation() * math::angleAxis(towards * turnAngle, math::kUp);
    turn = true;
}

void FP_FastTurn::reflect(engine::Reflector<FP_FastTurn>& r) {
    r.field("turnSpeed", &FP_FastTurn::turnSpeed)
        .field("turnAngle", &FP_FastTurn::turnAngle)
        .field("leftTurn", &FP_FastTurn::leftTurn)
        .field("rightTurn", &FP_FastTurn::rightTurn);
}
