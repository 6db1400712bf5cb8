// The menu in the real menu scene: the match options and the scene that play loads, the
// double press, the clicks of each control, the panels and Escape.
#include "tests/support/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/EstadoMenu.h"
#include "Scripts/Sonidos.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

using menutest::LoadRequest;
using menutest::MenuWorld;

namespace {

// The menu alone: the scenes it loads are missing, so the spy sees the requests.
struct Menu : MenuWorld {
    // The scene is opened first because EstadoMenu::Instance and Sonidos::sonidos are read from
    // the world it leaves running. A failed open is recorded with EXPECT_TRUE, since a fatal
    // GoogleTest assertion can't be used in a constructor.
    explicit Menu(const std::string& name) : MenuWorld(name, {"EscenaMenu"}) {
        EXPECT_TRUE(open("EscenaMenu"));
        menu = EstadoMenu::Instance.get();
        // Each clip is 4410 samples at 44100 Hz, or 0.1 s. They are two separate objects so that a
        // test can tell from the source's clip which of the two was played.
        Sonidos::sonidos->seleccionar = engine::AudioClip::create(4410, 1, 44100);
        Sonidos::sonidos->seleccionar_2 = engine::AudioClip::create(4410, 1, 44100);
    }
    // Dereferences the lookup directly, so the name must belong to an object of the opened scene.
    engine::GameObject& object(const std::string& name) { return *find(name); }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // Opens the folder with the first play button, as the player does.
    void openFolder() {
        // The folder does not open on the press itself but after the button's nudge, so the 0.3 s
        // wait has to pass before a control inside the folder can be tapped.
        tap("BotonJugarInicial");
        runUntil(elapsed() + 0.3);
    }
    EstadoMenu* menu = nullptr;
};

// An object without an Animator gives false, so the calling expectation fails instead of the test
// crashing on a null pointer.
bool playing(engine::GameObject& object, const std::string& state) {
    auto* animator = object.getComponent<engine::Animator>();
    return animator && animator->getCurrentAnimatorStateInfo(0).isName(state);
}

} // namespace

