// The help panel in the real house, on the simulated SDK: once the shotgun is taken and fired,
// the panel's open button, its reload button and a rewarded ad load it again.
#include "tests/support/MenuWorld.h"

#include "GameTrace.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/UI/TruquesPanel.h"
#include "sdk/ads/AdsService.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

TEST(TruquesPanelCasa, TheReloadButtonTradesARewardedAdForAShellInTheShotgun) {
    MenuWorld world("truques-recarga", {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"});
    sdk::ads::SimulatedAds& ads = world.runtime.system<sdk::ads::AdsService>().simulate({});
    game::install(world.runtime);
    ASSERT_TRUE(world.runtime.loadSceneNow("EscenaJuego"));
    auto runFor = [&](double seconds) {
        for (double end = world.runtime.clock().time + seconds; world.runtime.clock().time < end - 1e-6;)
            world.frame();
    };
    runFor(3.0);
    Escopeta& escopeta = *world.runtime.findObjectOfType<Escopeta>();
    world.runtime.findObjectOfType<Cuadro>()->romper();
    escopeta.accion_general();
    escopeta.cargada = false; // its one shell spent
    TruquesPanel& panel = *world.runtime.findObjectOfType<TruquesPanel>();
    auto press = [](engine::Component& control) { control.getComponent<engine::Button>()->onClick.invoke(); };
    ASSERT_TRUE(panel.botonTruques && panel.botonRecargarEscopeta && panel.mensajeEscopetaRecargada);

    press(*panel.botonTruques);
    world.frame();
    EXPECT_EQ(game::traceState(world.runtime)["truques"]["abierto"], true);
    ASSERT_TRUE(panel.botonRecargarEscopeta->gameObject().activeInHierarchy())
        << "the ad-paid reload is offered";
    press(*panel.botonRecargarEscopeta);
    EXPECT_EQ(ads.calls("rewarded.show").size(), 1u);
    EXPECT_FALSE(escopeta.cargada) << "not before the ad rewards";
    runFor(ads.settings().show.closesAfter + 1.0);
    EXPECT_TRUE(escopeta.cargada);
    EXPECT_EQ(game::traceState(world.runtime)["cartera"]["municion"], 1);
    EXPECT_FALSE(panel.abierto);
    EXPECT_TRUE(panel.mensajeEscopetaRecargada->activeInHierarchy());
    runFor(TruquesPanel::DURACION_MENSAJE);
    EXPECT_FALSE(panel.mensajeEscopetaRecargada->activeInHierarchy());
    EXPECT_EQ(world.errors(), 0) << world.log();
}
