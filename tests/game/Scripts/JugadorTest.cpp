// The player's deaths in the house, on the manual clock: the course of a death that respawns
// and of one that ends the game, the pause, repeated deaths, attack against electrocution, the
// fall and its landing, and the smooth move.
#include "tests/support/HouseWorld.h"

#include "GameTrace.h"

#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/Mirar_A.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/UI/UI_Hora.h"
#include "Scripts/VistaPsicopata.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"

#include "engine/physics/BoxCollider.h"

#include <functional>
#include <vector>

using namespace housetest;

namespace {

// Somewhere in the upper hallway, away from the locked room.
const Vector3 kPasillo{6.0f, 3.99f, 7.0f};

// The comparison is strict and in world units, so the default accepts less than 5 cm.
bool near(const Vector3& a, const Vector3& b, float tolerance = 0.05f) {
    return math::distance(a, b) < tolerance;
}

// One moment of a death's timeline. The predicate gets the house as const, so a check can't alter
// what later rows see.
struct Row {
    double t; // seconds after the death
    const char* what;
    std::function<bool(const House&)> holds;
};

// Dies at the current time and checks each row once the clock passes its time.
void expectTimeline(House& house, const std::vector<Row>& rows, const char* name) {
    // Taken before the death, so every row's time counts from the same instant.
    double death = house.now();
    house.jugador->morir(true);
    for (const Row& row : rows) {
        // The clock only runs forward, so rows must be listed in rising time. Rows with the same
        // time, such as the several at 4.05, are checked on the same frame.
        house.until(death, row.t);
        EXPECT_TRUE(row.holds(house)) << name << " at " << row.t << " s: " << row.what;
    }
}

Vector3 position(const House& house) {
    return house.jugador->transform().position();
}

// Awake, in control, at where.
Psicopata& psicopata(const House& house) {
    return *house.jugador->psicopata;
}

// He counts as held when he is both close to the cellar point and unable to move; being there by
// chance is not enough.
bool enElSotano(const House& house) {
    Psicopata& p = psicopata(house);
    return near(p.transform().position(), p.punto_sotano->position(), 0.3f) && p.inmovil;
}

// Control has to be there before he is moved. The two frames afterwards let scripts and physics
// take in the new position before a test acts.
void standIn(House& house, const Vector3& where) {
    house.openEyes();
    house.jugador->transform().setPosition(where);
    house.frames(2);
}

} // namespace

TEST(Jugador, ADeathAtHourZeroRespawnsInTheLockedRoom) {
    House house;
    standIn(house, kPasillo);
    // Copied before the death and captured by value, so the check compares with the place as it
    // was set at the start.
    const Vector3 encerrado = house.jugador->posicion_encerrado;
    std::vector<Row> rows = {
        {0.05, "dead, without control", [](const House& h) { return h.jugador->muerto && !h.controlled(); }},
        {0.45, "no blood yet, the hour unchanged",
         [](const House& h) { return !h.shown(&UI_Canvas::sangre) && h.hora() == 0; }},
        {0.55, "blood, the death camera, the hour raised",
         [](const House& h) { return h.shown(&UI_Canvas::sangre) && h.playing("Morir") && h.hora() == 1; }},
        {3.95, "not placed yet", [](const House& h) { return near(position(h), kPasillo, 0.3f); }},
        {3.95, "no hour banner yet", [](const House& h) { return !h.shown(&UI_Canvas::hora); }},
        {4.05, "placed standing in the locked room, alive, still without control",
         [encerrado](const House& h) {
             // Being alive and having control are separate states: he is alive from about 4 s, but
             // can't move until about 11.8 s.
             return near(position(h), encerrado) && !h.jugador->muerto && !h.controlled();
         }},
        {4.05, "the hour banner", [](const House& h) { return h.shown(&UI_Canvas::hora); }},
        {4.05, "the lasting blood only",
         [](const House& h) { return !h.shown(&UI_Canvas::sangre) && h.shown(&UI_Canvas::sangreEstatica); }},
        {4.05, "the wake-up camera and the eyelids",
         [](const House& h) { return h.playing("Examinar") && h.shown(&UI_Canvas::parpado); }},
        {4.05, "the view turned to the killer is off again",
         [](const House& h) { return !h.jugador->mirar_a->enabled() && !h.jugador->mirar_a->activado; }},
        {4.05, "the killer held in the cellar", [](const House& h) { return enElSotano(h); }},
        {5.15, "no hour sound yet", [](const House& h) { return h.jugador->audioSource->volume == 1.0f; }},
        {5.25, "the hour sound", [](const House& h) { return h.jugador->audioSource->volume == 0.7f; }},
        {7.95, "the hour banner stays", [](const House& h) { return h.shown(&UI_Canvas::hora); }},
        {8.05, "the hour banner hidden", [](const House& h) { return !h.shown(&UI_Canvas::hora); }},
        {11.75, "still without control", [](const House& h) { return !h.controlled(); }},
        {11.85, "movement and look back", [](const House& h) { return h.controlled(); }},
        {16.75, "the killer still held", [](const House& h) { return psicopata(h).inmovil; }},
        {16.95, "the killer released", [](const House& h) { return !psicopata(h).inmovil; }},
        {30.0, "one hour, in the house",
         [](const House& h) { return h.hora() == 1 && h.scene() == "EscenaJuego"; }},
    };
    // The last row, at 30 s, comes long after the final step and shows that nothing else happens:
    // no second hour and no scene change.
    expectTimeline(house, rows, "hour 0 to 1");
}

