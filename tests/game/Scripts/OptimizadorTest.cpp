/*
 * Checks that one component shows the renderers of one floor of a house at a time, and that a
 * trigger zone tells it which. Most tests build a small house through a fixture, ask for floors by
 * number or send a collider into the zone, then compare a short string of what is drawn. Floor
 * numbers are 1 to 3 for the component, while the fixture counts its own floors from 0. The
 * fixture must fill the floor lists before it activates the object and runs a frame, because the
 * lists are gathered on the first frame. One test loads the real house and moves the player
 * between zones instead.
 */
#include "tests/support/EffectsWorld.h"

#include "GameTrace.h"
#include "Scripts/ColisionOptimizador.h"
#include "Scripts/Optimizador.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

using namespace engine;

namespace {

// Three floors of two renderers each (one nested below an inactive child), an object without
// a renderer, and a lamp listed under floors 1 and 2.
struct Casa {
    // The object stays inactive until all three lists are filled, and only then does one frame
    // run. Activating it earlier could let the component gather floors that are still empty.
    explicit Casa(efectos::World& w) : world(w) {
        GameObject& o = world.runtime.createObject("Optimizador");
        o.setActive(false);
        optimizador = &o.addComponent<Optimizador>();
        for (int piso = 0; piso < 3; ++piso) {
            // Only the root goes into the floor's list. The second renderer hangs two levels down,
            // below an inactive object, so it is switched only if the component searches the whole
            // hierarchy and includes inactive children.
            GameObject& raiz = malla("Piso" + std::to_string(piso + 1), nullptr, piso);
            GameObject& vacio = world.runtime.createObject("Vacio");
            vacio.transform().setParent(&raiz.transform(), false);
            vacio.setActive(false);
            malla("Hondo" + std::to_string(piso + 1), &vacio, piso);
            objetos(piso).push_back(&raiz);
        }
        // Floor -1 files the lamp's renderer apart from the floors' own, so sharing it between two
        // lists does not change the count of two renderers per floor that dibujado() relies on.
        GameObject& dosPisos = malla("Lampara", nullptr, -1);
        optimizador->objetosPiso1.push_back(&dosPisos);
        optimizador->objetosPiso2.push_back(&dosPisos);
        o.setActive(true);
        world.frames(1);
    }
    // Adds a renderer and records it by zero-based floor, or as the lamp when piso is negative. It
    // does not touch the component's lists; the caller decides what is listed, which is how a
    // nested renderer can be expected without being listed.
    GameObject& malla(const std::string& name, GameObject* padre, int piso) {
        GameObject& g = world.runtime.createObject(name);
        if (padre) g.transform().setParent(&padre->transform(), false);
        auto& r = g.addComponent<MeshRenderer>();
        (piso < 0 ? lampara : mallas[std::size_t(piso)]).push_back(&r);
        return g;
    }
    // Takes the zero-based floor, so 0 gives objetosPiso1. Any value other than 0 or 1 gives the
    // third list.
    Optimizador::Objetos& objetos(int piso) {
        return piso == 0   ? optimizador->objetosPiso1
               : piso == 1 ? optimizador->objetosPiso2
                           : optimizador->objetosPiso3;
    }
    // Which floors' own renderers are drawn, and the lamp.
    std::string dibujado() const {
        // Builds four characters: one for each floor, then the lamp. A floor gives its number when
        // both its renderers are on, '-' when both are off and '?' when just one is, so a
        // half-switched floor matches no expected string. Floor 2 with the lamp reads "-2-L".
        std::string s;
        for (int piso = 0; piso < 3; ++piso) {
            int on = 0;
            for (MeshRenderer* r : mallas[std::size_t(piso)])
                on += r->enabled();
            s += on == 2 ? char('1' + piso) : on == 0 ? '-' : '?';
        }
        return s + (lampara[0]->enabled() ? "L" : "-");
    }
    efectos::World& world;
    Optimizador* optimizador = nullptr;
    std::vector<MeshRenderer*> mallas[3];
    std::vector<MeshRenderer*> lampara;
};

} // namespace

