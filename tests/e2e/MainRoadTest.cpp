// The main road through the real scenes, pressed on the screen as a player would: the menu
// replay taps play, chooses Facil and plays, the yard leads into the house; the player
// releases the easy quota's locks and opens the final door; the escape and the exit scene
// return to the menu.
#include "tests/game/menu/MenuWorld.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "GameTrace.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/EstadoEscena.h"

#include "engine/core/Random.h"
#include "engine/input/Replay.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

using menutest::MenuWorld;

namespace {

const std::vector<std::string> kScenes = {"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida"};

// Runs until the scene changes to that one, or the time runs out.
bool runInto(MenuWorld& world, const std::string& scene, double seconds) {
    for (double end = world.elapsed() + seconds; world.elapsed() < end; world.frame()) {
        if (world.runtime.activeScene().name == scene) return true;
    }
    return world.runtime.activeScene().name == scene;
}

} // namespace

TEST(MainRoad, TheMenuStartsAMatchOnFacilAndTheYardLeadsIntoTheHouse) {
    engine::Random::seed(18);
    MenuWorld world("camino", kScenes);
    std::optional<engine::Replay> replay = engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/menu-facil.json");
    ASSERT_TRUE(replay);
    world.runtime.system<engine::InputSystem>().setBackend(std::make_unique<engine::ScriptedInput>(*replay));
    ASSERT_TRUE(world.open("EscenaMenu"));
    ASSERT_TRUE(runInto(world, "EscenaPatio", 4.0));
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    EXPECT_EQ(estado.dificultad, EstadoJuego::Dificultad::Facil);
    EXPECT_FALSE(estado.pisosCrujen);
    EXPECT_FALSE(estado.modoFantasma);
    EXPECT_TRUE(estado.escenaCargadaDesdeElMenu);

    ASSERT_TRUE(runInto(world, "EscenaJuego", 13.0));
    EXPECT_EQ(EstadoJuego::estadoJuego.get(), &estado) << "the game state lives on";
    EXPECT_EQ(estado.dificultad, EstadoJuego::Dificultad::Facil);
    EXPECT_EQ(world.runtime.findGameObjectsWithTag("Jugador").size(), 1u);
    EXPECT_EQ(world.errors(), 0) << world.log();
}

TEST(MainRoad, TheExitSceneReturnsToTheMenuAfter12s) {
    MenuWorld world("salida", kScenes);
    ASSERT_TRUE(world.open("EscenaSalida"));
    EXPECT_FALSE(runInto(world, "EscenaMenu", 11.9));
    EXPECT_TRUE(runInto(world, "EscenaMenu", 0.2));
    EXPECT_EQ(world.errors(), 0) << world.log();
}

namespace {

// The route through the house on Facil: the player is placed at each stop and looks at what he
// acts on, and every take and use is the use key, as a player would press it.
class Ruta {
public:
    explicit Ruta(MenuWorld& world) : m_world(world) {}