// Up to the blood the course is that of any other death. The hour reached at about 0.5 s then
// decides between waking in the locked room and the game over.
TEST(Jugador, TheDeathThatBringsTheSixthHourEndsTheGame) {
    House house;
    standIn(house, kPasillo);
    // Written directly to avoid playing five deaths, and before the death, because the hour is
    // raised half a second into it.
    EstadoEscena::estadoEscena->hora = 5;
    std::vector<Row> rows = {
        {0.55, "blood, the death camera, the sixth hour",
         [](const House& h) { return h.shown(&UI_Canvas::sangre) && h.playing("Morir") && h.hora() == 6; }},
        {4.05, "never placed, no banner, still dead",
         [](const House& h) {
             // At 4.05 s a respawn would have moved him, shown the banner and cleared muerto, so
             // this row shows that the other course was taken.
             return near(position(h), kPasillo, 0.3f) && !h.shown(&UI_Canvas::hora) && h.jugador->muerto;
         }},
        {5.45, "no game-over screen yet",
         [](const House& h) {
             // The controls and the killer remain until the game-over screen replaces them 0.1 s
             // later.
             return !h.shown(&UI_Canvas::game_over) && h.shown(&UI_Canvas::joystick) &&
                    psicopata(h).gameObject().activeSelf();
         }},
        {5.55, "the game-over screen, the final package and the eyelids; the controls gone",
         [](const House& h) {
             // All of these change on the same step, so one row checks them together. The killer's
             // object is switched off here, not merely held.
             return h.shown(&UI_Canvas::game_over) && !h.shown(&UI_Canvas::joystick) &&
                    !h.shown(&UI_Canvas::agacharse) && !h.shown(&UI_Canvas::configuracion) &&
                    !h.shown(&UI_Canvas::recompensas) && h.jugador->paquete_animacion_final->activeSelf() &&
                    h.shown(&UI_Canvas::parpado) && !psicopata(h).gameObject().activeSelf();
         }},
        {19.45, "no fade yet", [](const House& h) { return !h.shown(&UI_Canvas::desvanecer); }},
        {19.55, "the fade-out panel", [](const House& h) { return h.shown(&UI_Canvas::desvanecer); }},
        {21.05, "still in the house, still dead, with the blood",
         [](const House& h) {
             return h.scene() == "EscenaJuego" && h.jugador->muerto && h.shown(&UI_Canvas::sangre);
         }},
        // Each wait ends on the frame after it is due: four of them.
        {21.25, "the menu", [](const House& h) { return h.scene() == "EscenaMenu"; }},
    };
    expectTimeline(house, rows, "hour 5 to 6");
}

