// The demo replay through the real house: the player walks, turns and jumps with keys, and
// crouches and stands again with the action controller's "c".
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "tests/support/GameRun.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

// Plays a recorded input script through the real house for 660 fixed frames of 1/60 s, 11 s of
// game time. Each step is over before the last frame, so the loop gathers what it saw in flags
// that stay set and in a peak height, and the checks compare these with the pose taken before the
// first frame.
TEST(DemoReplay, ThePlayerWalksTurnsAndJumpsInTheHouse) {
    testsupport::GameRun game("e2e");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    ASSERT_TRUE(game.play("demo"));

    GameObject* player = runtime.findGameObjectsWithTag("Jugador").at(0);
    auto* controller = player->getComponent<FP_Controller>();
    ASSERT_NE(controller, nullptr);
    const Vector3 start = player->transform().position();
    const float startYaw = player->transform().eulerAngles().y;
    bool walked = false, turned = false;
    float highest = start.y;
    for (int frame = 0; frame < 660; ++frame) {
        runtime.frame(1.0f / 60.0f);
        walked = walked || controller->enMovimiento;
        highest = std::max(highest, player->transform().position().y);
        // The shortest way round is measured, so passing 360 does no harm: from 350 to 15 degrees
        // counts as 25.
        turned = turned || std::abs(math::deltaAngle(startYaw, player->transform().eulerAngles().y)) > 20.0f;
    }
    const Vector3 end = player->transform().position();
    EXPECT_TRUE(walked);
    EXPECT_TRUE(turned);
    EXPECT_GT(highest, start.y + 0.5f) << "the jump";
    EXPECT_GT(glm::distance(Vector3(start.x, 0, start.z), Vector3(end.x, 0, end.z)), 1.0f);
    EXPECT_NEAR(end.y, start.y, 0.1f) << "still standing on the floor of the locked room";
}
