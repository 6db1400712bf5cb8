// The settings replay through the real house: the mouse, let go by Escape, opens the settings
// from the HUD, drags the sensitivity up and leaves for the menu; the trace shows the pause.
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "GameTrace.h"
#include "Scripts/UI_Canvas.h"
#include "tests/support/GameRun.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SettingsReplay, OpensTheSettingsRaisesTheSensitivityAndGoesBackToTheMenu) {
    testsupport::GameRun game("e2e-ajustes");
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(runtime.loadSceneNow("EscenaJuego"));
    ASSERT_TRUE(game.play("ajustes"));

    // The opening hides the HUD for its first 7 s; the replay presses after it.
    bool paused = false;
    float sensitivity = 0.0f;
    for (int frame = 0; frame < 900 && runtime.activeScene().name == "EscenaJuego"; ++frame) {
        runtime.frame(1.0f / 60.0f);
        if (UI_Canvas::ui_canvas && UI_Canvas::ui_canvas->cartel_configuracion->activeSelf())
            paused = paused ||
                     game::traceState(runtime)["pausa"] == nlohmann::json{{"contador", 1}, {"escala", 0.0}};
        if (FP_CameraLook* look = runtime.findObjectOfType<FP_CameraLook>())
            sensitivity = look->LookSensitivity;
    }
    EXPECT_TRUE(paused) << "the trace shows the pause while the panel is open";
    EXPECT_GT(sensitivity, 5.0f) << "dragged right from the stored 2";
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("Sensitivity"), sensitivity);
    for (int frame = 0; frame < 30; ++frame)
        runtime.frame(1.0f / 60.0f);
    EXPECT_EQ(runtime.activeScene().name, "EscenaMenu");
    EXPECT_EQ(game::traceState(runtime)["pausa"], (nlohmann::json{{"contador", 0}, {"escala", 1.0}}));
}