TEST(Optimizador, TheFirstFrameGathersEachFloorOnceAndDrawsFloorOne) {
    efectos::World world;
    Casa casa(world);
    EXPECT_EQ(casa.dibujado(), "1--L");
    EXPECT_EQ(casa.optimizador->pisoActivado, 1);
    // Objects and renderers are counted apart. Floor 1 has Piso1, Vacio, Hondo1 and Lampara, which
    // is 4 objects, but Vacio has no renderer, which leaves 3 meshes. Floor 3 does not list the
    // lamp, so it has 2.
    EXPECT_EQ(casa.optimizador->objetosTotalesPiso1.size(), 4u)
        << "the top, its empty child, the nested one, the lamp";
    EXPECT_EQ(casa.optimizador->mallasPiso1.size(), 3u) << "inactive children's renderers too";
    EXPECT_EQ(casa.optimizador->mallasPiso3.size(), 2u);
}

TEST(Optimizador, EachFloorAskedForShowsEveryRendererInItsList) {
    struct Step {
        int piso;
        const char* dibujado;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"floor by floor", {{2, "-2-L"}, {3, "--3-"}, {1, "1--L"}}},
        {"the lamp on two floors stays on for either", {{2, "-2-L"}, {1, "1--L"}}},
        {"any other number changes nothing drawn", {{2, "-2-L"}, {0, "-2-L"}, {4, "-2-L"}, {-1, "-2-L"}}},
        {"after 0, floor 2 again comes back", {{2, "-2-L"}, {0, "-2-L"}, {2, "-2-L"}}},
    };
    // A new house for each case makes its steps start from floor 1 drawn, whatever the case before
    // it left on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        efectos::World world;
        Casa casa(world);
        for (const Step& s : c.steps) {
            casa.optimizador->ActivarPiso(s.piso);
            EXPECT_EQ(casa.dibujado(), s.dibujado) << "after " << s.piso;
            // The number asked for is stored even when it names no floor. After 2 and then 0,
            // pisoActivado is 0 while floor 2 is still drawn, so this field alone does not tell
            // what is on screen.
            EXPECT_EQ(casa.optimizador->pisoActivado, s.piso);
        }
    }
}

TEST(Optimizador, AskingForTheShownFloorAgainTouchesNoRenderer) {
    efectos::World world;
    Casa casa(world);
    casa.optimizador->ActivarPiso(2);
    // Works as a marker: if the repeated request for floor 2 set its renderers again, this one
    // would come back on.
    casa.mallas[1][0]->setEnabled(false); // switched off by other code
    casa.optimizador->ActivarPiso(2);
    EXPECT_FALSE(casa.mallas[1][0]->enabled()) << "only a change of floor switches";
    // Zero switches no renderer but replaces the stored number, so the next request for 2 counts
    // as a change and turns the whole floor on.
    casa.optimizador->ActivarPiso(0);
    casa.optimizador->ActivarPiso(2);
    EXPECT_TRUE(casa.mallas[1][0]->enabled()) << "after another number, the floor is switched on again";
}

TEST(ColisionOptimizador, OnlyThePlayerEnteringSwitchesAndAMissingOptimizadorIsNoFault) {
    efectos::World world;
    LogCapture log;
    GameObject& jugador = world.runtime.createObject("Jugador");
    jugador.setTag("Jugador");
    Collider& delJugador = jugador.addComponent<BoxCollider>();
    GameObject& caja = world.runtime.createObject("Caja");
    Collider& otro = caja.addComponent<BoxCollider>();

    GameObject& suelta = world.runtime.createObject("ZonaSinOptimizador");
    auto& sinOptimizador = suelta.addComponent<ColisionOptimizador>();
    sinOptimizador.activarPiso = 2;
    // No Optimizador exists in this world yet, so the zone has nothing to switch. The log capture
    // is already running, and the error count at the end covers this call too.
    sinOptimizador.onTriggerEnter(delJugador);

    Casa casa(world);
    GameObject& zona = world.runtime.createObject("Zona");
    auto& colision = zona.addComponent<ColisionOptimizador>();
    colision.activarPiso = 3;
    // The test never assigns this reference; the zone found the component by itself. It is
    // asserted first because the calls below would prove nothing without it.
    ASSERT_EQ(colision.optimizador.get(), casa.optimizador);
    // The box carries no "Jugador" tag, so the drawing must stay as it was. The same call with the
    // player's collider then switches to floor 3, which shows that the tag makes the difference.
    colision.onTriggerEnter(otro);
    EXPECT_EQ(casa.dibujado(), "1--L");
    colision.onTriggerEnter(delJugador);
    EXPECT_EQ(casa.dibujado(), "--3-");
    EXPECT_EQ(log.errors(), 0);
}