// The placing is normally due 4 s after the death and control at 11.8 s. A pause of 10 s begun at
// 2 s must move them to 14 s and 21.8 s.
TEST(Jugador, APauseInMidRespawnHoldsEveryLaterStep) {
    House house;
    standIn(house, kPasillo);
    // The unscaled clock keeps running during the pause, so the checks can be timed in real
    // seconds.
    double start = house.runtime.clock().unscaledTime;
    house.jugador->morir(true);
    house.frames(100); // 2 s
    EstadoJuego::estadoJuego->Pause();
    house.frames(500); // 10 s
    EstadoJuego::estadoJuego->TryUnPause();
    struct Check {
        double t; // real seconds after the death
        bool placed, controlled;
    } checks[] = {{13.95, false, false}, {14.05, true, false}, {21.75, true, false}, {21.85, true, true}};
    // Each step is checked 0.05 s before and after its shifted time, so a wait that kept counting
    // during the pause would show up as placed or controlled too soon.
    for (const Check& c : checks) {
        while (house.runtime.clock().unscaledTime < start + c.t)
            house.frames(1);
        EXPECT_EQ(near(position(house), house.jugador->posicion_encerrado), c.placed) << c.t;
        EXPECT_EQ(house.controlled(), c.controlled) << c.t;
    }
    EXPECT_EQ(house.hora(), 1);
}

// The same burst of electrocutions is tried on both courses. On the respawn the hour shows whether
// a repeat counted; on the game over the number of scene loads does.
TEST(Jugador, DeathsWhileDeadOrWakingAreIgnored) {
    struct Case {
        const char* name;
        int horaInicial;
        int horaFinal;
        const char* escena;
    } cases[] = {
        {"a respawn", 0, 1, "EscenaJuego"},
        {"the game over", 5, 6, "EscenaMenu"},
    };
    for (const Case& c : cases) {
        House house;
        house.openEyes();
        EstadoEscena::estadoEscena->hora = c.horaInicial;
        int loads = 0;
        // Registered once the house is already loaded, so loads counts just the scenes that
        // follow.
        house.runtime.sceneLoaded.add([&](const Scene&) { ++loads; });
        // Ten electrocutions 0.1 s apart, the first of them the real death. They run past the
        // moment at 0.5 s when the hour is raised, so a repeat that counted would raise it again.
        for (int i = 0; i < 10; ++i) {
            house.jugador->electrocutar();
            house.frames(5);
        }
        if (c.horaInicial == 0) {
            house.until(house.now(), 5.0);
            // About 6 s after the first death: he is alive again since 4 s but without control
            // until 11.8 s, so this death must be ignored too.
            house.jugador->morir(true); // awake again but still waking up
            house.until(house.now(), 7.0);
            EXPECT_EQ(house.hora(), c.horaFinal) << c.name;
            // Brings the time to about 19 s after the first death, past the return of control and
            // the release of the killer.
            house.until(house.now(), 6.0);
            house.jugador->morir(true); // the respawn is over: a real death
            house.until(house.now(), 1.0);
            EXPECT_EQ(house.hora(), c.horaFinal + 1) << c.name << ": the next death counts";
        } else {
            // The menu is due a little over 21 s after the death, and 26 s have gone by at the end
            // of this wait. A single load shows that the ignored deaths started no game over of
            // their own.
            house.until(house.now(), 25.0);
            EXPECT_EQ(loads, 1) << c.name;
        }
        EXPECT_EQ(house.scene(), c.escena) << c.name;
    }
}

