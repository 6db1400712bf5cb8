// The doors, drawers, locks and final door in the real house: the locks of the easy quota,
// released with their tools, open the final door; the plank's nails fall on the floor; a
// flagged door wakes the killer; a door closed on the player stays open to him till he walks
// out of it; a drawer gives up the tool the set-up put in it.
#include "tests/support/GameRun.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Baul.h"
#include "Scripts/Elementos/CajaDeFusibles.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/Morza.h"
#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Tenaza.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/Elementos/TrabaClavo.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/Elementos/TrabaLlaveAzul.h"
#include "Scripts/Elementos/TrabaSoplete.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Inestable.h"
#include "Scripts/Jugador.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"
#include "Scripts/Vista.h"

#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/FileWriter.h"
#include "engine/render/Camera.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

using Accion = Elemento::Accion;

struct House : testsupport::GameRun {
    House() : GameRun("puzzles-casa") {
        LogCapture log;
        EXPECT_TRUE(runtime.loadSceneNow("EscenaJuego"));
        // A match with every lock on the door and the water heater off.
        EstadoJuego::estadoJuego->dificultad = EstadoJuego::Dificultad::Fantasma;
        frames(2);
        for (const LogLine& line : log.lines())
            EXPECT_NE(line.type, LogType::Error) << line.text;
    }
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    template <class T> T& at(const std::string& name) {
        GameObject* object = runtime.find(name);
        EXPECT_NE(object, nullptr) << name;
        T* found = object ? object->getComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The player takes the item, as the use key does on the item in view.
    void tomar(const std::string& name) {
        Objeto& objeto = at<Objeto>(name);
        ASSERT_NE(objeto.accion, Accion::SinAccion) << name;
        objeto.accion_general();
        frames(1);
    }
    // The shown copy of one of the set-up's pools.
    static Objeto& mostrado(const std::vector<Ref<Objeto>>& pool) {
        for (const Ref<Objeto>& copia : pool) {
            if (copia && copia->gameObject().activeSelf()) return *copia;
        }
        ADD_FAILURE() << "no copy shown";
        return *pool.at(0);
    }
    // The drawer the set-up put the item in, or null.
    static Tirador* cajonDe(const Objeto& objeto) {
        for (const Ref<Tirador>& cajon : EstadoEscena::estadoEscena->cajones) {
            if (cajon->objeto_asociado.get() == &objeto) return cajon.get();
        }
        return nullptr;
    }
    // The player takes the pool's shown copy, opening its drawer first.
    void sacar(const std::vector<Ref<Objeto>>& pool) {
        Objeto& objeto = mostrado(pool);
        if (Tirador* cajon = cajonDe(objeto)) usar(*cajon, Accion::Agarrar);
        frames(1);
        tomar(objeto.gameObject().name());
    }
    // The player uses the element, which must offer that action.
    void usar(Elemento& elemento, Accion accion) {
        frames(1);
        ASSERT_EQ(elemento.accion, accion) << elemento.gameObject().name();
        elemento.accion_general();
    }
    // The player's body moved there at once.
    void jugadorEn(const Vector3& pies) {
        auto& capsula = at<CharacterController>("Jugador");
        capsula.setEnabled(false);
        capsula.transform().setPosition(pies + Vector3(0, 0.99f, 0));
        capsula.setEnabled(true);
    }
};

} // namespace

