// The killer at doors: a pause by his speed at an unlocked one, three sound stages and a kick
// at a locked one, and what ends the routine early. The clips are silent and of known lengths.
#include "tests/support/EnemyWorld.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// The one-shot sounds playing now, by clip.
std::vector<GameObject*> oneShots(Runtime& runtime, const std::shared_ptr<AudioClip>& clip) {
    // Matches both the object's name and the clip, so the door's own stage source is not counted
    // as a one-shot.
    std::vector<GameObject*> found;
    for (AudioSource* source : runtime.findObjectsOfType<AudioSource>()) {
        if (source->gameObject().name() == "One shot audio" && source->clip == clip)
            found.push_back(&source->gameObject());
    }
    return found;
}

// He stands between two closed doors, one on each side, with clip lengths of 0.5, 0.6 and 0.7 s
// for the three stages; the waits in the tests are worked out from these. The world comes first
// because every other member is made in it.
struct AtADoor {
    World world;
    Enemy e = world.patrolBetween(6.0f);
    Animator& animator = world.animator(e);
    Sonidos& bank = world.sounds(0.5f, 0.6f, 0.7f);
    Puerta& puerta = world.door("Puerta", {0, 0, 2});
    Puerta& otra = world.door("Otra", {0, 0, -2});

    AtADoor() { world.steps(2); }
    // The killer is handed a collider, not a door, so the tests pass the door's box just as a
    // contact would.
    Collider& collider(Puerta& p) { return *p.getComponent<BoxCollider>(); }
    bool running() const { return e.psicopata.AbriendoPuertaBloqueda(); }
};

} // namespace

TEST(PsicopataDoors, AnUnlockedDoorOpensAfterAPauseThatGrowsWithHisSpeed) {
    struct Case {
        // The pause is 0.4 s for each unit of speed: 2.5 gives 1.0 s and 1.0 gives 0.4 s.
        float speed, pause;
    } cases[] = {{2.5f, 1.0f}, {1.0f, 0.4f}};
    for (const Case& c : cases) {
        AtADoor w;
        w.e.agent.speed = c.speed;
        // An unusual value set beforehand, so that the check after the pause can tell a restored
        // speed from one reset to a default.
        w.animator.speed = 0.7f;
        w.e.psicopata.abrir_puerta(w.collider(w.puerta));
        EXPECT_TRUE(w.puerta.esta_abierta) << c.speed;
        EXPECT_FLOAT_EQ(w.e.psicopata.tiempo_en_abrir_puertas, c.pause) << c.speed;
        EXPECT_EQ(w.e.psicopata.estado(), Psicopata::Estado::EnUnaPuerta);
        EXPECT_TRUE(w.e.agent.isStopped);
        EXPECT_FLOAT_EQ(w.animator.speed, 1.8f);
        EXPECT_EQ(w.animator.getInteger("Estado"), 1);
        // Looks just before and just after the end. For a pause of 1.0 s these are 0.96 s and 1.02
        // s.
        w.world.seconds(c.pause - 0.04f);
        EXPECT_TRUE(w.running()) << c.speed;
        w.world.seconds(0.06f);
        EXPECT_FALSE(w.running()) << c.speed;
        EXPECT_FALSE(w.e.agent.isStopped);
        EXPECT_FLOAT_EQ(w.animator.speed, 0.7f) << "the speed from before the door";
        EXPECT_EQ(w.animator.getInteger("Estado"), 0);
    }
}

