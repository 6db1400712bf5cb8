// The enemy controller: the values of each difficulty, which noises he takes, the rest and
// the wake-up, and that a stopped clock stops him.
#include "tests/support/EnemyWorld.h"

#include "ControladorFPS/Scripts/UI/FP_Joystick.h"
#include "Utility/DragRigidbody.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enemytest;

// Each set holds its own numbers, so the expected column tells which one was copied: dificultad 2
// must give 2, 20, 0.2 and 2, the values put in the N fields.
TEST(Psicopata, EachDifficultyCopiesItsValueSet) {
    struct Case {
        int dificultad;
        float patrulla, persecucion, alerta, dormir;
    } cases[] = {
        {0, 4, 40, 0.4f, 4}, // extreme
        {1, 3, 30, 0.3f, 3}, // hard
        {2, 2, 20, 0.2f, 2}, // normal
        {3, 1, 10, 0.1f, 1}, // easy
        {4, 4, 40, 0.4f, 4}, // ghost: the extreme set
        {7, 9, 90, 0.9f, 9}, // unknown: the data's live values stay
        {-1, 9, 90, 0.9f, 9},
    };
    for (const Case& c : cases) {
        World world;
        world.floor();
        world.estado->dificultad = EstadoJuego::Dificultad(c.dificultad);
        Psicopata& p = world.enemy({0, 0, 0}).psicopata;
        // The live fields start with values that no set holds. A row that expects 9, 90, 0.9 and 9
        // therefore proves that nothing was copied over them.
        p.velocidadPatrulla = 9, p.velocidadPersecucion = 90, p.velocidadAlerta = 0.9f, p.tiempoDormir = 9;
        p.velocidadPatrullaF = 1, p.velocidadPersecucionF = 10, p.velocidadAlertaF = 0.1f,
        p.tiempoDormirF = 1;
        p.velocidadPatrullaN = 2, p.velocidadPersecucionN = 20, p.velocidadAlertaN = 0.2f,
        p.tiempoDormirN = 2;
        p.velocidadPatrullaD = 3, p.velocidadPersecucionD = 30, p.velocidadAlertaD = 0.3f,
        p.tiempoDormirD = 3;
        p.velocidadPatrullaE = 4, p.velocidadPersecucionE = 40, p.velocidadAlertaE = 0.4f,
        p.tiempoDormirE = 4;
        // The first frame makes the copy, so the difficulty and all the sets have to be in place
        // before it.
        world.steps(1);
        EXPECT_EQ(p.velocidadPatrulla, c.patrulla) << c.dificultad;
        EXPECT_EQ(p.velocidadPersecucion, c.persecucion) << c.dificultad;
        EXPECT_EQ(p.velocidadAlerta, c.alerta) << c.dificultad;
        EXPECT_EQ(p.tiempoDormir, c.dormir) << c.dificultad;
    }
}

// A taken noise shows in two ways: the chase component is switched on and the destination moves to
// the noise. A refused one must leave both as they were.
TEST(Psicopata, TakesANoiseOnlyWhenFarEnoughOrForcedAndFree) {
    const Vector3 destino{5, 0, 0};
    struct Case {
        const char* name;
        bool conDestino; // a destination was accepted before the noise
        // The noise is also lifted 0.3, so a distance of 0.3 puts it at (5.3, 0.3, 0), about 0.42
        // from the destination in a straight line, and that still counts as within the stopping
        // distance.
        float distancia; // of the noise from that destination, along x
        bool forzar, inmovil, atacando;
        bool tomado;
    } cases[] = {
        {"beyond the stopping distance", true, 3.0f, false, false, false, true},
        {"within the stopping distance", true, 0.3f, false, false, false, false},
        {"within, but forced", true, 0.3f, true, false, false, true},
        {"held still", true, 3.0f, false, true, false, false},
        {"held still, even forced", true, 3.0f, true, true, false, false},
        {"attacking", true, 3.0f, false, false, true, false},
        {"no destination yet: a noise at the world origin counts", false, -5.0f, false, false, false, true},
    };
    for (const Case& c : cases) {
        World world;
        world.floor();
        Enemy e = world.enemy({-8, 0, 0});
        world.steps(2);
        // The destination is given while he is still free. With inmovil already set it would be
        // refused, and the held rows would start without one.
        if (c.conDestino) e.psicopata.actualizar_destino(destino, Psicopata::PersiguiendoA::PuntoDeDestino);
        const auto antes = e.psicopata.destino_actual;
        e.psicopata.inmovil = c.inmovil;
        e.psicopata.atacando = c.atacando;
        Transform& ruido = world.marker("Ruido", destino + Vector3(c.distancia, 0.3f, 0));
        e.psicopata.nuevo_ruido(ruido, c.forzar);
        EXPECT_EQ(e.persecucion.enabled(), c.tomado) << c.name;
        if (c.tomado) {
            ASSERT_TRUE(e.psicopata.destino_actual) << c.name;
            // The limit of 0.35 leaves room for the 0.3 by which the noise hangs above the floor,
            // since the destination lies on the mesh.
            EXPECT_LT(glm::distance(*e.psicopata.destino_actual, ruido.position()), 0.35f) << c.name;
            // Going after a noise uses the chase component but leaves persiguiendo false, so the
            // enabled component alone does not mean that flag is set.
            EXPECT_FALSE(e.psicopata.persiguiendo) << c.name;
            EXPECT_FALSE(e.psicopata.en_reposo) << c.name;
        } else {
            EXPECT_EQ(e.psicopata.destino_actual, antes) << c.name;
        }
    }
}