TEST(EscenaJuego, TheLocksOfTheEasyQuotaReleasedWithTheirToolsOpenTheFinalDoor) {
    House house;
    EstadoJuego::estadoJuego->dificultad = EstadoJuego::Dificultad::Facil;
    PuertaFinal& puerta = house.at<PuertaFinal>("PuertaFinal");
    ASSERT_EQ(PuertaFinal::puertaFinal.get(), &puerta);
    house.frames(1);
    EXPECT_EQ(puerta.accion, Accion::SinAccion);

    EstadoEscena& escena = *EstadoEscena::estadoEscena;
    house.sacar(escena.tenazas);
    house.usar(house.at<TrabaClavo>("TrabaClavo1"), Accion::Agarrar);
    house.usar(house.at<TrabaClavo>("TrabaClavo2"), Accion::Agarrar);
    EXPECT_EQ(puerta.trabas_desbloqueadas, 1) << "the plank";

    house.sacar(escena.pinzas);
    auto& electrica = house.at<TrabaElectricidad>("TrabaElectricidad");
    house.usar(electrica, Accion::Cortar);
    house.at<Inestable>("SoporteFusibles").caer(); // the fuse box's mount falls
    house.usar(house.at<CajaDeFusibles>("CajaDeFusibles"), Accion::Cortar);
    EXPECT_EQ(puerta.trabas_desbloqueadas, 2) << "the electric lock";

    // The rusty key opens the trunk, and the vise crushes its jewelry box for the blue key.
    house.sacar(escena.llavesOxidadas);
    house.usar(house.at<Baul>("Baul"), Accion::Agarrar);
    house.frames(1);
    house.tomar("CajaDeMadera");
    const UI_DescripcionDelElemento& hud = *UI_DescripcionDelElemento::instance;
    EXPECT_TRUE(hud.joyero->activeSelf()) << "the jewelry box's card";
    Morza& morza = house.at<Morza>("Morza");
    house.usar(morza, Accion::Agarrar);
    EXPECT_FALSE(hud.joyero->activeSelf()) << "the box placed in the vise hides its card";
    house.usar(morza, Accion::Agarrar);
    house.frames(1);
    house.tomar("LlaveAzul");
    EXPECT_TRUE(hud.llaveAzul->activeSelf());
    house.usar(house.at<TrabaLlaveAzul>("TrabaLlaveAzul"), Accion::Agarrar);
    EXPECT_EQ(puerta.trabas_desbloqueadas, 3) << "the blue chain lock";

    house.usar(puerta, Accion::Agarrar);
    EXPECT_TRUE(puerta.abierta);
    const Jugador& jugador = house.at<Jugador>("Jugador");
    EXPECT_FALSE(jugador.controlador_movimiento->enabled()) << "the ending takes the player's movement";
    EXPECT_FALSE(jugador.controlador_camara->enabled()) << "and his look";
    EXPECT_FALSE(hud.llaveAzul->activeSelf()) << "the opening hides the card";
    EXPECT_TRUE(puerta.psicopataFinal->activeSelf());
    house.seconds(2.5f);
    EXPECT_NEAR(puerta.transform().localEulerAngles().y, 90.0f, 0.5f) << "swung open";
    EXPECT_EQ(electrica.transform().parent(), &puerta.transform()) << "the electric lock swings with it";
    house.seconds(2.55f); // past the hall's doors at 5 s, before the escape's exit scene at 5.1 s
    ASSERT_EQ(house.runtime.activeScene().name, "EscenaJuego");
    EXPECT_FALSE(puerta.puertaDeSalaAbierta->activeSelf());
    EXPECT_TRUE(puerta.puertaDeSalaCerrada->activeSelf());
}

TEST(EscenaJuego, ThePlanksNailsPulledFallOnTheFloorInFrontOfTheFinalDoor) {
    House house;
    house.runtime.find("TrabaSoplete")->setActive(false); // as in a match without it: nothing under them
    house.sacar(EstadoEscena::estadoEscena->tenazas);
    for (const char* clavo : {"TrabaClavo1", "TrabaClavo2"}) {
        house.usar(house.at<TrabaClavo>(clavo), Accion::Agarrar);
        house.seconds(1.5f);
        float y = house.at<TrabaClavo>(clavo).transform().position().y;
        EXPECT_GT(y, 0.0f) << clavo << " through the floor";
        EXPECT_LT(y, 0.1f) << clavo;
    }
}

TEST(EscenaJuego, OnceTheFinalDoorIsOpenTheKillerFacingThePlayerNeverKillsHim) {
    for (bool abierta : {false, true}) {
        House house;
        EstadoJuego::estadoJuego->modoFantasma = false;
        PuertaFinal& puerta = house.at<PuertaFinal>("PuertaFinal");
        if (abierta) {
            puerta.trabas_desbloqueadas = puerta.trabas_a_desbloquear();
            house.usar(puerta, Accion::Agarrar);
            ASSERT_TRUE(puerta.abierta);
        }
        // In the upper hallway, the killer 0.6 m in front of the player and facing him.
        house.jugadorEn({6.0f, 3.0f, 7.0f});
        Psicopata& psicopata = house.at<Psicopata>("Psicopata");
        psicopata.nav_mesh_agent->warp({6.0f, 3.0f, 7.6f});
        psicopata.transform().setEulerAngles({0, 180, 0});
        house.seconds(0.5f); // the ending takes the player away only after 1 s
        const char* name = abierta ? "door open" : "door closed";
        EXPECT_EQ(house.at<Jugador>("Jugador").muerto, !abierta) << name;
        EXPECT_EQ(psicopata.atacando, !abierta) << name;
    }
}