// Control comes back at 11.8 s, while the killer is held until 16.8 s: from then on the
// respawn holds nothing, so a death counts and a fall lands with control.
TEST(Jugador, OnceControlIsBackTheRespawnNoLongerHoldsThePlayer) {
    // act runs 12 s after the death, in the gap between the return of control and the killer's
    // release; hora and controlled are the state one second later.
    struct Case {
        const char* name;
        std::function<void(House&)> act; // at 12 s after the first death
        int hora;
        bool controlled; // 1 s later
    } cases[] = {
        {"an electrocution counts", [](House& h) { h.jugador->electrocutar(); }, 2, false},
        {"a fall lands with control",
         [](House& h) {
             // The floor is a trigger box tagged Piso and placed 1.5 below him, so the one-second
             // wait is ample for the fall and the landing.
             GameObject& piso = h.runtime.createObject("PisoDeCaida");
             piso.setTag("Piso");
             piso.transform().setPosition(position(h) - Vector3(0, 1.5f, 0));
             piso.addComponent<BoxCollider>().setSize({3, 0.5f, 3});
             piso.getComponent<BoxCollider>()->setTrigger(true);
             h.jugador->asignar_en_el_aire(true);
         },
         1, true},
    };
    for (const Case& c : cases) {
        House house;
        house.openEyes();
        double death = house.now();
        house.jugador->morir(false);
        house.until(death, 6.0);
        // The traced waking flag must be set at 6 s and clear at 12 s, although the killer is
        // still held then: it follows the player's control, not the end of the whole sequence.
        EXPECT_EQ(game::traceState(house.runtime)["jugador"]["waking"], true) << c.name;
        house.until(death, 12.0);
        EXPECT_EQ(game::traceState(house.runtime)["jugador"]["waking"], false) << c.name;
        ASSERT_TRUE(house.controlled()) << c.name;
        ASSERT_TRUE(psicopata(house).inmovil) << c.name << ": the killer still held";
        c.act(house);
        // One second covers the half second a death needs to raise the hour, so the electrocution
        // brings it to 2, while the fall leaves it at 1.
        house.until(house.now(), 1.0);
        EXPECT_EQ(house.hora(), c.hora) << c.name;
        EXPECT_EQ(house.controlled(), c.controlled) << c.name;
    }
}

// Both end in the same death camera; they differ in the half second before it, when an attack
// turns the view to the killer and an electrocution plays its own camera state.
TEST(Jugador, AnAttackTurnsTheViewAndAnElectrocutionShakesIt) {
    struct Case {
        const char* name;
        bool atacado;
        bool turns;
        const char* camaraAntes; // the camera's state before the death camera
    } cases[] = {
        {"attack", true, true, "Quieto"},
        {"electrocution", false, false, "Electrocutar"},
    };
    for (const Case& c : cases) {
        House house;
        house.openEyes();
        ASSERT_TRUE(house.controlled()) << c.name;
        c.atacado ? house.jugador->morir(true) : house.jugador->electrocutar();
        // Five frames are 0.1 s, well before the death camera at 0.5 s.
        house.frames(5);
        EXPECT_EQ(house.jugador->mirar_a->enabled(), c.turns) << c.name;
        // The component goes on turning the view while its request flag is already cleared, so the
        // turn is not started again.
        EXPECT_FALSE(house.jugador->mirar_a->activado) << c.name << ": one turn per request";
        EXPECT_TRUE(house.jugador->camara_animator->getCurrentAnimatorStateInfo(0).isName(c.camaraAntes))
            << c.name;
        // Brings the total to 30 frames, or 0.6 s, just past the start of the death camera.
        house.frames(25);
        EXPECT_TRUE(house.playing("Morir")) << c.name << ": the death camera replaces it";
    }
}

