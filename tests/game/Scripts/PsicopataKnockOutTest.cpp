// The killer knocked out: limp, hidden for the last 3 s, awake again at the patrol waypoint
// farthest from the player, with his bones animated again.
#include "tests/support/EnemyWorld.h"

#include "Scripts/Agitacion.h"
#include "Scripts/Mirar_A.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enemytest;

namespace {

// The player stands at x = 5, which is 1 from waypoint A and 11 from B, so B is where he should
// wake.
struct KnockedOut {
    World world;
    Enemy e = world.patrolBetween(6.0f); // waypoints A at x = 6, B at x = -6
    World::Ragdoll huesos = world.ragdoll(e);
    Jugador& jugador = world.player({5, 0, 0});
    Mirar_A& mirar_a = e.object.addComponent<Mirar_A>();

    explicit KnockedOut(float tiempoDormir) {
        world.steps(2);
        e.psicopata.tiempoDormir = tiempoDormir;
        e.psicopata.mirar_a = &mirar_a;
        e.psicopata.jugador = &jugador;
        // Turned by 90 degrees so that waking without rotation is a visible change.
        e.object.transform().setRotation(math::euler({0, 90, 0}));
    }
    // Not the opposite of hidden(): with some renderers on and some off both are false. The tests
    // on the timeline check both, so a half-hidden body fails.
    bool shown() const {
        for (MeshRenderer* r : huesos.renderers) {
            if (!r->enabled()) return false;
        }
        return true;
    }
    bool hidden() const {
        for (MeshRenderer* r : huesos.renderers) {
            if (r->enabled()) return false;
        }
        return true;
    }
    // True only when hips and head are both free of animation and under gravity. A false result
    // may come from one bone alone.
    bool limp() const {
        for (Hueso* h : {&huesos.caderas, &huesos.cabeza}) {
            if (h->rb->isKinematic() || !h->rb->useGravity()) return false;
        }
        return true;
    }
};

} // namespace

TEST(PsicopataKnockOut, LimpForSeventeenSecondsHiddenForThreeThenAwakeAtTheFarthestWaypoint) {
    KnockedOut k(20.0f);
    k.mirar_a.setEnabled(true);
    k.mirar_a.activado = true;
    // Taken before he goes limp, since physics then turns the head; it is compared again after he
    // wakes.
    const Vector3 cabeza = k.huesos.cabeza.transform().localEulerAngles();
    k.e.psicopata.ragdoll(true);
    EXPECT_TRUE(k.e.psicopata.desmayado);
    EXPECT_FALSE(k.e.agent.enabled());
    EXPECT_TRUE(k.limp());
    EXPECT_EQ(k.e.psicopata.estado(), Psicopata::Estado::Desmayado);

    struct Check {
        // Out for 20 s and hidden for the last 3 puts the changes at 17 and 20 s. Each is checked
        // 0.1 s before and after.
        float at;
        bool desmayado, shown, hidden;
    } checks[] = {{1.0f, true, true, false},
                  {16.9f, true, true, false},
                  {17.1f, true, false, true},
                  {19.9f, true, false, true},
                  {20.1f, false, true, false}};
    float now = 0.0f;
    for (const Check& c : checks) {
        // The times in the table are counted from the knock-out, while seconds() advances by an
        // amount, so only the difference is run.
        k.world.seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(k.e.psicopata.desmayado, c.desmayado) << c.at;
        EXPECT_EQ(k.shown(), c.shown) << c.at;
        EXPECT_EQ(k.hidden(), c.hidden) << c.at;
    }
    EXPECT_TRUE(k.e.agent.enabled());
    EXPECT_FALSE(k.limp());
    EXPECT_TRUE(k.huesos.caderas.rb->isKinematic());
    EXPECT_LT(glm::distance(k.e.position(), Vector3(-6, 0, 0)), 0.1f) << "B is the farthest from the player";
    EXPECT_LT(glm::length(k.e.object.transform().eulerAngles()), 1e-3f) << "no rotation";
    EXPECT_LT(glm::distance(k.huesos.cabeza.transform().localEulerAngles(), cabeza), 1e-3f)
        << "rotation restored";
    EXPECT_FALSE(k.mirar_a.enabled());
    EXPECT_FALSE(k.mirar_a.activado);
    EXPECT_EQ(k.e.psicopata.estado(), Psicopata::Estado::EnReposo) << "no state was switched";
}

