// The look-ats on the fixed clock: the smooth turn's timing and axes, the field-of-view punch,
// the turn asked for while switched off, and the per-frame look-ats.
#include "tests/support/PlayerWorld.h"

#include "Scripts/Mirar.h"
#include "Scripts/Mirar_A.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

// The world comes first because the other members are references to objects created in it, and
// members are initialised in declaration order.
struct Turn {
    World world{false};
    Camera& camera = world.runtime.createObject("Camara").addComponent<Camera>();
    GameObject& target = world.runtime.createObject("Objetivo");
    Mirar_A& mirar = world.runtime.createObject("Mirando").addComponent<Mirar_A>();

    // The looking object starts at the origin facing +z, so the default target on +x asks for a
    // yaw of 90. No turn is requested here; tests set activado themselves.
    explicit Turn(Mirar_A::Eje eje, const Vector3& objetivo = {10, 0, 0}) {
        target.transform().setPosition(objetivo);
        mirar.tipo = Mirar_A::Tipo::Suave;
        mirar.eje = eje;
        mirar.objetivo = &target.transform();
    }
    float yaw() const { return mirar.transform().eulerAngles().y; }
    // Degrees between the forward axis and the direction to the target.
    float offTarget() const {
        return math::angle(mirar.transform().forward(),
                           target.transform().position() - mirar.transform().position());
    }
};

} // namespace

TEST(Mirar_A, ASmoothTurnTakesAQuarterSecondAndThePunchEndsAtSixty) {
    Turn turn(Mirar_A::Eje::Todos);
    turn.camera.fieldOfView = 75.0f;
    turn.world.steps(2);
    turn.mirar.activado = true;
    turn.world.steps(1);
    EXPECT_FALSE(turn.mirar.activado) << "one turn per request";
    // Taken after the step that consumed the request, so the times below count from the start of
    // the turn.
    double start = turn.world.runtime.clock().time;
    // Steps until t seconds after start. The small tolerance keeps clock rounding from adding a
    // step. Time only moves forward, so calls need rising values of t.
    auto at = [&](double t) {
        while (turn.world.runtime.clock().time < start + t - 1e-6)
            turn.world.steps(1);
    };
    at(0.1);
    EXPECT_GT(turn.offTarget(), 5.0f) << "still turning";
    at(0.3);
    EXPECT_LT(turn.offTarget(), 0.5f) << "turned within 0.25 s";
    float before = 75.0f;
    // Covers 0.3 s to 0.34 s, stopping short of the low point at 0.35 s, after which the view
    // widens again.
    while (turn.world.runtime.clock().time < start + 0.34) {
        EXPECT_LE(turn.camera.fieldOfView, before) << "narrows steadily";
        before = turn.camera.fieldOfView;
        turn.world.steps(1);
    }
    at(0.4);
    // The check comes 0.05 s after the low point, so the 3 degrees of slack allow for the widening
    // that has begun.
    EXPECT_NEAR(turn.camera.fieldOfView, 20.0f, 3.0f) << "20 degrees 0.35 s after the start";
    at(1.45);
    EXPECT_FLOAT_EQ(turn.camera.fieldOfView, 60.0f) << "60, not the 75 it started from";
}

TEST(Mirar_A, EachAxisTurnsOneEulerAngle) {
    struct Case {
        const char* name;
        Mirar_A::Eje eje;
        Vector3 objetivo;
        // For yaw, the target's height of 5 must be ignored: x 10 and z 0 give 90 with the pitch
        // still 0. For pitch, 10 down and 10 ahead give 45, positive being downward.
        Vector3 euler; // after the turn
    } cases[] = {
        {"yaw toward +x", Mirar_A::Eje::Y, {10, 5, 0}, {0, 90, 0}},
        {"pitch toward a point below", Mirar_A::Eje::X, {0, -10, 10}, {45, 0, 0}},
    };
    for (const Case& c : cases) {
        Turn turn(c.eje, c.objetivo);
        turn.world.steps(2);
        turn.mirar.activado = true;
        turn.world.steps(20);
        Vector3 e = turn.mirar.transform().eulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(e[i], c.euler[i], 0.5f) << c.name << " axis " << i;
        EXPECT_FLOAT_EQ(turn.camera.fieldOfView, 60.0f) << c.name << ": no punch";
    }
}

