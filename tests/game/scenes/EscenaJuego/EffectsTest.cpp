// The settings' hooks on the picture in the real house: the outlines of its elements and the
// touch buttons' opacity follow their settings from the first frame on.
#include "tests/support/EffectsWorld.h"

#include "Scripts/UI/ReactToTransparencyChanges.h"
#include "VHS Effect/VHS_Effect.h"

#include "engine/fx/Outline.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

TEST(EscenaJuego, TheHousesOutlinesAndTouchButtonsFollowTheirSettings) {
    efectos::World world("casa");
    LogCapture log;
    world.casa(EstadoJuego::Dificultad::Facil);
    EstadoJuego& estado = *EstadoJuego::estadoJuego;

    std::vector<Outline*> bordes = world.runtime.findObjectsOfType<Outline>(true);
    ASSERT_GT(bordes.size(), 10u);
    estado.Settings_HighlightsObjects(false);
    for (Outline* borde : bordes)
        EXPECT_EQ(borde->outlineWidth(), 0.0f) << borde->gameObject().name();
    estado.Settings_HighlightsObjects(true);
    for (Outline* borde : bordes)
        EXPECT_EQ(borde->outlineWidth(), borde->initialOutlineWidth) << borde->gameObject().name();

    std::vector<ReactToTransparencyChanges*> grupos =
        world.runtime.findObjectsOfType<ReactToTransparencyChanges>(true);
    ASSERT_EQ(grupos.size(), 6u) << "the six touch buttons";
    // The mask's button is hidden until a mask is worn; it listens from its creation on.
    world.named("SoltarMascara").setActive(true);
    estado.Settings_GUIAlpha(0.4f);
    for (ReactToTransparencyChanges* grupo : grupos) {
        ASSERT_TRUE(grupo->cg) << grupo->gameObject().name();
        EXPECT_FLOAT_EQ(grupo->cg->alpha, 0.4f) << grupo->gameObject().name();
    }
    EXPECT_EQ(world.named("BotonesTactiles").getComponent<CanvasGroup>()->alpha, 0.0f)
        << "still out of sight out of touch mode";

    VHS_Effect* vhs = world.runtime.findObjectOfType<VHS_Effect>(true);
    ASSERT_TRUE(vhs);
    estado.Settings_VHSeffect(false);
    EXPECT_FALSE(vhs->enabled());
    estado.Settings_VHSeffect(true);
    EXPECT_TRUE(vhs->enabled());
    EXPECT_EQ(log.errors(), 0);
}