TEST(Psicopata, ANoiseOffTheMeshIsOneErrorAndChangesNothing) {
    World world;
    world.floor();
    Enemy e = world.enemy({0, 0, 0});
    world.steps(2);
    // The capture starts after the two start-up frames, so the count of one belongs to the noise
    // alone.
    LogCapture log;
    // Forcing the noise rules out the distance check as the reason for the refusal; only the
    // failed sampling of the mesh is left.
    e.psicopata.nuevo_ruido(world.marker("Lejos", {0, 0, 60}), true);
    EXPECT_EQ(log.errors("NavMesh sampling detected no hit"), 1);
    EXPECT_FALSE(e.psicopata.destino_actual);
    EXPECT_TRUE(e.psicopata.en_reposo);
    EXPECT_FALSE(e.persecucion.enabled());
}

TEST(Psicopata, RestsFortySecondsThenPatrols) {
    World world;
    Enemy e = world.patrolBetween(6);
    // The two waits bracket the forty seconds: at 39.9 he must still rest, and at 40.1 the patrol
    // must have taken over.
    world.seconds(39.9f);
    EXPECT_TRUE(e.psicopata.en_reposo);
    EXPECT_EQ(e.psicopata.estado(), Psicopata::Estado::EnReposo);
    EXPECT_LT(glm::distance(e.position(), Vector3(0.0f)), 0.1f);
    world.seconds(0.2f);
    EXPECT_TRUE(e.patrulla.enabled());
    EXPECT_FALSE(e.psicopata.en_reposo);
    EXPECT_EQ(e.psicopata.estado(), Psicopata::Estado::Patrullando);
    EXPECT_EQ(e.agent.speed, 2.0f) << "the hard set's patrol speed";
}

TEST(Psicopata, AStoppedClockFreezesHim) {
    World world;
    Enemy e = world.patrolBetween(15);
    // 4410 samples at 44100 Hz last 0.1 s, so a line can begin and end between two looks at the
    // source. That is why the test compares cue, which changes when a line is played, instead of
    // asking whether the source is playing.
    e.psicopata.voces = {AudioClip::create(4410, 1, 44100)};
    GameObject& voz = world.runtime.createObject("Voz");
    auto& fuente = voz.addComponent<AudioSource>();
    fuente.playOnAwake = false;
    e.psicopata.fuenteVoz = &fuente;
    world.seconds(41.0f);
    ASSERT_TRUE(e.patrulla.enabled());
    // One more second gets him walking, so that the recorded place, step time and cue come from a
    // patrol under way.
    world.seconds(1.0f);
    const Vector3 donde = e.position();
    const float paso = e.psicopata.ultimoPaso;
    const unsigned cue = fuente.cue();

    Time::setTimeScale(0.0f);
    world.seconds(30.0f); // past the next step, the next voice line and the alert's wait
    EXPECT_LT(glm::distance(e.position(), donde), 1e-4f);
    EXPECT_EQ(e.psicopata.ultimoPaso, paso);
    EXPECT_EQ(fuente.cue(), cue);
    EXPECT_TRUE(e.patrulla.enabled());

    // The time scale is static and outlives this world, so it has to go back to 1, for the rest of
    // this test and for the ones after it.
    Time::setTimeScale(1.0f);
    // Sixteen seconds cover the longest wait for a voice line, 15 s, so a new cue is certain if
    // the pending call survived the stop.
    world.seconds(16.0f);
    EXPECT_GT(glm::distance(e.position(), donde), 1.0f);
    EXPECT_GT(e.psicopata.ultimoPaso, paso);
    EXPECT_NE(fuente.cue(), cue) << "a voice line within 15 s";
}