// The hidden part keeps its full 3 s even when tiempoDormir is 1, so he is still out after 2.8 s
// and awake shortly after 3. The total is never shorter than that part.
TEST(PsicopataKnockOut, AKnockOutUnderThreeSecondsHidesHimAtOnce) {
    KnockedOut k(1.0f);
    k.e.psicopata.ragdoll(true);
    k.world.steps(2);
    EXPECT_TRUE(k.hidden());
    k.world.seconds(2.8f);
    EXPECT_TRUE(k.e.psicopata.desmayado);
    k.world.seconds(0.3f);
    EXPECT_FALSE(k.e.psicopata.desmayado);
    EXPECT_TRUE(k.shown());
}

// Each hit runs on its own clock. The first, from 0 s, hides him at 7 and wakes him at 10; the
// second, from 5 s, hides him again at 12 and ends at 15. Both write the same flag and renderers,
// so he is awake yet hidden between 12 and 15.
TEST(PsicopataKnockOut, ASecondHitRunsASecondKnockOutThatHidesAndWarpsHimAgainWhenItEnds) {
    KnockedOut k(10.0f);
    k.e.psicopata.ragdoll(true);
    k.world.seconds(5.0f);
    k.e.psicopata.ragdoll(true);
    k.world.seconds(5.1f);
    EXPECT_FALSE(k.e.psicopata.desmayado) << "the first to end wakes him";
    EXPECT_TRUE(k.shown());
    k.world.seconds(2.0f); // 12.1 s: the second's last three seconds
    EXPECT_FALSE(k.e.psicopata.desmayado);
    EXPECT_TRUE(k.hidden()) << "awake, and hidden all the same";
    // Moved away from B, where the first knock-out left him, so that being back there at 15.1 s
    // proves a second warp.
    k.e.agent.warp({0, 0, 3});
    k.world.seconds(3.0f); // 15.1 s
    EXPECT_TRUE(k.shown());
    EXPECT_LT(glm::distance(k.e.position(), Vector3(-6, 0, 0)), 0.1f) << "warped again";
}

// A later waypoint replaces the current one only if it is strictly farther. In the first tie the
// distances are 1, 5 and 5, and the middle one is kept. Slot 0 gets its own cases because a search
// that starts from it could easily skip it.
TEST(PsicopataKnockOut, TheFarthestWaypointFromThePlayerWinsAndOnATieTheEarlierOne) {
    struct Case {
        const char* name;
        std::vector<Vector3> puntos;
        Vector3 jugador;
        Vector3 lejano;
    } cases[] = {
        {"the last", {{1, 0, 0}, {2, 0, 0}, {8, 0, 0}}, {0, 0, 0}, {8, 0, 0}},
        {"slot 0", {{-9, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0}, {-9, 0, 0}},
        {"a tie: the earlier", {{1, 0, 0}, {0, 0, 5}, {5, 0, 0}}, {0, 0, 0}, {0, 0, 5}},
        {"a tie with slot 0", {{0, 0, -4}, {4, 0, 0}}, {0, 0, 0}, {0, 0, -4}},
    };
    for (const Case& c : cases) {
        World world;
        world.floor();
        std::vector<Transform*> puntos;
        for (const Vector3& p : c.puntos)
            puntos.push_back(&world.marker("W", p));
        Enemy e = world.enemy({0, 0, 0}, puntos);
        e.psicopata.jugador = &world.player(c.jugador);
        world.steps(1);
        EXPECT_EQ(e.psicopata.obtener_punto_mas_lejano(), c.lejano) << c.name;
    }
    // With no waypoints the answer is his own position, so waking does not move him.
    World world;
    world.floor();
    Enemy e = world.enemy({2, 0, 3});
    e.psicopata.jugador = &world.player({0, 0, 0});
    world.steps(1);
    EXPECT_EQ(e.psicopata.obtener_punto_mas_lejano(), e.position()) << "no waypoints: where he lies";
}

TEST(PsicopataKnockOut, GoingLimpCalmsHisAgitation) {
    KnockedOut k(20.0f);
    auto& agitacion = k.world.runtime.createObject("Agitacion").addComponent<Agitacion>();
    k.e.psicopata.agitacion = &agitacion;
    agitacion.activada = true;
    // The flag was set by hand just before, so finding it false shows that going limp cleared it
    // at once, without a frame having run.
    k.e.psicopata.ragdoll(true);
    EXPECT_FALSE(agitacion.activada);
}
