/*
 * Exercises the game's lasting state object: settings kept in PlayerPrefs and announced through
 * events, a pause that is counted, and what survives a change of scene. Each test opens its own
 * GameWorld, loads the scene ConEstado through cargarEstado and works on the instance that
 * EstadoJuego::estadoJuego refers to. Settings go from a setter to the store and then to the
 * listeners, while a pause shows in the engine's static time scale. cargarEstado also registers
 * the listener type, so it has to run before a scene that uses that type is loaded.
 */
#include "tests/support/GameWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"

#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using coretest::GameWorld;

namespace {

// A listener that a scene brings with it and that subscribes as it is enabled.
class OyenteDeTransparencia : public engine::Behaviour {
public:
    // Static because the scene creates the listener and the test holds no pointer to it. It keeps
    // its value between scenes, so a test sets it to 0 before counting.
    static inline int calls = 0;
    void onEnable() override {
        // This goes through the static reference, so the state object must already exist when a
        // scene with this listener is enabled.
        EstadoJuego::estadoJuego->OnSettingsChange_GUIAlpha.add(this, &OyenteDeTransparencia::Asignar);
    }
    void Asignar(float) { ++calls; }
};

EstadoJuego& cargarEstado(GameWorld& world) {
    engine::TypeRegistry::add<OyenteDeTransparencia>("OyenteDeTransparencia");
    EXPECT_TRUE(world.runtime.loadSceneNow("ConEstado"));
    EXPECT_TRUE(EstadoJuego::estadoJuego);
    return *EstadoJuego::estadoJuego;
}

} // namespace

TEST(EstadoJuego, SettingsReadTheirDefaultsAndOnlyOneIsTrue) {
    GameWorld world("estado-defaults");
    EstadoJuego& estado = cargarEstado(world);
    EXPECT_FLOAT_EQ(estado.Settings_Sensitivity(), 2.0f);
    EXPECT_FLOAT_EQ(estado.Settings_GUIAlpha(), 0.35f);
    EXPECT_TRUE(estado.Settings_FloatingJoystick());
    EXPECT_FALSE(estado.Settings_ShowClues());
    EXPECT_TRUE(estado.Settings_HighlightsObjects());
    EXPECT_TRUE(estado.Settings_VHSeffect());
    EXPECT_FALSE(estado.Settings_BloodEnabled());
    // Reading the default of 2.0 above has not stored it: the key exists only after a write.
    EXPECT_FALSE(estado.Settings_Sensitivity_Exists());

    struct Case {
        int stored;
        bool reads;
    };
    // Any stored value other than 1 reads as false. VHSeffect is true by default, yet a stored 2
    // gives false and does not fall back to that default.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        engine::PlayerPrefs::setInt("VHSeffect", c.stored);
        engine::PlayerPrefs::setInt("show_clues", c.stored);
        EXPECT_EQ(estado.Settings_VHSeffect(), c.reads) << c.stored;
        EXPECT_EQ(estado.Settings_ShowClues(), c.reads) << c.stored;
    }
}

TEST(EstadoJuego, AWriteStoresUnderItsKeyBeforeRaisingEvenWhenUnchanged) {
    GameWorld world("estado-write");
    EstadoJuego& estado = cargarEstado(world);
    std::vector<float> seen;
    // Adds the stored value to the one passed in. If the event were raised before the store, the
    // first write would give 0.35 + 0.5 = 0.85 and not 1.0.
    estado.OnSettingsChange_GUIAlpha.add(
        [&](float value) { seen.push_back(estado.Settings_GUIAlpha() + value); });
    estado.Settings_GUIAlpha(0.5f);
    estado.Settings_GUIAlpha(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f})) << "the listener reads the stored value";

    estado.Settings_Sensitivity(3.5f);
    estado.Settings_FloatingJoystick(false);
    estado.Settings_HighlightsObjects(false);
    estado.Settings_BloodEnabled(true);
    EXPECT_TRUE(estado.Settings_Sensitivity_Exists());
    // The pending writes have to reach the disk before the file is opened again. The second store
    // reads that file, so it does not depend on values held in memory.
    world.runtime.files().flush();
    engine::PlayerPrefsStore reread(world.folder / "prefs.json", world.runtime.files());
    EXPECT_FLOAT_EQ(reread.getFloat("Sensitivity"), 3.5f);
    EXPECT_FLOAT_EQ(reread.getFloat("gui_alpha"), 0.5f);
    // The fallback of -1 tells a stored false (0) from a key that was never written.
    EXPECT_EQ(reread.getInt("FloatingJoystick", -1), 0);
    EXPECT_EQ(reread.getInt("HighlightsObjects", -1), 0);
    EXPECT_EQ(reread.getInt("BloodEnabled", -1), 1);
}