TEST(Optimizador, TheHouseDrawsTheFloorThePlayerWalksOn) {
    efectos::World world("casa");
    world.casa(EstadoJuego::Dificultad::Fantasma);
    auto* optimizador = findObjectOfType<Optimizador>();
    ASSERT_TRUE(optimizador);
    // Sums up all renderers below a named root, inactive ones included: 'A' for all on, '-' for
    // none, '?' for a mix. The check on the count matters because a root without renderers would
    // compare 0 with 0 and read as 'A'.
    auto drawn = [&](const std::string& root) {
        int on = 0, all = 0;
        for (MeshRenderer* r : world.runtime.find(root)->getComponentsInChildren<MeshRenderer>(true)) {
            on += r->enabled();
            ++all;
        }
        EXPECT_GT(all, 0) << root;
        return on == all ? 'A' : on == 0 ? '-' : '?';
    };
    // The order is that of floors 1, 2 and 3: upper floor, ground floor, cellar.
    auto floors = [&] { return std::string{drawn("PlantaAlta"), drawn("PlantaBaja"), drawn("Sotano")}; };
    EXPECT_EQ(floors(), "A--") << "the player starts on the upper floor";
    EXPECT_EQ(drawn("Escaleras"), 'A') << "the stairs belong to no floor";

    // Walked into the cellar's landing, then back to the locked room where he wakes.
    struct Step {
        const char* zona;
        const char* floors;
        int piso;
    } steps[] = {{"CambioDePisoSotano", "--A", 3},
                 {"CambioDePisoPlantaBaja", "-A-", 2},
                 {"CambioDePisoEncierro", "A--", 1}};
    GameObject* jugador = world.runtime.find("Jugador");
    auto* controller = jugador->getComponent<CharacterController>();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.zona);
        // The controller is off while the position is written, so that it does not hold the player
        // at its own position. The frames that follow let physics notice the overlap and call the
        // zone.
        controller->setEnabled(false);
        jugador->transform().setPosition(world.runtime.find(s.zona)->transform().position());
        controller->setEnabled(true);
        world.frames(5);
        EXPECT_EQ(optimizador->pisoActivado, s.piso);
        EXPECT_EQ(floors(), s.floors);
        EXPECT_EQ(game::traceState(world.runtime)["efectos"]["piso"], s.piso);
    }
}

TEST(ColisionOptimizador, FindsTheOptimizadorCreatedAfterItInTheSameScene) {
    efectos::World world;
    GameObject& escena = world.runtime.createObject("Escena");
    // Both components sit below an inactive parent and wake together when it is activated. The
    // zone was created first, so its lookup must work even though the Optimizador comes later in
    // the scene.
    escena.setActive(false);
    GameObject& zona = world.runtime.createObject("Zona");
    zona.transform().setParent(&escena.transform(), false);
    auto& colision = zona.addComponent<ColisionOptimizador>();
    GameObject& servicio = world.runtime.createObject("Optimizador");
    servicio.transform().setParent(&escena.transform(), false);
    auto& optimizador = servicio.addComponent<Optimizador>();
    escena.setActive(true);
    EXPECT_EQ(colision.optimizador.get(), &optimizador);
}
