// The sight volume: a clear line from the eyes starts the hunt, a wall hides the player, a
// blind spot left unseen ends the hunt, and the attack comes only close and in plain sight.
#include "tests/support/EnemyWorld.h"

#include "Scripts/Agitacion.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Mirar_A.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// The player seen standing 5 m in front of the enemy, who chases at speed 0 so as to stay put.
struct Hunt {
    World world;
    // Members are initialised in the order they are declared, so the agitation object exists
    // before the player and the enemy are made.
    Agitacion& agitacion = world.runtime.createObject("Agitacion").addComponent<Agitacion>();
    Jugador& jugador;
    Enemy e;

    // The comma expression lays the floor first and then yields the player, so he has ground under
    // him from the start. He begins at z -10, behind the enemy, and is moved into sight only after
    // two steps, so that the hunt starts from his appearing.
    explicit Hunt(bool muro = false)
        : jugador((world.floor(), world.player({0, 0, -10}))), e(world.enemy({0, 0, 0})) {
        world.estado->modoFantasma = false;
        // With speed 0 the chase is on but the enemy stays at the origin, which keeps the
        // distances and sight lines of the tests valid.
        e.psicopata.velocidadPersecucionD = 0.0f;
        // Half way to the player, who will stand at z 5. It is 2.8 high and centred at 1.4, so it
        // reaches from the floor to above the sight line.
        if (muro) world.wall({0, 1.4f, 2.5f}, {4, 2.8f, 0.2f});
        world.steps(2);
        move({0, 0, 5});
        world.steps(3);
    }
    // Takes the point where the feet stand; the player's transform sits 0.99 above it.
    void move(const Vector3& feet) { jugador.transform().setPosition(feet + Vector3(0, 0.99f, 0)); }
};

} // namespace

TEST(VistaPsicopata, SeesThePlayerOnlyOnAClearLine) {
    for (bool muro : {false, true}) {
        Hunt h(muro);
        EXPECT_EQ(h.e.vista.lo_ve(), !muro) << "wall " << muro;
        EXPECT_EQ(h.e.persecucion.enabled(), !muro) << "wall " << muro;
        EXPECT_EQ(h.e.psicopata.persiguiendo, !muro) << "wall " << muro;
        EXPECT_EQ(h.e.vista.en_zona, !muro) << "wall " << muro;
        // The two sight volumes swap: the capsule is on while the player is held in sight and the
        // cone while he is still looked for, so exactly one is enabled in either case.
        EXPECT_EQ(h.e.capsule.enabled(), !muro) << "wall " << muro;
        EXPECT_EQ(h.e.cone.enabled(), muro) << "wall " << muro;
        EXPECT_EQ(h.agitacion.activada, !muro) << "agitated by the chase by sight";
    }
}

TEST(VistaPsicopata, GhostModeAndBlindnessStartNoHunt) {
    struct Case {
        const char* name;
        bool fantasma, ciego;
    } cases[] = {{"ghost mode", true, false}, {"blind", false, true}};
    for (const Case& c : cases) {
        World world;
        world.floor();
        Jugador& jugador = world.player({0, 0, 5});
        Enemy e = world.enemy({0, 0, 0});
        world.estado->modoFantasma = c.fantasma;
        e.vista.hacer_ojos_ciegos = c.ciego;
        world.steps(5);
        // The line of sight itself still works in both cases; it is the start of the hunt that
        // must be held back.
        EXPECT_TRUE(e.vista.lo_ve()) << c.name;
        EXPECT_FALSE(e.persecucion.enabled()) << c.name;
        EXPECT_FALSE(e.vista.en_zona) << c.name;
        // Only 0.90 away, the root of 0.75² + 0.5², so well within the attack distance: if no
        // attack comes, distance is not the reason.
        jugador.transform().setPosition({0, 0.75f, 0.5f});
        e.vista.atacar_si_esta_cerca();
        EXPECT_FALSE(e.psicopata.atacando) << c.name;
    }
}