TEST(EscenaJuego, OnlyADoorFlaggedToWakeHimEndsTheKillersRest) {
    House house;
    Psicopata& psicopata = house.at<Psicopata>("Psicopata");
    ASSERT_TRUE(psicopata.en_reposo);
    house.at<Puerta>("PuertaCocina").accion_general();
    house.frames(2);
    EXPECT_EQ(psicopata.estado(), Psicopata::Estado::EnReposo);
    house.at<Puerta>("PuertaHabitacionCerrada").accion_general();
    house.frames(2);
    EXPECT_EQ(psicopata.estado(), Psicopata::Estado::Patrullando);
}

TEST(EscenaJuego, ADoorFlaggedToWakeHimLeavesAKillerWhoIsAboutAlone) {
    struct Case {
        const char* name;
        bool ruido; // a noise sends him chasing it first
        Psicopata::Estado modo;
    } cases[] = {{"patrolling", false, Psicopata::Estado::Patrullando},
                 {"chasing a noise", true, Psicopata::Estado::Persiguiendo}};
    for (const Case& c : cases) {
        House house;
        Psicopata& psicopata = house.at<Psicopata>("Psicopata");
        Puerta& puerta = house.at<Puerta>("PuertaHabitacionCerrada");
        puerta.accion_general(); // wakes him
        house.frames(2);
        puerta.accion_general(); // closes it again
        house.seconds(1.5f);
        // The closed door may stand in his way: he ignores noises while he works at it.
        for (int i = 0; i < 600 && psicopata.estado() == Psicopata::Estado::EnUnaPuerta; ++i)
            house.frames(1);
        if (c.ruido) psicopata.nuevo_ruido(house.at<Puerta>("PuertaCocina").transform(), false);
        house.frames(2);
        ASSERT_EQ(psicopata.estado(), c.modo) << c.name;
        LogCapture log;
        puerta.accion_general();
        house.frames(2);
        EXPECT_EQ(psicopata.estado(), c.modo) << c.name;
        for (const LogLine& line : log.lines())
            EXPECT_NE(line.text, "EstadoPatrulla HABILITADO") << c.name << ": no patrol started over";
    }
}

// The kitchen door's open leaf comes into the killer's mesh a tile at a time, each tile's
// rebuild spread over fixed steps, so no frame rebuilds even one whole tile, and he is on the
// mesh throughout.
TEST(EscenaJuego, AnOpenedDoorsLeafComesIntoTheMeshATileAtATimeOverFixedSteps) {
    House house;
    Puerta& puerta = house.at<Puerta>("PuertaCocina");
    NavigationSystem& navigation = house.runtime.system<NavigationSystem>();
    NavMeshAgent& agente = *house.at<Psicopata>("Psicopata").nav_mesh_agent;
    puerta.accion_general();
    int frames = 0;
    for (; !puerta.obstaculo->enabled() && frames < 120; ++frames)
        house.frames(1);
    ASSERT_TRUE(puerta.obstaculo->enabled()) << "the opening's end switched the obstacle on";
    EXPECT_TRUE(navigation.rebuilding());
    unsigned version = navigation.meshVersion();
    int steps = 0, changes = 0;
    for (; navigation.rebuilding() && steps < 240; ++steps) {
        unsigned before = navigation.meshVersion();
        house.runtime.frame(house.runtime.clock().fixedDeltaTime);
        EXPECT_TRUE(agente.isOnNavMesh());
        EXPECT_LE(navigation.meshVersion() - before, 1u) << "one change a step at most";
        changes += int(navigation.meshVersion() - before);
    }
    EXPECT_FALSE(navigation.rebuilding());
    EXPECT_GT(changes, 2) << "its tiles, then the plans";
    EXPECT_GE(steps, 4 * (changes - 1)) << "each tile over several steps";
    EXPECT_EQ(navigation.meshVersion(), version + unsigned(changes));
}