TEST(Psicopata, StepsFollowTheSpeedOfHisState) {
    World world;
    Enemy e = world.patrolBetween(15);
    world.seconds(41.0f);
    ASSERT_TRUE(e.patrulla.enabled());
    // The interval is 0.8 divided by the speed of the current state: 0.4 s at the patrol's 2 and
    // 0.2 s at the chase's 4.
    EXPECT_FLOAT_EQ(e.psicopata.tiempo_entre_pasos(), 0.8f / 2.0f);
    // No frame runs between the noise and the checks, so the chase, its speed and the shorter
    // interval must all be in force when the call returns.
    e.psicopata.nuevo_ruido(world.marker("Ruido", {0, 0, 8}), false);
    ASSERT_TRUE(e.persecucion.enabled());
    EXPECT_FLOAT_EQ(e.psicopata.tiempo_entre_pasos(), 0.8f / 4.0f);
    EXPECT_EQ(e.agent.speed, 4.0f);
}

TEST(Psicopata, AnEmptyVoiceListStaysSilentAndKeepsTrying) {
    World world;
    Enemy e = world.patrolBetween(15);
    GameObject& voz = world.runtime.createObject("Voz");
    auto& fuente = voz.addComponent<AudioSource>();
    fuente.playOnAwake = false;
    e.psicopata.fuenteVoz = &fuente;
    world.seconds(41.0f);
    ASSERT_FALSE(e.psicopata.en_reposo);
    const unsigned cue = fuente.cue();
    // With at most 15 s between attempts, 31 s hold at least two of them. The call still pending
    // afterwards shows that an empty list does not break the chain.
    world.seconds(31.0f);
    EXPECT_EQ(fuente.cue(), cue);
    // The pending call is looked up by its name as a string, so renaming the method means changing
    // this text too.
    EXPECT_TRUE(e.psicopata.isInvoking("reproducir_voz"));
}

TEST(Psicopata, ANoiseDuringTheKnockOutLeavesNoChaseBehindOnceHeWakes) {
    World world;
    Enemy e = world.patrolBetween(15);
    world.seconds(41.0f);
    ASSERT_TRUE(e.patrulla.enabled());
    // Knocked out: the agent is off.
    e.psicopata.desmayado = true;
    e.agent.setEnabled(false);
    const auto destino = e.psicopata.destino_actual;
    // With the agent off the noise is only half taken: the chase component goes on, but the
    // destination stays the old one. The state still reads Desmayado, which comes before the
    // chase.
    e.psicopata.nuevo_ruido(world.marker("Ruido", {0, 0, 8}), false);
    EXPECT_TRUE(e.persecucion.enabled());
    EXPECT_EQ(e.psicopata.destino_actual, destino);
    EXPECT_EQ(e.psicopata.estado(), Psicopata::Estado::Desmayado);
    world.seconds(5.0f);
    EXPECT_TRUE(e.persecucion.enabled()) << "the chase waits while the agent is off";
    // He wakes at a waypoint with his agent on again: the chase has nowhere to go and ends.
    e.psicopata.desmayado = false;
    e.agent.setEnabled(true);
    e.agent.warp(world.runtime.find("A")->transform().position());
    world.steps(2);
    EXPECT_TRUE(e.alerta.enabled());
    // The alert lasts 3 s here, and the extra 0.1 s lets it hand over to the patrol. The way back
    // is chase, alert, patrol.
    world.seconds(0.5f * 6.0f + 0.1f);
    EXPECT_TRUE(e.patrulla.enabled());
}