// Every row gets a world of its own, so the stored options and the recorded requests of one match
// can't leak into the next. The rows tie the scene to saltarIntro, the silent floors to difficulty
// 3 and the ghost mode to difficulty 4.
TEST(EstadoMenu, PlayStoresTheMatchOptionsAndLoadsItsSceneOneSecondLater) {
    // The first three fields are set on the menu's controls; the last three are what the press
    // must store and request, given them. With {3, false, false}, for example, pisosCrujen must be
    // false and the scene EscenaPatio.
    struct Case {
        int dificultad;
        bool bloqueos;
        bool saltarIntro;
        bool pisosCrujen;
        bool modoFantasma;
        const char* escena;
    } cases[] = {
        {0, false, false, true, false, "EscenaPatio"}, {1, true, true, true, false, "EscenaJuego"},
        {2, false, true, true, false, "EscenaJuego"},  {3, false, false, false, false, "EscenaPatio"},
        {4, true, false, true, true, "EscenaPatio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dificultad);
        Menu world("jugar");
        ASSERT_EQ(world.errors(), 0) << world.log();
        world.openFolder();
        ASSERT_TRUE(world.shown("Carpeta"));
        world.menu->dificultadCheck->setValue(c.dificultad);
        world.menu->bloqueosAdicionalesCheck->setIsOn(c.bloqueos);
        world.menu->skipIntro->setIsOn(c.saltarIntro);
        world.tap("BotonJugarCarpeta");
        // The clock is read after the tap and one frame is taken off, which gives the time of the
        // press itself. The one-second delay below is measured from here.
        const double pressed = world.elapsed() - menutest::kFrame;

        EstadoJuego& estado = *EstadoJuego::estadoJuego;
        EXPECT_TRUE(estado.escenaCargadaDesdeElMenu);
        // The stored difficulty is an enum whose values must match the dropdown's indices, hence
        // the cast.
        EXPECT_EQ(int(estado.dificultad), c.dificultad);
        EXPECT_EQ(estado.bloqueosAdicionales, c.bloqueos);
        EXPECT_EQ(estado.pisosCrujen, c.pisosCrujen);
        EXPECT_EQ(estado.modoFantasma, c.modoFantasma);
        EXPECT_EQ(estado.codigoEnEscena, std::optional<std::string>(""));
        EXPECT_TRUE(world.shown("PantallaDeCarga"));
        EXPECT_TRUE(playing(world.object("PantallaDeCarga"), "Cargar"));

        // Half a second more than the delay, so the request must have come by now. The size check
        // is fatal because the lines after it index the first request.
        world.runUntil(world.elapsed() + 1.5);
        ASSERT_EQ(world.requests.size(), 1u);
        EXPECT_EQ(world.requests[0].scene, c.escena);
        EXPECT_NEAR(world.requests[0].time - pressed, 1.0, 2 * menutest::kFrame);
    }
}

// The difficulty is changed between the two presses as a probe: if the second press wrote the
// options again, index 0 would replace the 3 stored by the first.
TEST(EstadoMenu, ASecondPlayPressBeforeTheLoadStartsNothingMore) {
    Menu world("doble");
    world.openFolder();
    world.menu->dificultadCheck->setValue(3);
    world.tap("BotonJugarCarpeta");
    world.menu->dificultadCheck->setValue(0);
    // The second press falls about 0.4 s into the one-second delay, while the first load is still
    // pending.
    world.runUntil(world.elapsed() + 0.4);
    world.tap("BotonJugarCarpeta");
    EXPECT_EQ(EstadoJuego::estadoJuego->dificultad, EstadoJuego::Dificultad::Facil) << "one options write";
    EXPECT_EQ(world.menu->isInvoking("CargarEscenaPatio"), true);
    // Long enough for both timers if the second press had started one: the first is due about 0.6
    // s from here and the second about 1 s from here, so a double load would show as two requests.
    world.runUntil(world.elapsed() + 2.0);
    ASSERT_EQ(world.requests.size(), 1u) << "one timer, one load";
    EXPECT_EQ(world.requests[0].scene, "EscenaPatio");
}

// The controls are called directly from a table, then the clip choice is tried with several
// numbers, and last the two play buttons are pressed through the screen, which also covers their
// wiring in the scene.
TEST(EstadoMenu, EachControlPlaysItsClickAtItsVolume) {
    Menu world("clics");
    using Op = void (EstadoMenu::*)();
    struct Case {
        const char* name;
        Op op;
        int clip; // 1: seleccionar, 2: seleccionar_2
        float volume;
    } cases[] = {
        {"DesactivarCarpeta", &EstadoMenu::DesactivarCarpeta, 2, 0.5f},
        {"DesactivarOpciones", &EstadoMenu::DesactivarOpciones, 2, 0.5f},
        {"ActivarCodigoCartel", &EstadoMenu::ActivarCodigoCartel, 1, 0.5f},
        {"DesactivarCodigoCartel", &EstadoMenu::DesactivarCodigoCartel, 2, 0.5f},
        {"selector_de_dificultad_desplegado", &EstadoMenu::selector_de_dificultad_desplegado, 1, 0.25f},
        {"selector_de_dificultad_seleccionado", &EstadoMenu::selector_de_dificultad_seleccionado, 2, 0.2f},
        {"reproducir_sonido_seleccionar_exit", &EstadoMenu::reproducir_sonido_seleccionar_exit, 1, 0.5f},
        {"reproducir_sonido_seleccionar_select", &EstadoMenu::reproducir_sonido_seleccionar_select, 2, 0.5f},
    };
    // One source on the menu's object plays all of these clicks, so each click overwrites the clip
    // and volume of the one before.
    auto& source = *world.object("EstadoMenu").getComponent<engine::AudioSource>();
    auto clip = [](int n) {
        return n == 1 ? Sonidos::sonidos->seleccionar : Sonidos::sonidos->seleccionar_2;
    };
    // The cue count has to rise by exactly one. Clip and volume alone would not do, since they
    // keep their values from the previous click and would look right even if nothing had played.
    auto expectClick = [&](const char* name, unsigned before, int n, float volume) {
        EXPECT_EQ(source.cue(), before + 1) << name;
        EXPECT_EQ(source.clip, clip(n)) << name;
        EXPECT_FLOAT_EQ(source.volume, volume) << name;
    };
    for (const Case& c : cases) {
        // Read anew before each call, because the expected count is relative to it.
        unsigned before = source.cue();
        (world.menu->*c.op)();
        expectClick(c.name, before, c.clip, c.volume);
    }
    // Number 1 selects seleccionar; the others tried, including 0, 7 and the negative -1, fall
    // back to seleccionar_2 rather than staying silent.
    for (int sonido : {0, 1, 2, 7, -1}) {
        unsigned before = source.cue();
        world.menu->reproducir_sonido_seleccionar(sonido, 0.3f);
        expectClick("reproducir_sonido_seleccionar", before, sonido == 1 ? 1 : 2, 0.3f);
    }
    // The two play buttons, pressed through the screen.
    unsigned before = source.cue();
    world.tap("BotonJugarInicial");
    expectClick("BotonJugarInicial", before, 1, 0.5f);
    // Lets the folder open, since the second play button is inside it.
    world.runUntil(world.elapsed() + 0.3);
    before = source.cue();
    world.tap("BotonJugarCarpeta");
    expectClick("BotonJugarCarpeta", before, 2, 0.5f);
}

// The test runs as one continuous session: the folder left open by the first part is one of the
// panels that Escape closes later.
TEST(EstadoMenu, TheFolderOpensAfterTheNudgeAndEscapeClosesEveryPanel) {
    Menu world("carpeta");
    // boton refers to the live transform, while home is a copy of its resting position taken
    // before the first press.
    auto& boton = engine::RectTransform::ensure(world.object("BotonJugarInicial"));
    const engine::Vector2 home = boton.anchoredPosition();
    world.tap("BotonJugarInicial");
    // The offset is applied at once, while the folder waits until the button has returned.
    EXPECT_EQ(boton.anchoredPosition(), home + engine::Vector2(10, 5)) << "nudged";
    EXPECT_FALSE(world.shown("Carpeta"));
    world.runUntil(world.elapsed() + 0.25);
    EXPECT_EQ(boton.anchoredPosition(), home);
    EXPECT_TRUE(world.shown("Carpeta"));
    EXPECT_TRUE(EstadoMenu::CarpetaAbierta);

    // A second press within the nudge brings the button home all the same.
    world.tap("BotonJugarInicial");
    // This press arrives while the button is already displaced. If it took the current position as
    // the one to return to, the button would end at home + (10, 5) instead of home.
    world.tap("BotonJugarInicial");
    world.runUntil(world.elapsed() + 0.25);
    EXPECT_EQ(boton.anchoredPosition(), home);

    // Carpeta is still open from the presses above, so with these three the first Escape meets all
    // four panels open.
    world.menu->Opciones();
    world.menu->ActivarCodigoCartel();
    world.object("OpcionesDePrivacidad").setActive(true);
    auto& source = *world.object("EstadoMenu").getComponent<engine::AudioSource>();
    // The second pass presses Escape with everything closed already: it must reopen nothing, and
    // still plays its click.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "panels open" : "nothing open");
        unsigned before = source.cue();
        world.press("escape");
        for (const char* panel : {"Carpeta", "Opciones", "OpcionesDePrivacidad", "CodigoCartel"})
            EXPECT_FALSE(world.shown(panel)) << panel;
        // The flag is kept apart from the panel's active state, so each way of closing the folder
        // has to clear it too.
        EXPECT_FALSE(EstadoMenu::CarpetaAbierta);
        EXPECT_EQ(source.cue(), before + 1);
        EXPECT_EQ(source.clip, Sonidos::sonidos->seleccionar_2);
    }
    // The folder's close control.
    world.openFolder();
    // Closing by the control must leave the same state as Escape: panel hidden and flag cleared.
    world.tap("BotonCerrarCarpeta");
    EXPECT_FALSE(world.shown("Carpeta"));
    EXPECT_FALSE(EstadoMenu::CarpetaAbierta);
}

