/*
 * Checks how the HUD canvas switches its controls and how the shared pointers to the canvas and
 * the sounds follow the scenes. Both tests load "ConRegistros", whose objects fill those pointers.
 * The first compares the state of the canvas's children by name after each call, so a child
 * switched by mistake fails too. The second moves to an empty scene and back, then adds another
 * canvas, which must take the pointer over.
 */
#include "tests/support/GameWorld.h"

#include "Scripts/Sonidos.h"
#include "Scripts/UI_Canvas.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

namespace {

// Looks at direct children only and at each one's own switch, not at whether its parents are
// active. Children sharing a name would fall into one entry.
std::map<std::string, bool> hudShown(const GameWorld& world) {
    std::map<std::string, bool> shown;
    for (engine::Transform* child : world.runtime.find("Canvas")->transform().children()) {
        shown[child->gameObject().name()] = child->gameObject().activeSelf();
    }
    return shown;
}

const std::vector<std::string> kMovementControls = {"joystick",   "agacharse",     "mano",
                                                    "dejar_caer", "configuracion", "recompensas"};

} // namespace

TEST(UI_Canvas, MovementControlsSwitchAloneAndDesactivarAlsoHidesTheMask) {
    engine::LogCapture log;
    GameWorld world("registros-hud");
    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    EXPECT_EQ(log.errors(), 0);
    UI_Canvas& canvas = *UI_Canvas::ui_canvas;
    const std::map<std::string, bool> before = hudShown(world);
    ASSERT_EQ(before.size(), 18u);

    // Starts from the state recorded before any call, so besides the six controls and the mask the
    // other 11 of the 18 children must stay as they were.
    auto expectControls = [&](bool shown, bool mascara) {
        std::map<std::string, bool> expected = before;
        for (const std::string& name : kMovementControls)
            expected[name] = shown;
        expected["mascara"] = mascara;
        EXPECT_EQ(hudShown(world), expected);
    };
    canvas.estado_ui_de_movimiento(false);
    expectControls(false, true);
    canvas.estado_ui_de_movimiento(true);
    expectControls(true, true);
    canvas.estado_ui_de_movimiento(false);
    canvas.desactivar_ui();
    expectControls(false, false);

    // An empty slot is skipped, not a crash.
    canvas.joystick = nullptr;
    canvas.estado_ui_de_movimiento(true);
}

TEST(UI_Canvas, RegistriesBelongToTheirSceneAndTheNewestWins) {
    GameWorld world("registros-escenas");
    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    ASSERT_TRUE(UI_Canvas::ui_canvas);
    ASSERT_TRUE(Sonidos::sonidos);
    // A Ref and not a plain pointer, because it must turn empty when its canvas is destroyed,
    // which the last check depends on.
    engine::Ref<UI_Canvas> first = UI_Canvas::ui_canvas;

    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    EXPECT_FALSE(UI_Canvas::ui_canvas) << "it went with its scene";
    EXPECT_FALSE(Sonidos::sonidos);

    ASSERT_TRUE(world.runtime.loadSceneNow("ConRegistros"));
    ASSERT_TRUE(UI_Canvas::ui_canvas);
    // Compares scene handles to make sure that the pointer leads to the canvas of this second
    // load.
    EXPECT_EQ(UI_Canvas::ui_canvas->gameObject().sceneHandle(), world.runtime.activeScene().handle);
    engine::GameObject& later = world.runtime.createObject("OtroCanvas");
    UI_Canvas& newest = later.addComponent<UI_Canvas>();
    EXPECT_EQ(UI_Canvas::ui_canvas.get(), &newest);
    EXPECT_FALSE(first) << "the first scene's canvas is gone, whatever memory the newest took";
}