TEST(Psicopata, TheEndOfTheRespawnReleasesHimIntoAPatrolFromRest) {
    World world;
    Transform& sotano = world.marker("Sotano", {0, 0, -10});
    Enemy e = world.patrolBetween(15);
    world.seconds(41.0f);
    // What the attack and the respawn leave: attacking, warped to the cellar, held still.
    e.psicopata.atacando = true;
    e.agent.warp(sotano.position());
    e.psicopata.inmovil = true;
    e.psicopata.mirar_a->setEnabled(true);
    e.psicopata.mirar_a->activado = true;
    const auto destino = e.psicopata.destino_actual;

    // The patrol is enabled while inmovil is still set, so its first pick is refused and he stays
    // at rest with the old destination. Only then is he released, and a later frame makes the pick
    // that counts.
    e.psicopata.resetear_despues_del_ataque();
    EXPECT_TRUE(e.patrulla.enabled());
    EXPECT_FALSE(e.psicopata.atacando);
    EXPECT_FALSE(e.psicopata.mirar_a->enabled() || e.psicopata.mirar_a->activado) << "his look-at off again";
    EXPECT_FALSE(e.psicopata.inmovil);
    EXPECT_TRUE(e.psicopata.en_reposo) << "the patrol's first pick came while he was still held";
    EXPECT_EQ(e.psicopata.destino_actual, destino);
    world.steps(2);
    EXPECT_FALSE(e.psicopata.en_reposo) << "the next pick is taken";
    EXPECT_EQ(e.psicopata.destino_actual, e.patrulla.destino_actual->position());
}

TEST(Psicopata, TheDraggingSoundPlaysOnlyWhileHisBodyIsDraggedAndThePlayerMoves) {
    struct Case {
        const char* name;
        bool arrastrando, moviendose;
        bool suena;
    } cases[] = {
        {"still", false, false, false},
        {"dragged, the player standing", true, false, false},
        {"the player walking, nothing dragged", false, true, false},
        {"dragged while the player walks", true, true, true},
    };
    for (const Case& c : cases) {
        World world;
        Enemy e = world.patrolBetween(15);
        auto& fuente = world.marker("Extra", {0, 1.6f, 0}).gameObject().addComponent<AudioSource>();
        fuente.playOnAwake = false;
        fuente.loop = true;
        // 80000 samples at 8000 Hz make a clip of 10 s, and it loops, so silence in this test
        // can't come from the clip running out.
        fuente.clip = AudioClip::create(80000, 1, 8000);
        e.psicopata.fuenteExtra = &fuente;
        auto& arrastre = e.object.addComponent<DragRigidbody>();
        e.psicopata.drag_rigidbody = &arrastre;
        auto& joystick = world.marker("Joystick", {0, 0, 0}).gameObject().addComponent<FP_Joystick>();
        e.psicopata.joystick = &joystick;
        world.steps(1);
        arrastre.esta_arrastrando = c.arrastrando;
        joystick.enMovmiento = c.moviendose;
        world.steps(1);
        EXPECT_EQ(fuente.isPlaying(), c.suena) << c.name;
        // The joystick keeps its value, so in the last row the player is still walking and only
        // the end of the drag can stop the sound.
        arrastre.esta_arrastrando = false;
        world.steps(1);
        EXPECT_FALSE(fuente.isPlaying()) << c.name << ": stops the first frame the drag ends";
    }
}

TEST(Psicopata, TheSolidColliderStaysOffWhileThePlayerIsInsideHisVolume) {
    struct Case {
        const char* name;
        bool dentro; // the player stays in his trigger volume
        bool estado;
        bool solido;
    } cases[] = {
        {"searching, the player away", false, true, true},
        {"searching, the player inside", true, true, false},
        {"moving", false, false, false},
    };
    for (const Case& c : cases) {
        World world;
        Enemy e = world.patrolBetween(15);
        Jugador& jugador = world.player({10, 0, 10});
        Collider& cuerpo = *jugador.getComponent<CharacterController>();
        world.steps(1);
        // The trigger calls are made by hand, with the player standing well away, so the row alone
        // decides whether he counts as inside.
        if (c.dentro) e.psicopata.onTriggerStay(cuerpo);
        e.psicopata.ColliderModoFantasmaActivado(c.estado);
        EXPECT_EQ(e.psicopata.colliderModoFantasma->enabled(), c.solido) << c.name;
        e.psicopata.onTriggerExit(cuerpo);
        // Leaving clears the block, and the repeated request then decides alone: the row with the
        // player inside goes from off to on, while the moving row stays off.
        e.psicopata.ColliderModoFantasmaActivado(c.estado);
        EXPECT_EQ(e.psicopata.colliderModoFantasma->enabled(), c.estado) << c.name << ": once he has left";
    }
}