// The three rows separate falling from control. The floor gives control back to a living player
// who was falling, and must not do so for one who died on the way or whose control was taken by
// something else.
TEST(Jugador, AFallLandsOnAFloorTriggerOnlyWhileFalling) {
    struct Case {
        const char* name;
        std::function<void(Jugador&)> before; // what holds the player when he reaches the floor
        bool falls;
        bool controlled;
    } cases[] = {
        {"a fall", [](Jugador&) {}, true, true},
        {"a fall ended by death", [](Jugador& j) { j.morir(false); }, true, false},
        {"no fall: control taken by the final door", [](Jugador& j) { j.movimiento_estado(false); }, false,
         false},
    };
    for (const Case& c : cases) {
        House house;
        standIn(house, kPasillo);
        GameObject& piso = house.runtime.createObject("PisoDeCaida");
        piso.setTag("Piso");
        // On the storey below: reached after a fall of about 2.3 m.
        piso.transform().setPosition(kPasillo - Vector3(0, 3.5f, 0));
        // The top of the box is 3.25 below the player's position, and his feet about 1 below it,
        // which leaves the fall of roughly 2.3 m.
        piso.addComponent<BoxCollider>().setSize({3, 0.5f, 3});
        piso.getComponent<BoxCollider>()->setTrigger(true);
        house.frames(2);
        if (c.falls) house.jugador->asignar_en_el_aire(true);
        // Run after the fall has begun, so the death in the second row happens in mid-air.
        c.before(*house.jugador);
        EXPECT_FALSE(house.controlled()) << c.name;
        double from = house.now();
        // Ten frames are 0.2 s. At 9 m/s that is 1.8 m, short of the 2.3 m to the floor, so the
        // speed is measured while he is still falling.
        house.frames(10);
        if (c.falls) {
            float fallen = kPasillo.y - position(house).y;
            // The tolerance of 0.2 is about one frame of falling, 9 x 0.02 = 0.18 m.
            EXPECT_NEAR(fallen, 9.0f * float(house.now() - from), 0.2f) << c.name << ": a constant speed";
        } else {
            // Carried into the floor trigger without falling.
            house.jugador->transform().setPosition(piso.transform().position());
        }
        // Half a second more, enough for the remaining half metre and the landing.
        house.frames(25);
        EXPECT_FALSE(house.jugador->gravedad) << c.name << ": the floor stops the fall";
        EXPECT_FALSE(house.jugador->en_el_aire) << c.name;
        // In the last row he touches the same trigger, but since he was not falling, control stays
        // off.
        EXPECT_EQ(house.controlled(), c.controlled) << c.name;
    }
}

// The length of a move is suavidad divided by 2.5: 3.0 takes 1.2 s and 2.5 takes 1 s. It does not
// depend on the distance, so the later moves last as long although he is already close to the
// target.
TEST(Jugador, ASmoothMoveTakesSuavidadOverTwoAndAHalfSeconds) {
    House house;
    standIn(house, kPasillo);
    GameObject& destino = house.runtime.createObject("Destino");
    destino.transform().setPosition(kPasillo + Vector3(2, 0, 0));
    double start = house.now();
    house.jugador->lerp(&destino.transform(), 3.0f);
    VistaPsicopata& vista = *psicopata(house).vista_psicopata;
    house.until(start, 1.15);
    EXPECT_FALSE(house.controlled()) << "still moving";
    EXPECT_TRUE(vista.hacer_ojos_ciegos) << "the killer is blind meanwhile";
    house.until(start, 1.25);
    EXPECT_TRUE(house.controlled()) << "the move lasts 1.2 s";
    EXPECT_FALSE(vista.hacer_ojos_ciegos);
    // At the end he has covered at least 1.8 of the 2 units; the move approaches the target and
    // need not reach it exactly.
    EXPECT_GT(position(house).x, kPasillo.x + 1.8f) << "close to the target";

    // A second move replaces the first, whose end never runs.
    start = house.now();
    house.jugador->lerp(&destino.transform(), 3.0f);
    house.until(start, 0.5);
    // Starts 0.5 s into the first move, which would have ended at 1.2 s. Control still off at 1.25
    // s shows that its end was dropped; this move ends at 1.5 s.
    house.jugador->lerp(&destino.transform(), 2.5f);
    house.until(start, 1.25);
    EXPECT_FALSE(house.controlled()) << "the first move's end never runs";
    house.until(start, 1.55);
    EXPECT_TRUE(house.controlled()) << "the second move ends 1 s after it began";

    // A death during a move: the move's end leaves control off.
    house.jugador->lerp(&destino.transform(), 3.0f);
    house.frames(5);
    // The move's end has two effects that must be treated apart: the killer's sight comes back in
    // any case, but control must not return to a dead player.
    house.jugador->morir(false);
    house.until(house.now(), 2.0);
    EXPECT_FALSE(house.controlled());
    EXPECT_FALSE(vista.hacer_ojos_ciegos) << "the killer sees again all the same";
}

