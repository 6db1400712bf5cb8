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
    // E is also the use key: one press both uses what is in view and turns.
    if (engine::Input::getKeyDown("q")) {
        LeftTurn();
    } else if (engine::Input::getKeyDown("e")) {
        RightTurn();
    }
    if (math::dot(thisT->rotation(), targetRotation) > 0.999999f) {
        turn = false;
        return;
    }
    if (!turn) return;
    thisT->setRotation(math::rotateTowards(thisT->rotation(), targetRotation,
                                           turnSpeed * 100.0f * engine::Time::deltaTime()));
}

void FP_FastTurn::LeftTurn() {
    targetRotation = thisT->rotation() * math::angleAxis(turnAngle, math::kUp);
    turn = true;
}

void FP_FastTurn::RightTurn() {
    targetRotation = thisT->rotation() * math::angleAxis(-turnAngle, math::kUp);
    turn = true;
}

void FP_FastTurn::reflect(engine::Reflector<FP_FastTurn>& r) {
    r.field("turnSpeed", &FP_FastTurn::turnSpeed)
        .field("turnAngle", &FP_FastTurn::turnAngle)
        .field("leftTurn", &FP_FastTurn::leftTurn)
        .field("rightTurn", &FP_FastTurn::rightTurn);
}