// The short way is 20 degrees down through 0; the turn covers 340 degrees upward instead, because
// the angles are interpolated as plain numbers.
TEST(Mirar_A, AYawTurnToATargetBehindGoesTheLongWayRound) {
    // Facing yaw 10 with the target at yaw 350: the Euler angles move as a vector, 10 up to 350.
    Turn turn(Mirar_A::Eje::Y, {-std::sin(glm::radians(10.0f)) * 10, 0, std::cos(glm::radians(10.0f)) * 10});
    turn.mirar.transform().setEulerAngles({0, 10, 0});
    turn.world.steps(2);
    turn.mirar.activado = true;
    float previous = turn.yaw();
    for (int i = 0; i < 20; ++i) {
        turn.world.steps(1);
        // The 0.01 absorbs rounding. A turn the short way would fail at once, as the yaw would
        // drop below 10.
        EXPECT_GE(turn.yaw(), previous - 0.01f) << "up through 180, never down through 0";
        previous = turn.yaw();
    }
    EXPECT_NEAR(turn.yaw(), 350.0f, 0.5f);
}

TEST(Mirar_A, ARequestWhileSwitchedOffTurnsOnceWhenSwitchedOn) {
    Turn turn(Mirar_A::Eje::Y);
    FP_CameraLook* look = &turn.world.player({0, 0, -30}).look;
    turn.mirar.setEnabled(false);
    turn.world.steps(2);
    turn.mirar.activado = true;
    turn.world.steps(20);
    EXPECT_NEAR(turn.yaw(), 0.0f, 0.01f) << "no turn while off";
    // The camera look is stopped by the turn itself and not by the request, so it is still on
    // here.
    EXPECT_TRUE(look->enabled());
    turn.mirar.setEnabled(true);
    turn.world.steps(20);
    EXPECT_NEAR(turn.yaw(), 90.0f, 0.5f);
    EXPECT_FALSE(turn.mirar.activado);
    EXPECT_FALSE(look->enabled()) << "the turn stops the camera look";
    // The target now lies at yaw 270, so a turn that kept following it would move away from 90.
    turn.target.transform().setPosition({-10, 0, 0});
    turn.world.steps(20);
    EXPECT_NEAR(turn.yaw(), 90.0f, 0.5f) << "idle until asked again";
}

TEST(Mirar_A, AStaticLookAtFollowsItsTargetEveryFrame) {
    Turn turn(Mirar_A::Eje::Todos);
    // This type needs no request: activado stays unset, and one step is enough to face the target.
    turn.mirar.tipo = Mirar_A::Tipo::Estatico;
    turn.world.steps(1);
    EXPECT_LT(turn.offTarget(), 0.1f);
    turn.target.transform().setPosition({0, 10, 10});
    turn.world.steps(1);
    EXPECT_LT(turn.offTarget(), 0.1f);
}

TEST(Mirar, TurnsAFixedFractionOfTheWayEachFrame) {
    World world(false);
    GameObject& target = world.runtime.createObject("Objetivo");
    target.transform().setPosition({10, 0, 0});
    Mirar& mirar = world.runtime.createObject("Prop").addComponent<Mirar>();
    mirar.objetivo = &target.transform();
    mirar.suavidad = 0.5f;
    // Each frame covers half of what remains to 90: 0 to 45, then 22.5 more, then 11.25 more.
    for (float expected : {45.0f, 67.5f, 78.75f}) {
        world.runtime.frame(0.02f);
        EXPECT_NEAR(mirar.transform().eulerAngles().y, expected, 0.01f);
    }
    // Frame length plays no part: 0.3 s still covers half of the remaining 11.25, giving 78.75 +
    // 5.625 = 84.375.
    world.runtime.frame(0.3f);
    EXPECT_NEAR(mirar.transform().eulerAngles().y, 84.375f, 0.01f) << "a long frame turns no further";
}