TEST(VistaPsicopata, LeavingABlindSpotUnseenEndsTheHunt) {
    struct Case {
        const char* name;
        Vector3 salida; // where the player steps out of the blind spot
        bool ruido;     // the enemy was sent to a noise after seeing him
        bool busca;     // the enemy searches afterwards
    } cases[] = {
        {"out behind the wall, unseen", {6, 0, 5}, false, true},
        {"out into plain sight", {0, 0, 5}, false, false},
        {"out unseen while he heads for a noise", {6, 0, 5}, true, false},
    };
    for (const Case& c : cases) {
        Hunt h;
        ASSERT_TRUE(h.e.psicopata.persiguiendo) << c.name;
        // A wall between his eyes and the blind spot, which lies beside the player.
        h.world.wall({3, 1.4f, 3}, {4, 2.8f, 0.2f});
        // Covers x from 2 to 4 and z from 4 to 6. The player's stop at x 3 lies inside it, and the
        // exits at x 6 and x 0 lie outside.
        h.world.blindSpot({3, 1, 5}, {2, 2, 2});
        h.move({3, 0, 5});
        h.world.steps(3);
        // The noise must come after he was seen and before he leaves the blind spot, so that
        // leaving finds the enemy already heading elsewhere and starts no search.
        if (c.ruido) h.e.psicopata.nuevo_ruido(h.world.marker("Ruido", {-6, 0, 0}), true);
        // The wall stands at z 3 and spans x from 1 to 5. Seen from the origin, the line to x 6, z
        // 5 crosses it at x 3.6 and is blocked, while the line to x 0 passes beside it.
        h.move(c.salida);
        h.world.steps(2);
        EXPECT_EQ(h.e.alerta.enabled(), c.busca) << c.name;
        EXPECT_EQ(h.agitacion.activada, !c.busca) << c.name;
        if (c.busca) {
            EXPECT_FALSE(h.e.vista.en_zona) << c.name;
            EXPECT_TRUE(h.e.cone.enabled()) << c.name;
            EXPECT_FALSE(h.e.capsule.enabled()) << c.name;
        }
    }
}

// The distance takes in the height: 1.0 ahead and 0.75 up make exactly 1.25, which must not
// attack, while 0.99 ahead gives about 1.24 and does. The limit itself is therefore outside.
TEST(VistaPsicopata, AttacksOnlyCloserThanOneAndAQuarterInPlainSight) {
    struct Case {
        const char* name;
        float adelante; // along z, with the player's body 0.75 above the enemy's feet
        bool ataca;
    } cases[] = {
        {"well inside", 0.5f, true},
        {"just inside", 0.99f, true},
        {"exactly 1.25", 1.0f, false},
        {"outside", 1.5f, false},
    };
    for (const Case& c : cases) {
        Hunt h;
        auto& mirar_a = h.e.object.addComponent<Mirar_A>();
        // Switched off beforehand, so that finding it enabled later can only come from the attack.
        mirar_a.setEnabled(false);
        mirar_a.tipo = Mirar_A::Tipo::Suave;
        h.e.psicopata.mirar_a = &mirar_a;
        h.jugador.transform().setPosition(h.e.position() + Vector3(0, 0.75f, c.adelante));
        h.world.steps(2);
        EXPECT_EQ(mirar_a.enabled(), c.ataca) << c.name << ": he turns to the player";
        EXPECT_EQ(h.e.psicopata.atacando, c.ataca) << c.name;
        EXPECT_EQ(h.e.psicopata.estado() == Psicopata::Estado::Atacando, c.ataca) << c.name;
        EXPECT_EQ(h.e.agent.isStopped, c.ataca) << c.name;
        // Called in the cases without an attack too: the reset must leave the look-at off whether
        // or not it had been turned on.
        h.e.psicopata.resetear_despues_del_ataque();
        EXPECT_FALSE(mirar_a.enabled()) << c.name;
        EXPECT_FALSE(mirar_a.activado) << c.name;
    }
}

TEST(VistaPsicopata, TheAttackTurnsHimToThePlayerAndNeverComesOnceTheFinalDoorIsOpen) {
    for (bool abierta : {false, true}) {
        World world;
        world.floor();
        Jugador& jugador = world.player({0, 0, -10});
        PuertaFinal& puerta = world.runtime.createObject("PuertaFinal").addComponent<PuertaFinal>();
        Enemy e = world.enemy({0, 0, 0});
        world.estado->modoFantasma = false;
        e.psicopata.velocidadPersecucionD = 0.0f;
        puerta.abierta = abierta;
        world.steps(2);
        jugador.transform().setPosition({0, 0.99f, 5});
        world.steps(3);
        const char* name = abierta ? "door open" : "door closed";
        // Checked before the player comes close: the open door leaves the chase alone, so a
        // missing attack afterwards is due to the door and not to a hunt that never began.
        EXPECT_TRUE(e.persecucion.enabled() && e.psicopata.persiguiendo) << name << ": he chases";
        jugador.transform().setPosition({0, 0.75f, 0.5f});
        world.steps(2);
        EXPECT_EQ(e.psicopata.atacando, !abierta) << name;
        EXPECT_EQ(jugador.muerto, !abierta) << name;
        // Unlike the test before, nothing is attached here, so this is the look-at the enemy was
        // made with.
        Mirar_A& mirar = *e.psicopata.mirar_a;
        EXPECT_EQ(mirar.enabled() && mirar.activado, !abierta) << name << ": his look-at turns him";
    }
}
