// The HUD's settings pair in the real house: the pause counter and the time scale through
// opening, opening again, resuming and leaving for the menu, also with another pause held.
#include "tests/support/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/UI/BotonConfiguracion.h"
#include "Scripts/UI/BotonMenu.h"
#include "Scripts/UI/BotonResumir.h"
#include "Scripts/UI_Canvas.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

struct House : MenuWorld {
    explicit House(const std::string& name) : MenuWorld(name, {"EscenaJuego", "EscenaMenu"}) {
        EXPECT_TRUE(open("EscenaJuego"));
    }
    EstadoJuego& estado() { return *EstadoJuego::estadoJuego; }
    bool panelShown() {
        return UI_Canvas::ui_canvas && UI_Canvas::ui_canvas->cartel_configuracion->activeSelf();
    }
    // The opening hides the HUD's controls until the player's eyes have opened.
    void untilTheHudShows() {
        while (!find("Configuracion")->activeInHierarchy() && elapsed() < 30.0)
            frame();
    }
    template <class T> T& widget(const std::string& name) { return *find(name)->getComponent<T>(); }
    // One step of a case: C settings, R resume, M menu, V the photo viewer's own pause.
    void step(char c) {
        switch (c) {
        case 'C':
            pointerDown(widget<BotonConfiguracion>("Configuracion"));
            break;
        case 'R':
            pointerDown(widget<BotonResumir>("BotonResumir"));
            break;
        case 'M':
            pointerDown(widget<BotonMenu>("BotonMenu"));
            break;
        case 'V':
            estado().Pause();
            break;
        }
        frame();
    }
};

} // namespace

TEST(BotonConfiguracion, PausePairsWithTheShownPanel) {
    struct Case {
        const char* steps;
        int contador;
        float escala;
        const char* escena;
    } cases[] = {
        {"C", 1, 0, "EscenaJuego"},
        {"CC", 1, 0, "EscenaJuego"}, // opening an open panel adds no pause
        {"CR", 0, 1, "EscenaJuego"},
        {"CCR", 0, 1, "EscenaJuego"},
        {"CRR", 0, 1, "EscenaJuego"}, // a second resume finds nothing to lift
        {"CRCR", 0, 1, "EscenaJuego"},
        {"CM", 0, 1, "EscenaMenu"},
        {"CCM", 0, 1, "EscenaMenu"},
        {"VCR", 1, 0, "EscenaJuego"}, // the viewer's pause outlasts the panel's
        {"CVR", 1, 0, "EscenaJuego"},
        {"VCM", 1, 0, "EscenaMenu"}, // and survives the scene load: its owner lifts it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        House world("hud-pausa");
        for (const char* s = c.steps; *s; ++s)
            world.step(*s);
        EXPECT_EQ(world.estado().m_PauseSubscribers, c.contador);
        EXPECT_EQ(engine::Time::timeScale(), c.escala);
        EXPECT_EQ(world.runtime.activeScene().name, c.escena);
        EXPECT_EQ(world.errors(), 0) << world.log();
    }
}

TEST(BotonConfiguracion, TouchesOpenTheSettingsAndResumeOverTheHouse) {
    House world("hud-toques");
    world.untilTheHudShows();
    world.tap("Configuracion");
    EXPECT_TRUE(world.panelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    double abierto = world.elapsed();
    for (int i = 0; i < 60; ++i)
        world.frame();
    EXPECT_EQ(world.elapsed(), abierto) << "scaled time stands still while the panel is open";
    world.tap("BotonResumir");
    EXPECT_FALSE(world.panelShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(world.estado().m_PauseSubscribers, 0);
}

TEST(BotonMenu, LeavesTheHouseForTheMenuAtTimeScaleOne) {
    House world("hud-menu");
    world.untilTheHudShows();
    world.tap("Configuracion");
    world.tap("BotonMenu");
    EXPECT_EQ(world.runtime.activeScene().name, "EscenaMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    world.runFor(0.5);
    EXPECT_GT(world.elapsed(), 0.4);
}