// Run once crouched and once standing, because the crouch must survive the death unchanged and be
// cleared only on waking.
TEST(Jugador, DeathThrowsTheHeldItemAndThePlayerWakesStandingHoweverHeDied) {
    for (bool agachado : {true, false}) {
        SCOPED_TRACE(agachado ? "died crouched" : "died standing");
        House house;
        house.openEyes();
        auto* martillo = house.runtime.find("Martillo2")->getComponent<Objeto>();
        martillo->accion_general();
        house.frames(1);
        ASSERT_EQ(Cartera::cartera->objeto_en_mano, martillo);
        // Shows the hammer's model in the hands explicitly, so that the check below has something
        // to see hidden.
        ObjetosEnMano::activar_elemento(ObjetosEnMano::martillo.get(), "");
        // Written straight to the movement controller just before the death, to set the posture he
        // dies in.
        house.jugador->controlador_movimiento->crouch = agachado;
        house.jugador->morir(true);
        house.frames(1);
        EXPECT_EQ(Cartera::cartera->objeto_en_mano, nullptr) << "out of the hands";
        EXPECT_TRUE(martillo->gameObject().activeSelf() && martillo->arrojado) << "thrown";
        EXPECT_FALSE(ObjetosEnMano::martillo->activeSelf()) << "its model hidden";
        EXPECT_EQ(house.jugador->controlador_movimiento->crouch, agachado) << "as he was while dead";
        // The placing in the locked room comes at 4 s, and that is when he is made to stand.
        house.until(house.now(), 4.1);
        EXPECT_FALSE(house.jugador->controlador_movimiento->crouch) << "wakes standing";
    }
}