    // Stands 1.4 m in front of a drawer, opens it and takes the item inside; from there the
    // look reaches down into the lowest drawers.
    void sacarDelCajon(const std::vector<engine::Ref<Objeto>>& pool) {
        Objeto* objeto = mostrado(pool);
        ASSERT_NE(objeto, nullptr);
        Tirador* cajon = cajonDe(*objeto);
        ASSERT_NE(cajon, nullptr) << objeto->gameObject().name() << " is in no drawer";
        engine::Vector3 frente = cajon->transform().position() + cajon->transform().forward() * 1.4f;
        usar(frente, cajon->transform().position() + cajon->transform().forward() * 0.2f); // its front
        m_world.runFor(0.6);
        usar(frente, objeto->transform().position());
        EXPECT_EQ(Cartera::cartera->objeto_en_mano.get(), objeto);
    }
    // Stands at those feet, looks at the object and presses the use key.
    void usar(const engine::Vector3& pies, engine::GameObject& objeto) { usar(pies, objeto.transform().position()); }
    void usar(const engine::Vector3& pies, const engine::Vector3& punto) {
        pararEn(pies);
        mirar(punto);
        m_world.press("e");
        m_world.runFor(0.3);
    }
    void pararEn(const engine::Vector3& pies) {
        auto& cuerpo = *jugador().getComponent<engine::CharacterController>();
        cuerpo.setEnabled(false);
        cuerpo.transform().setPosition(pies + engine::Vector3(0, 1.0f, 0));
        cuerpo.setEnabled(true);
        m_world.runFor(0.6); // lands, and the head's dip after the landing passes
    }
    engine::GameObject& objeto(const std::string& name) {
        engine::GameObject* found = m_world.runtime.find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

private:
    engine::GameObject& jugador() { return *m_world.runtime.findGameObjectsWithTag("Jugador").at(0); }
    // Turns the body and the head so that the camera's centre ray meets the point; a few
    // rounds, since the head's bob moves the camera.
    void mirar(const engine::Vector3& punto) {
        for (int i = 0; i < 6; ++i) {
            engine::Vector3 d = punto - engine::Camera::main()->transform().position();
            float yaw = std::atan2(d.x, d.z) * 57.29578f;
            float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
            jugador().transform().setEulerAngles({0, yaw, 0});
            jugador().getComponent<FP_CameraLook>()->rotationY = pitch;
            m_world.frame();
            m_world.frame();
        }
    }
    static Objeto* mostrado(const std::vector<engine::Ref<Objeto>>& pool) {
        for (const engine::Ref<Objeto>& copia : pool) {
            if (copia && copia->gameObject().activeSelf()) return copia.get();
        }
        return nullptr;
    }
    static Tirador* cajonDe(Objeto& objeto) {
        for (const engine::Ref<Tirador>& cajon : EstadoEscena::estadoEscena->cajones) {
            if (cajon->objeto_asociado.get() == &objeto) return cajon.get();
        }
        return nullptr;
    }

    MenuWorld& m_world;
};

} // namespace

TEST(MainRoad, OnFacilTheMatchIsPlayedFromTheMenuThroughTheHouseAndTheExitBackToTheMenu) {
    auto wall = std::chrono::steady_clock::now();
    std::optional<engine::Replay> replay = engine::Replay::load(SEXTAHORA_SOURCE_DIR "/data/replays/camino-facil.json");
    ASSERT_TRUE(replay && replay->seed);
    engine::Random::seed(*replay->seed);
    MenuWorld world("ruta", kScenes);
    world.play(*replay);
    std::vector<std::string> escenas;
    ASSERT_TRUE(world.open("EscenaMenu"));
    escenas.push_back(world.runtime.activeScene().name);
    for (const char* escena : {"EscenaPatio", "EscenaJuego"}) {
        ASSERT_TRUE(runInto(world, escena, 15.0)) << escena;
        escenas.push_back(escena);
    }
    world.runFor(7.0); // the opening blink gives the hands back
    Ruta ruta(world);
    EstadoEscena& casa = *EstadoEscena::estadoEscena;
    PuertaFinal& puerta = *PuertaFinal::puertaFinal;

    // The plank: the nippers pull both nails.
    ruta.sacarDelCajon(casa.tenazas);
    ruta.usar({2.45f, 0, 1.3f}, ruta.objeto("TrabaClavo1"));
    ruta.usar({3.55f, 0, 1.3f}, ruta.objeto("TrabaClavo2"));
    EXPECT_EQ(puerta.trabas_desbloqueadas, 1) << "the plank";
    // The electric lock: its cables, then the fuse box once its loose mount has fallen.
    ruta.sacarDelCajon(casa.pinzas);
    ruta.usar({3.75f, 0, 1.2f}, ruta.objeto("TrabaElectricidad"));
    ruta.pararEn({10.0f, -3.0f, 12.75f}); // under the mount, which falls
    world.runFor(1.5);
    ruta.usar({10.0f, -3.0f, 12.5f}, ruta.objeto("CajaDeFusibles"));
    EXPECT_EQ(puerta.trabas_desbloqueadas, 2) << "the electric lock";
    // The blue lock: the rusty key opens the trunk, the vise crushes its box for the blue key.
    ruta.sacarDelCajon(casa.llavesOxidadas);
    ruta.usar({11.0f, 3.0f, 3.5f}, ruta.objeto("Baul"));
    world.runFor(0.5);
    // From the trunk's end: its long rims stand too high to see the box over.
    ruta.usar({12.2f, 3.0f, 2.55f}, ruta.objeto("CajaDeMadera").transform().position() + engine::Vector3(0, 0.06f, 0));
    ruta.usar({10.0f, -3.0f, 1.5f}, ruta.objeto("Morza"));
    ruta.usar({10.0f, -3.0f, 1.5f}, ruta.objeto("Morza"));
    world.runFor(0.5);
    ruta.usar({10.0f, -3.0f, 1.5f}, ruta.objeto("LlaveAzul"));
    ruta.usar({2.3f, 0, 1.2f}, ruta.objeto("TrabaLlaveAzul"));
    nlohmann::json estado = game::traceState(world.runtime);
    EXPECT_EQ(estado["bloqueos"], nlohmann::json({{"desbloqueadas", 3}, {"cuota", 3}}));
    EXPECT_EQ(estado["hora"], 0);

    ruta.usar({3.0f, 0, 1.1f}, {3.0f, 1.2f, 0.0f}); // the middle of its leaf
    EXPECT_TRUE(puerta.abierta);
    world.runFor(1.1);
    EXPECT_NE(world.find("Entidad"), nullptr) << "the escape cinematic";
    EXPECT_TRUE(world.runtime.findGameObjectsWithTag("Jugador").empty()) << "the player is gone";
    for (const char* escena : {"EscenaSalida", "EscenaMenu"}) {
        ASSERT_TRUE(runInto(world, escena, 13.0)) << escena;
        escenas.push_back(escena);
    }
    EXPECT_EQ(escenas, (std::vector<std::string>{"EscenaMenu", "EscenaPatio", "EscenaJuego", "EscenaSalida",
                                                 "EscenaMenu"}));
    EXPECT_EQ(world.errors(), 0) << world.log();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    EXPECT_LT(seconds, 10.0) << "the whole road";
}