TEST(EstadoJuego, PauseCountsAndOnlyTheOuterPairTouchesTime) {
    struct Case {
        const char* steps; // P pause, U unpause
        std::vector<float> timeScales;
        std::vector<bool> events;
        int counter;
    };
    // In PPUU the first P sets the scale to 0 and raises true, the second P and the first U only
    // move the counter (2, then 1), and the last U brings it to 0, restores the scale and raises
    // false.
    const Case cases[] = {
        {"PPUU", {0, 0, 0, 1}, {true, false}, 0},
        {"PPU", {0, 0, 0}, {true}, 1},
        {"PUPU", {0, 1, 0, 1}, {true, false, true, false}, 0},
        // An unmatched unpause is ignored: the counter stays at 0 and the next pause pauses.
        {"UP", {1, 0}, {true}, 1},
        {"PUUPU", {0, 1, 1, 0, 1}, {true, false, true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        GameWorld world("estado-pause");
        EstadoJuego& estado = cargarEstado(world);
        std::vector<bool> events;
        estado.OnPauseStateChange.add([&](bool paused) { events.push_back(paused); });
        std::vector<float> timeScales;
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'P')
                estado.Pause();
            else
                estado.TryUnPause();
            timeScales.push_back(engine::Time::timeScale());
        }
        EXPECT_EQ(timeScales, c.timeScales);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(estado.m_PauseSubscribers, c.counter);
        EXPECT_EQ(estado.Paused(), c.counter > 0);
    }
}

TEST(EstadoJuego, ASceneUnloadClearsSixSettingsEventsAndNothingElse) {
    GameWorld world("estado-unload");
    EstadoJuego& estado = cargarEstado(world);
    std::vector<std::string> heard;
    auto listen = [&](auto& event, std::string name) {
        // The generic parameter pack lets one listener fit events with different arguments. The
        // name is captured by value because the parameter is gone once listen returns.
        event.add([&heard, name](auto...) { heard.push_back(name); });
    };
    listen(estado.OnSettingsChange_Sensitivity, "Sensitivity");
    listen(estado.OnSettingsChange_GUIAlpha, "GUIAlpha");
    listen(estado.OnSettingsChange_ShowClues, "ShowClues");
    listen(estado.OnSettingsChange_FloatingJoystick, "FloatingJoystick");
    listen(estado.OnSettingsChange_BloodEnabled, "BloodEnabled");
    listen(estado.OnSettingsChange_HighlightsObjects, "HighlightsObjects");
    listen(estado.OnSettingsChange_VHSeffect, "VHSeffect");
    listen(estado.OnPauseStateChange, "Pause");
    listen(estado.JugadorIntentoAbrirPuertaBloqueada, "PuertaBloqueada");

    OyenteDeTransparencia::calls = 0;
    ASSERT_TRUE(world.runtime.loadSceneNow("ConOyente"));
    EXPECT_EQ(EstadoJuego::estadoJuego.get(), &estado) << "the state outlives the scene";
    estado.Settings_Sensitivity(1);
    estado.Settings_GUIAlpha(1);
    estado.Settings_ShowClues(true);
    estado.Settings_FloatingJoystick(true);
    estado.Settings_BloodEnabled(true);
    estado.Settings_HighlightsObjects(true);
    estado.Settings_VHSeffect(true);
    estado.Pause();
    estado.JugadorIntentoAbrirPuertaBloqueada.raise();
    // Of the seven settings events only VHSeffect still reaches its listener. The pause and
    // locked-door events are not tied to a scene and also keep theirs.
    EXPECT_EQ(heard, (std::vector<std::string>{"VHSeffect", "Pause", "PuertaBloqueada"}));
    EXPECT_EQ(OyenteDeTransparencia::calls, 1) << "the new scene's listener subscribed after the clearing";
}

TEST(EstadoJuego, ALaterCopyIsDestroyedAndTheFirstKeepsItsOptions) {
    GameWorld world("estado-copy");
    EstadoJuego& estado = cargarEstado(world);
    EXPECT_EQ(estado.dificultad, EstadoJuego::Dificultad::Dificil);
    EXPECT_FALSE(estado.codigoEnEscena.has_value());
    // These options differ from those the state starts with, so a later copy that took over or
    // reset the first one would show in the checks below.
    estado.EstablecerOpciones(EstadoJuego::Dificultad::Fantasma, true, false, true, "");
    estado.escenaCargadaDesdeElMenu = true;

    ASSERT_TRUE(world.runtime.loadSceneNow("OtraConEstado"));
    // Right after the load both objects exist; the copy is gone only once a frame has run.
    EXPECT_EQ(world.countNamed("EstadoJuego"), 2);
    world.frames(1);
    EXPECT_EQ(world.countNamed("EstadoJuego"), 1);
    ASSERT_EQ(EstadoJuego::estadoJuego.get(), &estado);
    EXPECT_EQ(estado.dificultad, EstadoJuego::Dificultad::Fantasma);
    EXPECT_TRUE(estado.bloqueosAdicionales);
    EXPECT_FALSE(estado.pisosCrujen);
    EXPECT_TRUE(estado.modoFantasma);
    EXPECT_EQ(estado.codigoEnEscena, "");
    EXPECT_TRUE(estado.escenaCargadaDesdeElMenu);

    // The destroyed copy's unload subscription went with it.
    std::vector<bool> vhs;
    // VHSeffect is used because a scene unload does not clear it, so this listener still hears the
    // write made after Vacia has loaded.
    estado.OnSettingsChange_VHSeffect.add([&](bool v) { vhs.push_back(v); });
    ASSERT_TRUE(world.runtime.loadSceneNow("Vacia"));
    estado.Settings_VHSeffect(false);
    EXPECT_EQ(vhs, std::vector<bool>{false});
}