// The killer catches the player, who stands still where he patrols to, six times: the hour label
// reads each hour once, the player wakes in the locked room five times, and the sixth death ends
// the game in the menu.
TEST(Jugador, SixCatchesByTheKillerEndTheGame) {
    // No death is called here: the killer has to patrol, see the player and catch him by himself,
    // so the test covers the whole chain from his sight to the menu.
    House house;
    EstadoJuego::estadoJuego->modoFantasma = false; // he hunts by sight
    // Chosen before the first banner, because the labels collected below are compared as text in
    // this language.
    ManagerIdioma::managerIdioma->EstablecerIdioma(1);
    std::vector<std::string> horas;
    bool banner = false;
    // Frames until done holds, reading the hour label each time it shows.
    auto run = [&](const std::function<bool()>& done, double seconds) {
        // The wait ends on the condition or after the given seconds of game time, whichever comes
        // first, and the last line reports whether the condition holds.
        double from = house.now();
        while (house.now() < from + seconds && !done()) {
            house.frames(1);
            // Leaves at once when the house is gone, before the HUD or the predicate is used
            // again, since both belong to the unloaded scene. It gives true if the new scene is
            // the menu.
            if (house.scene() != "EscenaJuego") return house.scene() == "EscenaMenu";
            bool shown = house.shown(&UI_Canvas::hora);
            // The label is read on the frame the banner appears and not while it stays up, so each
            // showing adds one entry.
            if (shown && !banner) horas.push_back(house.hud(&UI_Canvas::hora)->getComponent<Text>()->text);
            banner = shown;
        }
        return done();
    };
    int despertares = 0;
    for (int muerte = 1; muerte <= 6; ++muerte) {
        Psicopata& p = psicopata(house);
        // Waits for the destination too, because it is dereferenced next to place the player.
        ASSERT_TRUE(run(
            [&] { return p.estado() == Psicopata::Estado::Patrullando && p.EstadoPatrulla->destino_actual; },
            120))
            << "death " << muerte << ": he patrols";
        // The waypoint lies on the floor and the player's position is at the middle of his body,
        // so he is raised by 0.99, as in kPasillo.
        house.jugador->transform().setPosition(p.EstadoPatrulla->destino_actual->position() +
                                               Vector3(0, 0.99f, 0));
        ASSERT_TRUE(run([&] { return house.jugador->muerto; }, 120))
            << "death " << muerte << ": he catches him";
        if (muerte == 1) {
            // A condition that never holds makes this a plain wait. At 0.4 s the killer has had
            // time to turn and the blood has not come yet.
            run([] { return false; }, 0.4);
            Vector3 hacia = house.jugador->transform().position() - p.transform().position();
            Vector3 frente = p.transform().forward();
            // Height is removed from both vectors, so just the horizontal turn is judged. A dot
            // product above 0.98 means within about 11 degrees.
            hacia.y = frente.y = 0.0f;
            EXPECT_GT(glm::dot(math::normalized(hacia), math::normalized(frente)), 0.98f)
                << "his look-at turned him to the player";
        }
        // The sixth death has no respawn, so waiting for him to wake would fail.
        if (muerte == 6) break;
        const Vector3 encerrado = house.jugador->posicion_encerrado;
        ASSERT_TRUE(run([&] { return !house.jugador->muerto; }, 5)) << muerte;
        // The comparison adds 1 when he woke in the locked room and 0 when he did not.
        despertares += near(position(house), encerrado);
    }
    EXPECT_EQ(despertares, 5) << "woke in the locked room after each of the first five";
    // The menu loads a little over 21 s after the death. Here true can only come from the scene
    // change inside run, as the condition itself never holds.
    EXPECT_TRUE(run([] { return false; }, 25)) << "the sixth death loads the menu";
    EXPECT_EQ(house.scene(), "EscenaMenu");
    // Six deaths give five labels, since the last one shows no banner, and a repeated or skipped
    // hour would change the list.
    EXPECT_EQ(horas, (std::vector<std::string>{"01:00", "02:00", "03:00", "04:00", "05:00 (ultima hora)"}));
}

// The expected points are sampled from the navigation mesh itself instead of being written as
// numbers, so they follow the mesh if it is built differently.
TEST(Jugador, TheChasePointIsTheMeshUnderThePlayerOrNearTheOriginOverNothing) {
    House house;
    // Looks for the mesh point nearest to the given place within the radius. A miss is recorded as
    // a failure, so a bad expectation can't pass unnoticed.
    auto sample = [](const Vector3& from, float radius) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::samplePosition(from, hit, radius, NavMesh::AllAreas));
        return hit.position;
    };
    // The duct is one object, so both of its ends must give the point near its pivot, however far
    // along it the player is.
    const Vector3 conducto = house.runtime.find("PisoConducto")->transform().position();
    struct Case {
        const char* name;
        Vector3 body;
        Vector3 point;
    } cases[] = {
        {"on a floor: under the feet", kPasillo, sample({6.0f, 3.0f, 7.0f}, 2.0f)},
        {"on the ghost duct's west end: near its pivot", {14.3f, -2.01f, 3.0f}, sample(conducto, 2.0f)},
        {"on the ghost duct's east end: the same", {15.7f, -2.01f, 3.0f}, sample(conducto, 2.0f)},
        {"high over the roof: near the world origin", {6.0f, 20.0f, 7.0f}, sample({0, 0, 0}, 100.0f)},
    };
    house.jugador->movimiento_estado(false); // held where put, even in the low duct
    for (const Case& c : cases) {
        house.jugador->transform().setPosition(c.body);
        // Lets the new position take effect before the point is asked for.
        house.frames(2);
        EXPECT_TRUE(near(house.jugador->posicion_para_la_persecucion(), c.point, 0.01f)) << c.name;
    }
    // Guards the table itself: if the point under the feet and the one near the origin were the
    // same place, the rows could not tell the two rules apart.
    EXPECT_GT(math::distance(cases[0].point, cases[3].point), 5.0f) << "the two rules give places apart";
}