TEST(EstadoMenu, LockCountFollowsTheTableAndIsMinusOneOutsideIt) {
    Menu world("bloqueos");
    engine::Dropdown& lista = *world.menu->dificultadCheck;
    // The list is stretched to seven options so that indices 5 and 6, beyond the five entries of
    // the table, can be selected.
    lista.options.resize(7);
    // Indexed by difficulty: index 2 gives 4 locks, index 3 gives 3, index 4 goes back up to 5,
    // and 5 and 6 give -1.
    const int expected[] = {5, 5, 4, 3, 5, -1, -1};
    for (int indice = 0; indice < 7; ++indice) {
        lista.setValue(indice);
        // Two methods report the same count and are checked side by side so that they can't drift
        // apart.
        EXPECT_EQ(world.menu->CalcularBloqueos(), expected[indice]) << indice;
        EXPECT_EQ(world.menu->BloqueosPorDificultad(), expected[indice]) << indice;
    }
}

// Nothing is pressed or called here: opening the scene in the constructor must be enough to
// produce these settings.
TEST(EstadoMenu, TheFirstFrameAsksForSpeedAndAWakeScreenAndHidesTheAdsMarks) {
    Menu world("arranque");
    EXPECT_EQ(engine::Application::targetFrameRate(), 200);
    EXPECT_EQ(engine::Application::sleepTimeout(), -1);
    EXPECT_FALSE(world.shown("AnunciosActivados")) << "no ads in the game";
    EXPECT_FALSE(world.shown("ExtrasBotonMenu"));
}

// Each screen shape gets a fresh menu, and the folder is opened so that its elements are measured
// along with the rest.
TEST(EstadoMenu, OnAPortraitOrLandscapeScreenEveryShownElementIsInsideIt) {
    for (engine::Vector2 screen : {engine::Vector2(720, 1280), engine::Vector2(1280, 720)}) {
        Menu menu("pantalla");
        // The resolution is changed after the scene is open, so the layout has to adapt to it
        // during the frames that openFolder runs.
        engine::Screen::setResolution(int(screen.x), int(screen.y), 320.0f);
        menu.openFolder();
        std::vector<std::string> outside;
        for (engine::Graphic* graphic : menu.runtime.findObjectsOfType<engine::Graphic>()) {
            // Inactive and fully transparent graphics can't be seen, so their place does not
            // matter.
            if (!graphic->isActiveAndEnabled() || graphic->color.a == 0.0f) continue;
            std::array<engine::Vector3, 4> c = graphic->rectTransform()->worldCorners();
            // Corner 0 is taken as the lower left and corner 2 as the upper right, so these two
            // bound the rectangle. Half a pixel of slack absorbs rounding.
            if (c[0].x < -0.5f || c[0].y < -0.5f || c[2].x > screen.x + 0.5f || c[2].y > screen.y + 0.5f)
                outside.push_back(graphic->gameObject().name());
        }
        // Comparing names rather than a count makes a failure list the elements that stick out.
        EXPECT_EQ(outside, std::vector<std::string>{}) << screen.x << " x " << screen.y;
    }
}
