#pragma once
// Turns the body by a fixed angle, smoothly, on the keys Q and E or on the turn buttons.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

class FP_FastTurn : public engine::Behaviour {
public:
    // Hundreds of degrees per second.
    float turnSpeed = 5.5f;
    float turnAngle = 180.0f;
    engine::Ref<engine::Button> leftTurn;
    engine::Ref<engine::Button> rightTurn;
    engine::Ref<engine::Transform> thisT;
    // Shared by every body: a turn is under way.
    static inline bool turn = false;
    // All zeros until the first request, which no rotation matches.
    engine::Quaternion targetRotation;
    // +1 for the left turn, -1 for the right one: the way a half turn goes.
    float sense = 1.0f;

    void start() override;
    // The look turns the same body meanwhile: each step starts from where the body is.
    void update() override;
    // E is also the use key: its turn waits for every update of the frame, in which the
    // action controller may have used what is in view with that press.
    void lateUpdate() override;

    // Turns the way a rightward look does.
    void LeftTurn();
    void RightTurn();
    // This frame's press of E used what is in view: it does not turn.
    void UseKeyActed();

    static void reflect(engine::Reflector<FP_FastTurn>& r);

private:
    void Request(float towards);
    void Advance();

    long m_useKeyActedOn = -1; // the frame of the last press of E that used something
    // From where the body is toward the target, by at most maxDegrees.
    engine::Quaternion Step(const engine::Quaternion& from, float maxDegrees) const;
};
