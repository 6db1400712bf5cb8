// The final door: the quota of each difficulty, the action at, below and beyond it, and the
// opening, which runs once.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Musica.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;
using D = EstadoJuego::Dificultad;

// Sets up the final door with what its opening touches: the two room doors, the final psychopath
// and the two locks that swing with it. The tests set the lock count, step a frame so the door
// compares it with the difficulty's quota and updates its action, then use it. An accepted use
// opens the door once, plays its sounds, fades the music and starts the timer that swaps the room
// doors.
struct DoorWorld : PuzzleWorld {
    GameObject& sala_abierta = runtime.createObject("PuertaDeSalaAbierta");
    GameObject& sala_cerrada = runtime.createObject("PuertaDeSalaCerrada");
    GameObject& psicopata = runtime.createObject("PsicopataFinal");
    GameObject& electrica = runtime.createObject("TrabaElectricidad");
    GameObject& roja = runtime.createObject("TrabaLlaveRoja");
    PuertaFinal& puerta =
        build<PuertaFinal>("PuertaFinal", {0, 0, 5}, [](GameObject& o) { o.addComponent<Animator>(); });

    explicit DoorWorld(D dificultad) {
        // The difficulty and the door's references must be in place before the step below, the
        // door's first frame.
        EstadoJuego::estadoJuego->dificultad = dificultad;
        // What the opening switches on starts inactive, so its later activeSelf proves the change.
        sala_cerrada.setActive(false);
        psicopata.setActive(false);
        puerta.traba_con_electricidad = &electrica;
        puerta.candado_rojo = &roja;
        puerta.psicopataFinal = &psicopata;
        puerta.puertaDeSalaAbierta = &sala_abierta;
        puerta.puertaDeSalaCerrada = &sala_cerrada;
        steps(1);
    }
    // Writes the count directly and steps once, because the door's action follows the count only
    // on a frame.
    Accion con(int trabas) {
        puerta.trabas_desbloqueadas = trabas;
        steps(1);
        return puerta.accion;
    }
};

} // namespace

TEST(PuertaFinal, TheQuotaOfEachDifficultyAndTheActionAroundIt) {
    struct Case {
        D dificultad;
        // -1 stands for a difficulty outside the known ones, which has no quota.
        int cuota;
    } cases[] = {{D::Extrema, 5},  {D::Dificil, 5}, {D::Normal, 4}, {D::Facil, 3},
                 {D::Fantasma, 5}, {D(5), -1},      {D(-1), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dificultad));
        DoorWorld world(c.dificultad);
        EXPECT_EQ(world.puerta.trabas_a_desbloquear(), c.cuota);
        if (c.cuota < 0) {
            // The count -1 matters most: it equals the quota of -1, so comparing the two alone
            // would make the door usable.
            for (int trabas : {-1, 0, 3, 5, 6})
                EXPECT_EQ(world.con(trabas), Accion::SinAccion) << "never usable, with " << trabas;
            continue;
        }
        EXPECT_EQ(world.con(c.cuota - 1), Accion::SinAccion);
        world.puerta.accion_general();
        EXPECT_FALSE(world.puerta.abierta) << "one lock short, the use does nothing";
        EXPECT_EQ(world.con(c.cuota), Accion::Agarrar);
        // A lock counted beyond the quota (the hook) must not shut the exit for good.
        EXPECT_EQ(world.con(c.cuota + 1), Accion::Agarrar);
        world.puerta.accion_general();
        EXPECT_TRUE(world.puerta.abierta);
    }
}

TEST(PuertaFinal, TheOpeningRunsOnceAndSwapsTheRoomDoorFiveSecondsLater) {
    DoorWorld world(D::Facil);
    world.con(3);
    world.puerta.accion_general();
    EXPECT_TRUE(world.puerta.abierta);
    EXPECT_TRUE(world.psicopata.activeSelf());
    EXPECT_EQ(world.electrica.transform().parent(), &world.puerta.transform()) << "swings with the door";
    EXPECT_EQ(world.roja.transform().parent(), &world.puerta.transform());
    float volumen = 0;
    EXPECT_EQ(world.times(&Sonidos::abrir_puerta_de_metal, &volumen), 1);
    EXPECT_FLOAT_EQ(volumen, 0.7f);
    EXPECT_EQ(world.times(&Sonidos::suspenso_3, &volumen), 1);
    EXPECT_FLOAT_EQ(volumen, 0.2f);

    // 2.0 s and then 2.9 s reach about 4.9 s, just short of the swap; the 0.2 s that follow carry
    // it to about 5.1 s. A timer restarted by the second use would fire only near 7 s.
    world.steps(int(2.0f / kStep));
    world.puerta.accion_general();
    EXPECT_EQ(world.times(&Sonidos::abrir_puerta_de_metal), 1) << "a second use does nothing";
    world.steps(int(2.9f / kStep));
    EXPECT_TRUE(world.sala_abierta.activeSelf());
    world.steps(int(0.2f / kStep));
    EXPECT_FALSE(world.sala_abierta.activeSelf()) << "5 s after the opening, not after the second use";
    EXPECT_TRUE(world.sala_cerrada.activeSelf());
    EXPECT_EQ(world.puerta.isInvoking("preparar_puerta"), false) << "one timer only";
}

TEST(PuertaFinal, EachReleasedLockCountsOnTheSceneDoor) {
    DoorWorld world(D::Normal);
    PuertaFinal::traba_desbloqueada();
    // Called on the class, as the locks do not hold the door: the count must find the one in the
    // scene.
    PuertaFinal::traba_desbloqueada();
    EXPECT_EQ(world.puerta.trabas_desbloqueadas, 2);
    world.runtime.destroy(world.puerta.gameObject());
    world.steps(1);
    PuertaFinal::traba_desbloqueada(); // without a final door the count goes nowhere
}

TEST(PuertaFinal, TheOpeningFadesTheMusicOut) {
    DoorWorld world(D::Facil);
    GameObject& musica = world.runtime.createObject("Musica");
    AudioSource& fuente = musica.addComponent<AudioSource>();
    fuente.volume = 0.4f;
    musica.addComponent<Musica>().fuente = &fuente;
    world.con(3);
    // A second with enough locks but no use shows that the fade waits for the opening itself.
    world.steps(int(1.0f / kStep));
    EXPECT_FLOAT_EQ(fuente.volume, 0.4f) << "not before the opening";
    world.puerta.accion_general();
    world.steps(int(0.4f / kStep));
    // The volume falls by 0.5 a second: 0.4 - 0.5 * 0.4 = 0.2, give or take the fade of one step.
    EXPECT_NEAR(fuente.volume, 0.2f, 0.5f * kStep);
    // After 0.9 s in all the straight line would give 0.4 - 0.45 = -0.05, so this also checks that
    // the volume stops at 0.
    world.steps(int(0.5f / kStep));
    EXPECT_FLOAT_EQ(fuente.volume, 0.0f);
}
