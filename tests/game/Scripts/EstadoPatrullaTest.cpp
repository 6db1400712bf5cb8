// The patrol and the search that follows each arrival: the waypoint pick never repeats the
// last one, and the search lasts six times the alert value.
#include "tests/support/EnemyWorld.h"

#include <gtest/gtest.h>

#include <map>

using namespace enemytest;

// Two waypoints is the tightest case, where the picks have to alternate; three and five leave a
// real choice.
TEST(EstadoPatrulla, APickNeverRepeatsTheLastAndReachesEveryWaypoint) {
    for (int n : {2, 3, 5}) {
        World world;
        world.floor();
        std::vector<Transform*> puntos;
        for (int i = 0; i < n; ++i)
            puntos.push_back(&world.marker("Punto" + std::to_string(i), {float(3 * i) - 6.0f, 0, 4}));
        Enemy e = world.enemy({0, 0, 0}, puntos);
        world.steps(1);
        std::map<Transform*, int> veces;
        Transform* anterior = puntos[0]; // the first pick never takes the one placed first
        for (int draw = 0; draw < 1000; ++draw) {
            e.patrulla.actualizar_destino();
            Transform* elegido = e.patrulla.destino_actual.get();
            ASSERT_NE(elegido, anterior) << n << " waypoints, draw " << draw;
            // The pick is moved to slot 0 of the list, which marks it as the one the next draw has
            // to leave out.
            ASSERT_EQ(e.patrulla.puntos_de_camino[0].get(), elegido) << "slot 0 holds the last pick";
            ++veces[elegido];
            anterior = elegido;
        }
        // The map holds only waypoints that were picked, so its size equals n when none was missed
        // in the 1000 draws.
        EXPECT_EQ(int(veces.size()), n) << n << " waypoints";
        // The patrol also hands the position of its pick to the killer, as an optional that must
        // be filled by now.
        EXPECT_EQ(e.psicopata.destino_actual.value(), anterior->position());
    }
}

TEST(EstadoPatrulla, OneWaypointIsUsedAgainAndNoneLogsOnce) {
    World world;
    world.floor();
    Transform& solo = world.marker("Solo", {4, 0, 4});
    Enemy uno = world.enemy({0, 0, 0}, {&solo});
    world.steps(1);
    uno.patrulla.actualizar_destino();
    uno.patrulla.actualizar_destino();
    EXPECT_EQ(uno.patrulla.destino_actual.get(), &solo);

    World vacio;
    vacio.floor();
    Enemy ninguno = vacio.enemy({0, 0, 0});
    // Starts capturing after the set-up, so the count covers just the two picks. Both meet the
    // empty list, yet one error is logged.
    LogCapture log;
    ninguno.patrulla.actualizar_destino();
    ninguno.patrulla.actualizar_destino();
    EXPECT_EQ(log.errors("puntos_de_camino"), 1);
    EXPECT_FALSE(ninguno.psicopata.destino_actual);
}

// Both waypoints lie about 3 m ahead, so the walk is short whichever is picked.
TEST(EstadoPatrulla, ArrivalSearchesForSixTimesTheAlertValueThenPatrolsAgain) {
    World world;
    world.floor();
    Transform& a = world.marker("A", {0, 0, 3});
    Transform& b = world.marker("B", {0, 0, 3.2f});
    Enemy e = world.enemy({0, 0, 0}, {&a, &b});
    e.psicopata.activar_estado(e.patrulla);
    ASSERT_TRUE(world.runtime.clock().time < 1.0); // before the wake-up timer
    int frames = 0;
    // The frame limit keeps the test from hanging if he never arrives; the assertion after it then
    // fails.
    while (!e.alerta.enabled() && frames++ < 500)
        world.steps(1);
    ASSERT_TRUE(e.alerta.enabled()) << "arrived at a waypoint";
    EXPECT_TRUE(e.agent.isStopped);
    EXPECT_EQ(e.agent.speed, 2.0f) << "the search leaves the speed alone";
    // An alert value of 0.5 gives a search of 3 s. It is checked at about 2.9 s, still searching,
    // and at about 3.1 s, patrolling again.
    world.seconds(0.5f * 6.0f - 0.1f);
    EXPECT_TRUE(e.alerta.enabled());
    world.seconds(0.2f);
    EXPECT_TRUE(e.patrulla.enabled());
    EXPECT_FALSE(e.alerta.enabled());
}