TEST(PsicopataDoors, ALockedDoorIsKickedInAfterTheThreeClipsAndStaysBrokenUntilRepaired) {
    AtADoor w;
    w.puerta.bloquear();
    w.e.psicopata.abrir_puerta(w.collider(w.puerta));
    auto* fuente = w.puerta.getComponent<AudioSource>();
    ASSERT_NE(fuente, nullptr) << "the stages sound from the door";
    EXPECT_EQ(fuente->clip, w.bank.psico_abrir_primer_intento);
    EXPECT_FLOAT_EQ(fuente->volume, 0.5f);
    EXPECT_FLOAT_EQ(fuente->spatialBlend, 1.0f);
    EXPECT_FALSE(fuente->loop);
    // The waits add up to 0.6, 1.2 and 1.9 s, while the clips end at 0.5, 1.1 and 1.8 s. Each
    // check therefore falls shortly after a change of stage, with room for the frames between
    // stages.
    w.world.seconds(0.6f);
    EXPECT_EQ(fuente->clip, w.bank.psico_intentando_abrir_puerta);
    w.world.seconds(0.6f);
    EXPECT_EQ(fuente->clip, w.bank.psico_golpeando_puerta);
    EXPECT_FALSE(w.puerta.esta_abierta);
    EXPECT_TRUE(w.running());
    EXPECT_TRUE(w.e.agent.isStopped);

    w.world.seconds(0.7f); // 0.5 + 0.6 + 0.7 s of clips, and a frame for each test
    EXPECT_FALSE(w.running());
    EXPECT_TRUE(w.puerta.esta_abierta);
    EXPECT_TRUE(w.puerta.esta_rota);
    EXPECT_FALSE(w.puerta.esta_bloqueada);
    EXPECT_EQ(w.puerta.getComponent<AudioSource>(), nullptr) << "the stages' source is gone";
    // The kick has to sound from an object of its own, since the door's source is removed when the
    // routine ends and would cut the sound off.
    std::vector<GameObject*> patada = oneShots(w.world.runtime, w.bank.psico_patea_puerta);
    ASSERT_EQ(patada.size(), 1u);
    EXPECT_EQ(patada[0]->transform().position(), w.puerta.transform().position())
        << "at the door, not at him";
    EXPECT_FALSE(w.e.agent.isStopped);

    // The kicked door is open, so it is closed before the lock is tried. The same attempt fails
    // while the door is broken and works after the repair, which ties the result to the broken
    // lock alone.
    w.puerta.accion_general(); // the player closes it
    w.puerta.lock_unlock_intent();
    EXPECT_FALSE(w.puerta.esta_bloqueada) << "a broken lock does not lock";
    w.puerta.restaurar_cerradura();
    w.puerta.lock_unlock_intent();
    EXPECT_TRUE(w.puerta.esta_bloqueada);
}

TEST(PsicopataDoors, TheDoorsFlagsOrAnAttackOrAKnockOutEndTheStagesWithoutAKick) {
    // Each case acts 0.2 s in, during the first clip of 0.5 s, and lists the door's flags and the
    // agent's stop expected afterwards. When the player frees the door he goes on walking; when he
    // himself is interrupted, the door stays locked and the agent stays stopped.
    struct Case {
        const char* name;
        void (*during)(AtADoor&);
        bool abierta, bloqueada, detenido;
    } cases[] = {
        {"unlocked by the player in stage 1: he opens it", [](AtADoor& w) { w.puerta.desbloquear(); }, true,
         false, false},
        {"opened by the player", [](AtADoor& w) { w.puerta.esta_bloqueada = false, w.puerta.abrir(); }, true,
         false, false},
        {"the close attack: he stays where it stopped him", [](AtADoor& w) { w.e.psicopata.atacando = true; },
         false, true, true},
        {"knocked out: his agent is off", [](AtADoor& w) { w.e.psicopata.ragdoll(true); }, false, true, true},
    };
    for (const Case& c : cases) {
        AtADoor w;
        w.puerta.bloquear();
        w.e.psicopata.abrir_puerta(w.collider(w.puerta));
        w.world.seconds(0.2f);
        c.during(w);
        // Two steps, not the rest of the clip: the routine has to look at the flags while a stage
        // is still sounding.
        w.world.steps(2);
        EXPECT_FALSE(w.running()) << c.name;
        EXPECT_EQ(w.puerta.esta_abierta, c.abierta) << c.name;
        EXPECT_EQ(w.puerta.esta_bloqueada, c.bloqueada) << c.name;
        EXPECT_FALSE(w.puerta.esta_rota) << c.name;
        EXPECT_EQ(w.e.agent.isStopped, c.detenido) << c.name;
        EXPECT_EQ(w.puerta.getComponent<AudioSource>(), nullptr) << c.name;
        EXPECT_TRUE(oneShots(w.world.runtime, w.bank.psico_patea_puerta).empty()) << c.name;
    }
}

