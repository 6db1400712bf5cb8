// A killer who lacks one of his three states: missing at his first frame, he says so and
// hears no noise; lost later, the state that would hand over to it ends where it is.
#include "tests/support/EnemyWorld.h"

#include <gtest/gtest.h>

using namespace enemytest;

TEST(PsicopataSinEstado, MissingAtTheFirstFrameIsOneErrorAndNoNoiseStartsAChase) {
    struct Case {
        const char* falta;
        Ref<EstadoPatrulla> Psicopata::*patrulla;
        Ref<EstadoAlerta> Psicopata::*alerta;
        Ref<EstadoPersecucion> Psicopata::*persecucion;
    } cases[] = {
        {"EstadoPatrulla", &Psicopata::EstadoPatrulla, nullptr, nullptr},
        {"EstadoAlerta", nullptr, &Psicopata::EstadoAlerta, nullptr},
        {"EstadoPersecucion", nullptr, nullptr, &Psicopata::EstadoPersecucion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falta);
        World world;
        Enemy e = world.patrolBetween(15);
        if (c.patrulla) (e.psicopata.*c.patrulla).reset();
        if (c.alerta) (e.psicopata.*c.alerta).reset();
        if (c.persecucion) (e.psicopata.*c.persecucion).reset();
        LogCapture log;
        world.steps(1);
        EXPECT_EQ(log.errors("falta EstadoPatrulla, EstadoAlerta y EstadoPersecucion"), 1);
        EXPECT_FALSE(e.psicopata.enabled());
        e.psicopata.nuevo_ruido(world.marker("Ruido", {0, 0, 8}), true);
        world.seconds(45.0f);
        EXPECT_FALSE(e.persecucion.enabled());
        EXPECT_FALSE(e.patrulla.enabled()) << "he never wakes";
        EXPECT_EQ(log.errors(), 1);
    }
}

TEST(PsicopataSinEstado, AStateLostLaterEndsWithoutHandingOver) {
    // The chase and the patrol hand over to the alert; the alert to the patrol.
    World world;
    Enemy e = world.patrolBetween(3);
    world.seconds(41.0f);
    ASSERT_TRUE(e.patrulla.enabled());
    world.runtime.destroy(e.alerta);
    world.steps(1);
    ASSERT_FALSE(e.psicopata.EstadoAlerta);
    LogCapture log;
    world.seconds(5.0f); // the patrol reaches its waypoint
    EXPECT_TRUE(e.patrulla.enabled());
    e.psicopata.nuevo_ruido(world.marker("Ruido", {0, 0, 4}), false);
    ASSERT_TRUE(e.persecucion.enabled());
    world.seconds(5.0f); // and the chase its noise
    EXPECT_TRUE(e.persecucion.enabled());
    EXPECT_LT(glm::distance(e.position(), Vector3(0, 0, 4)), 1.0f);
    EXPECT_EQ(log.errors(), 0);

    World other;
    Enemy f = other.patrolBetween(3);
    other.seconds(41.0f);
    f.psicopata.nuevo_ruido(other.marker("Ruido", {0, 0, 2}), false);
    other.seconds(3.0f);
    ASSERT_TRUE(f.alerta.enabled());
    other.runtime.destroy(f.patrulla);
    LogCapture otherLog;
    other.seconds(4.0f); // the alert's 0.5 × 6 s are over
    EXPECT_TRUE(f.alerta.enabled());
    EXPECT_EQ(otherLog.errors(), 0);
}
