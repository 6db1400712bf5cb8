/*
 * Drives the interface alpha setting through the game state and checks who hears it: a listener
 * with a canvas group copies the value, one without logs an error.
 */
#include "tests/support/EffectsWorld.h"

#include "Scripts/UI/ReactToTransparencyChanges.h"

#include "engine/ui/CanvasGroup.h"

using namespace engine;

TEST(ReactToTransparencyChanges, TheGroupTakesEachValueAndAGroupWithoutOneSaysSo) {
    efectos::World world;
    EstadoJuego& estado = world.estado();
    GameObject& hud = world.runtime.createObject("Joystick");
    auto& grupo = hud.addComponent<CanvasGroup>();
    hud.addComponent<ReactToTransparencyChanges>();
    GameObject& suelto = world.runtime.createObject("SinGrupo");
    suelto.addComponent<ReactToTransparencyChanges>();

    LogCapture log;
    for (float alpha : {0.3f, 1.0f, 0.0f}) {
        estado.Settings_GUIAlpha(alpha);
        EXPECT_FLOAT_EQ(grupo.alpha, alpha);
    }
    EXPECT_EQ(log.errors("NULL !: SinGrupo"), 3) << "once per change";

    world.runtime.destroy(hud);
    // The frame lets the destruction finish; the one subscription left is SinGrupo's, since hud's
    // went with its object.
    world.frames(1);
    estado.Settings_GUIAlpha(0.5f);
    EXPECT_EQ(estado.OnSettingsChange_GUIAlpha.count(), 1) << "only the group still alive";
}