TEST(PsicopataDoors, WhileAtADoorOtherDoorsAndNoisesAreIgnoredAndAnOpenDoorStartsNothing) {
    AtADoor w;
    w.puerta.bloquear();
    w.e.psicopata.abrir_puerta(w.collider(w.puerta));
    // The second door is dropped, not queued. Once the 1.8 s of stages are over no routine is
    // running, and the door opens only when its collider is passed again.
    w.e.psicopata.abrir_puerta(w.collider(w.otra));
    Transform& ruido = w.world.marker("Ruido", {-5, 0, 5});
    w.e.psicopata.nuevo_ruido(ruido, true);
    w.world.seconds(0.3f);
    EXPECT_FALSE(w.otra.esta_abierta) << "the second door waits";
    EXPECT_FALSE(w.e.persecucion.enabled()) << "the noise is not taken";
    w.world.seconds(2.0f);
    ASSERT_FALSE(w.running());
    w.e.psicopata.abrir_puerta(w.collider(w.otra));
    EXPECT_TRUE(w.otra.esta_abierta) << "passed again with no routine running, it is handled";

    w.world.seconds(1.5f);
    ASSERT_FALSE(w.running());
    // Same call, but the door is already open: no pause may start and the agent must keep moving,
    // or he would halt at each open door he passes.
    w.e.psicopata.abrir_puerta(w.collider(w.otra)); // open now
    EXPECT_FALSE(w.running());
    EXPECT_TRUE(w.otra.esta_abierta);
    EXPECT_FALSE(w.e.agent.isStopped);
}

TEST(PsicopataDoors, AColliderTaggedPuertaWithoutADoorIsReportedOnceAndSkipped) {
    AtADoor w;
    LogCapture log;
    // Tagged like a door but without a Puerta component. Three calls give one error, so repeated
    // contact does not flood the log, and no routine starts that would keep him from the real door
    // afterwards.
    BoxCollider& falsa = w.world.box("Falsa", "ElementoConColision", {3, 1, 0}, {1, 2, 0.1f});
    falsa.gameObject().setTag("Puerta");
    for (int i = 0; i < 3; ++i)
        w.e.psicopata.abrir_puerta(falsa);
    EXPECT_EQ(log.errors("'Falsa'"), 1) << "once, naming the object";
    EXPECT_FALSE(w.running());
    w.e.psicopata.abrir_puerta(w.collider(w.puerta));
    EXPECT_TRUE(w.puerta.esta_abierta) << "the next real door is handled";
}

TEST(PsicopataDoors, WalkingIntoAClosedDoorHisTriggerVolumeStopsHimToOpenIt) {
    World world;
    world.floor();
    // Both waypoints lie beyond the door at z = 4, so his patrol must go through it. Nothing here
    // calls abrir_puerta; the contact of his trigger volume has to do it.
    Transform& a = world.marker("A", {0, 0, 8});
    Transform& b = world.marker("B", {0, 0, 8.5f});
    Enemy e = world.enemy({0, 0, 0}, {&a, &b});
    world.doorVolume(e);
    Puerta& puerta = world.door("Puerta", {0, 0, 4});
    world.steps(2);
    e.psicopata.activar_estado(e.patrulla);
    bool paused = false;
    // Stops at the very step the door opens, while the pause is still running, so the state read
    // below is that of the opening. The limit of 200 steps keeps a missed door from looping for
    // ever.
    for (int i = 0; i < 200 && !puerta.esta_abierta; ++i)
        world.steps(1);
    ASSERT_TRUE(puerta.esta_abierta);
    paused = e.psicopata.AbriendoPuertaBloqueda() && e.agent.isStopped;
    EXPECT_TRUE(paused);
    EXPECT_LT(e.position().z, 4.0f) << "stopped before the door";
}
