// The house's touch-only buttons: out of sight and out of the pointer's way on a desktop, as the
// scene has them on a touch screen; the use button, which carries the action controller, runs in
// both.
#include "Scripts/Controlador.h"
#include "tests/support/SceneWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(BotonesTactiles, TheHousesTouchButtonsShowOnlyOnATouchScreen) {
    for (bool touchScreen : {false, true}) {
        scenestest::Game game("touch-buttons");
        game.runtime.system<InputSystem>().setBackend(
            std::make_unique<ScriptedInput>(Replay{touchScreen, {}}));
        ASSERT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        for (int i = 0; i < 7 * 60; ++i) // past the opening blink, which holds the buttons back
            game.runtime.frame(1.0f / 60.0f);
        GameObject* group = game.at("Canvas/BotonesTactiles");
        ASSERT_NE(group, nullptr);
        CanvasGroup::State state = CanvasGroup::stateOf(*game.at("Canvas/BotonesTactiles/Mano"));
        EXPECT_EQ(state.alpha, touchScreen ? 1.0f : 0.0f) << touchScreen;
        EXPECT_EQ(state.blocksRaycasts, touchScreen);
        EXPECT_EQ(state.interactable, touchScreen);
        ASSERT_TRUE(Controlador::controlador);
        EXPECT_TRUE(Controlador::controlador->isActiveAndEnabled()) << touchScreen;
    }
}
