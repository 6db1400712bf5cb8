// The route player's clicks wait for the menu: a panel over the whole screen holds them back
// until it goes, whenever that is, and the click then reaches the control under it.
#include "RoutePlayer.h"

#include "Scripts/EstadoMenu.h"
#include "tests/support/GameRun.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// A panel that takes every pointer until its time is up.
struct Cubierta : engine::Behaviour {
    float hasta = 0.0f;
    void update() override {
        if (engine::Time::time() >= hasta) gameObject().setActive(false);
    }
};

} // namespace

TEST(RoutePlayer, AClickWaitsTillThePanelOverTheMenuHasGone) {
    for (float hasta : {0.5f, 2.0f}) {
        testsupport::GameRun game("e2e-clic"); // its folder goes after the runtime's last write
        engine::Runtime& runtime = game.runtime;
        auto input = std::make_unique<engine::ScriptedInput>();
        route::RoutePlayer player(runtime, *input);
        runtime.system<engine::InputSystem>().setBackend(std::move(input));
        ASSERT_TRUE(runtime.loadSceneNow("EscenaMenu"));

        engine::GameObject& panel = runtime.createObject("Cubierta");
        auto& rect = panel.addComponent<engine::RectTransform>();
        panel.transform().setParent(&runtime.find("Canvas")->transform(), false);
        rect.setAnchorMin({0.0f, 0.0f});
        rect.setAnchorMax({1.0f, 1.0f});
        rect.setSizeDelta({0.0f, 0.0f});
        panel.addComponent<engine::Image>();
        panel.addComponent<Cubierta>().hasta = hasta;

        player.click(*runtime.find("BotonJugarInicial"));
        ASSERT_FALSE(player.events().empty());
        EXPECT_GE(player.events().front()["time"].get<double>(), hasta) << "held back till the panel went";
        player.runFor(0.5);
        EXPECT_TRUE(EstadoMenu::CarpetaAbierta) << "the play button took the click, " << hasta;
    }
}