TEST(EscenaJuego, ADoorClosedOnThePlayerStaysOpenToHimTillHeWalksOutAndCarvesOnlyWhileOpen) {
    House house;
    Puerta& puerta = house.at<Puerta>("PuertaCocina");
    NavMeshObstacle& obstaculo = *puerta.obstaculo;
    puerta.accion_general();
    house.seconds(0.5f);
    EXPECT_FALSE(obstaculo.enabled()) << "still swinging";
    house.seconds(0.5f);
    EXPECT_TRUE(obstaculo.enabled()) << "the opening's end switched it on";
    EXPECT_TRUE(puerta.box_collider->isTrigger());

    house.jugadorEn({9.5f, 0, 6.0f}); // in the kitchen's doorway
    house.frames(3);
    puerta.accion_general();
    EXPECT_FALSE(obstaculo.enabled());
    house.seconds(1.2f);
    EXPECT_NEAR(puerta.transform().localEulerAngles().y, 0.0f, 0.5f) << "swung shut";
    EXPECT_TRUE(puerta.colisionando_con_jugador);
    EXPECT_TRUE(puerta.box_collider->isTrigger()) << "closed on the player";

    // He walks on through the doorway, well clear of the leaf, and stands there.
    auto& capsula = house.at<CharacterController>("Jugador");
    for (int i = 0; i < 30; ++i) {
        capsula.move({0, 0, 0.05f});
        house.frames(1);
    }
    house.frames(10);
    EXPECT_GT(capsula.transform().position().z, 7.0f);
    EXPECT_FALSE(puerta.colisionando_con_jugador);
    EXPECT_FALSE(puerta.box_collider->isTrigger()) << "solid once he is out";
}

TEST(EscenaJuego, ADrawerGivesUpTheToolTheSetUpPutInIt) {
    House house;
    Objeto& tenaza = House::mostrado(EstadoEscena::estadoEscena->tenazas);
    Tirador* cajon = House::cajonDe(tenaza);
    ASSERT_NE(cajon, nullptr);
    EXPECT_EQ(tenaza.accion, Accion::SinAccion);
    house.usar(*cajon, Accion::Agarrar);
    house.frames(1);
    EXPECT_EQ(tenaza.accion, Accion::Agarrar);
    EXPECT_EQ(cajon->accion, Accion::SinAccion);
    house.tomar(tenaza.gameObject().name());
    EXPECT_EQ(Cartera::cartera->objeto_en_mano.get(), &tenaza);
    house.usar(*cajon, Accion::Agarrar);
    EXPECT_FALSE(cajon->esta_abierto);
}

TEST(EscenaJuego, TheUseKeyActsOnWhatIsInViewWithoutTurningAndTurnsWithNothingThere) {
    // The pipe is cut only while it stays in view for 2 s: a turn on the press would stop it.
    House house;
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput& teclas = *input;
    house.runtime.system<InputSystem>().setBackend(std::move(input));
    house.seconds(7.0f); // past the opening blink, which keeps the hands from acting
    house.sacar(EstadoEscena::estadoEscena->sopletes);
    TrabaSoplete& caño = house.at<TrabaSoplete>("TrabaSoplete");
    Puerta& cocina = house.at<Puerta>("PuertaCocina");
    GameObject& jugador = *house.runtime.findGameObjectsWithTag("Jugador").at(0);
    jugador.getComponent<FP_CameraLook>()->setEnabled(false); // the look held still
    struct Case {
        const char* name;
        Vector3 pies;
        float rumbo;  // degrees of yaw
        Vector3 mira; // the point looked at
        Elemento* en_vista;
        bool gira;
    } cases[] = {
        {"the pipe, cut with the blowtorch",
         {3.0f, 0, 1.2f},
         180.0f,
         caño.gameObject().getComponent<Collider>()->bounds().center,
         &caño,
         false},
        {"a closed door, opened", {9.5f, 0, 5.0f}, 0.0f, {9.5f, 1.2f, 6.0f}, &cocina, false},
        {"the ceiling, where nothing is", {9.5f, 0, 5.0f}, 0.0f, {9.5f, 9.0f, 5.5f}, nullptr, true},
    };
    for (const Case& c : cases) {
        house.jugadorEn(c.pies);
        jugador.transform().setRotation(math::euler({0, c.rumbo, 0}));
        Vector3 ojo = Camera::main()->transform().position();
        float abajo = std::atan2(ojo.y - c.mira.y, std::hypot(c.mira.x - ojo.x, c.mira.z - ojo.z));
        jugador.transform().find("Cabeza")->setLocalEulerAngles({glm::degrees(abajo), 0, 0});
        house.frames(2);
        ASSERT_EQ(Vista::vista->elemento_en_vista.get(), c.en_vista) << c.name;
        double ahora = house.runtime.clock().unscaledTime;
        teclas.add(InputEvent::press(ahora, "e"));
        teclas.add(InputEvent::release(ahora + 0.05, "e"));
        house.seconds(2.3f);
        EXPECT_NEAR(math::angle(jugador.transform().rotation(), math::euler({0, c.rumbo, 0})),
                    c.gira ? 180.0f : 0.0f, 0.5f)
            << c.name;
    }
    EXPECT_TRUE(caño.cortado);
    EXPECT_TRUE(cocina.esta_abierta);
}
