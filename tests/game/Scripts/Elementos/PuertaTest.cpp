// Doors: what each use, lock, break and repair does from each state; the collider and the
// navigation obstacle through opening and closing, with the player in the doorway.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Elementos/Puerta.h"

#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

// Puts a door through its states, open, locked and broken, and through the collider and obstacle
// changes that go with opening and closing. The state table writes the flags directly and applies
// one operation. The collider tests go on to the two later stages of a swing, the fully open event
// and the end of the closing: one calls them by hand, the other lets a real animation and a
// walking player bring them about. Throughout, a closing door must not turn solid while the player
// stands in it.
struct Flags {
    bool abierta, bloqueada, rota;
    bool operator==(const Flags&) const = default;
};

// Steps once before returning, so the door has run its first frame and a test can overwrite its
// state without the start-up undoing it.
Puerta& door(PuzzleWorld& world, bool obstacle = false) {
    Puerta& puerta = world.build<Puerta>("Puerta", {0, 0, 0}, [&](GameObject& o) {
        o.addComponent<BoxCollider>().setSize({1, 2.1f, 0.05f});
        // The obstacle starts disabled, as for a closed door; it may carve only once the door
        // stands fully open.
        if (obstacle) o.addComponent<NavMeshObstacle>().setEnabled(false);
    });
    world.steps(1);
    return puerta;
}

} // namespace

// The flags are not exclusive: a broken door can be open or closed, while breaking a locked one
// clears the lock. Each row therefore compares all three flags, so an operation that disturbs one
// it should leave alone fails.
TEST(Puerta, EachActionFromEachState) {
    enum Op { Use, LockUnlock, Break, Restore };
    const Flags open{true, false, false}, closed{false, false, false}, locked{false, true, false},
        broken{false, false, true};
    struct Case {
        const char* name;
        Flags from;
        Op op;
        Flags to;
        const char* sound; // the bank slot played once at volume 0.5, or none
        int events;        // locked-door events raised
    } cases[] = {
        {"use open: closes", open, Use, closed, "cerrar_puerta", 0},
        {"use closed: opens", closed, Use, open, "abrir_puerta", 0},
        {"use locked: the try", locked, Use, locked, "jugador_intent_abrir_puerta_bloqueada", 1},
        {"use broken: opens, still broken", broken, Use, {true, false, true}, "abrir_puerta", 0},
        {"lock open: nothing", open, LockUnlock, open, nullptr, 0},
        {"lock closed: locks", closed, LockUnlock, locked, "bloqueando_puerta", 0},
        {"lock locked: unlocks", locked, LockUnlock, closed, "desbloqueando_puerta", 0},
        {"lock broken: nothing, silently", broken, LockUnlock, broken, nullptr, 0},
        {"break open", open, Break, {true, false, true}, nullptr, 0},
        {"break closed", closed, Break, broken, nullptr, 0},
        {"break locked: unlocked and broken", locked, Break, broken, nullptr, 0},
        {"restore broken", broken, Restore, closed, nullptr, 0},
        {"restore locked: stays locked", locked, Restore, locked, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleWorld world;
        int events = 0;
        EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.add([&] { ++events; });
        Puerta& puerta = door(world);
        // Set as fields and not through abrir, bloquear or romper, which could play sounds or
        // raise events that would be counted as the operation's own.
        puerta.esta_abierta = c.from.abierta;
        puerta.esta_bloqueada = c.from.bloqueada;
        puerta.esta_rota = c.from.rota;

        switch (c.op) {
        case Use:
            puerta.accion_general();
            break;
        case LockUnlock:
            puerta.lock_unlock_intent();
            break;
        case Break:
            puerta.romper();
            break;
        case Restore:
            puerta.restaurar_cerradura();
            break;
        }

        EXPECT_EQ((Flags{puerta.esta_abierta, puerta.esta_bloqueada, puerta.esta_rota}), c.to);
        EXPECT_EQ(events, c.events);
        std::vector<Sonido> sounds = world.played();
        // Stops the test before sounds[0] is read when the count is wrong.
        ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
        if (!c.sound) continue;
        Sonidos& s = *world.sonidos;
        // A std::string makes the comparisons below go by text; two const char* would compare
        // addresses.
        std::string slot = c.sound;
        // The opening sound is a list, of which the first clip is expected; the other slots hold
        // one clip each.
        auto expected = slot == "abrir_puerta"           ? s.abrir_puerta[0]
                        : slot == "cerrar_puerta"        ? s.cerrar_puerta
                        : slot == "bloqueando_puerta"    ? s.bloqueando_puerta
                        : slot == "desbloqueando_puerta" ? s.desbloqueando_puerta
                                                         : s.jugador_intent_abrir_puerta_bloqueada;
        EXPECT_EQ(sounds[0].clip, expected);
        EXPECT_FLOAT_EQ(sounds[0].volume, 0.5f);
        EXPECT_EQ(puerta.accion, Elemento::Accion::Agarrar) << "a door always offers its use";
    }
}

// No listener is added to the event here, so raising it with nobody subscribed must neither fail
// nor swallow the sound, and each try is heard anew.
TEST(Puerta, TheLockedTryIsHeardWhenNothingListens) {
    PuzzleWorld world;
    Puerta& puerta = door(world);
    puerta.bloquear();
    puerta.accion_general();
    puerta.accion_general();
    EXPECT_EQ(world.times(&Sonidos::jugador_intent_abrir_puerta_bloqueada), 2);
}

TEST(Puerta, ADoorThatStartsOpenIsATriggerAndClosesOnItsFirstUse) {
    PuzzleWorld world;
    Puerta& puerta =
        world.build<Puerta>("Puerta", {0, 0, 0}, [](GameObject& o) { o.addComponent<BoxCollider>(); });
    // Set between the build and the first step, because the door takes its starting state on its
    // first frame.
    puerta.estado = Puerta::Estado::Abierta;
    world.steps(1);
    EXPECT_TRUE(puerta.esta_abierta);
    EXPECT_TRUE(puerta.box_collider->isTrigger());
    puerta.accion_general();
    EXPECT_FALSE(puerta.esta_abierta);
}

// This door has no Animator, so the test itself calls what the animation would:
// AnimEvent_CompletamenteAbierta when it stands open and desactivar_trigger when it has closed.
// That allows orders an animation makes hard to hit, such as an open event arriving after the
// close.
TEST(Puerta, TheColliderAndTheObstacleThroughOpeningAndClosing) {
    PuzzleWorld world;
    Puerta& puerta = door(world, true);
    GameObject& jugador = world.object("Jugador", {0, 0, 0}, "Jugador");
    jugador.setTag("Jugador");
    auto& capsula = jugador.addComponent<BoxCollider>();
    BoxCollider& collider = *puerta.box_collider;
    NavMeshObstacle& obstaculo = *puerta.obstaculo;

    puerta.abrir();
    EXPECT_TRUE(collider.isTrigger()) << "the player walks through an open door";
    EXPECT_FALSE(obstaculo.enabled()) << "the obstacle waits for the door to stand fully open";
    puerta.AnimEvent_CompletamenteAbierta();
    EXPECT_TRUE(obstaculo.enabled());

    // Tells the door that the player is inside, as physics would do while he overlaps the trigger.
    puerta.onTriggerStay(capsula);
    puerta.cerrar();
    EXPECT_FALSE(obstaculo.enabled());
    // The end of the closing finds the player inside, so turning solid is put off until
    // onTriggerExit.
    puerta.desactivar_trigger();
    EXPECT_TRUE(collider.isTrigger()) << "closed on the player in the doorway";
    puerta.onTriggerExit(capsula);
    EXPECT_FALSE(collider.isTrigger()) << "solid once the player is out";

    puerta.abrir();
    puerta.cerrar();
    // A late event from the interrupted opening: the door is already closing, so it must not
    // switch the obstacle on.
    puerta.AnimEvent_CompletamenteAbierta();
    EXPECT_FALSE(obstaculo.enabled()) << "a door closed before it stood open carves nothing";
    puerta.desactivar_trigger();
    EXPECT_FALSE(collider.isTrigger()) << "the closing ends solid with nobody inside";
}

// The same rule as above with real parts: the animation swings the collider, physics reports the
// overlap, and nothing is called by hand but abrir and cerrar.
TEST(Puerta, ADoorSwungShutOnThePlayerTurnsSolidWhenHeWalksOut) {
    PuzzleWorld world;
    Puerta& puerta = world.build<Puerta>(
        "Puerta", {0, 0, 0},
        [](GameObject& o) {
            auto& collider = o.addComponent<BoxCollider>();
            collider.setSize({1, 2.1f, 0.05f});
            // Centred half its width to the side, the collider runs from x = 0 to 1, so the door
            // turns about its edge at the origin.
            collider.setCenter({0.5f, 1.05f, 0});
            o.addComponent<Animator>().setRuntimeAnimatorController(
                Resources::load<AnimatorController>("Animators/House/Puerta"));
        },
        "ElementoConColision");
    GameObject& jugador = world.object("Jugador", {0.5f, 1, -3}, "Jugador");
    jugador.setTag("Jugador");
    auto& capsula = jugador.addComponent<CharacterController>();
    world.steps(1);
    puerta.abrir();
    world.steps(60);
    // The player is placed by writing the transform with his controller off, not walked in, so the
    // test starts from a known spot in the doorway.
    capsula.setEnabled(false);
    jugador.transform().setPosition({0.5f, 1, 0}); // in the doorway
    capsula.setEnabled(true);
    // A few steps let physics report the overlap before the door starts to close.
    world.steps(3);

    puerta.cerrar();
    world.steps(60);
    EXPECT_NEAR(puerta.transform().localEulerAngles().y, 0.0f, 0.5f) << "swung shut";
    EXPECT_TRUE(puerta.colisionando_con_jugador);
    EXPECT_TRUE(puerta.box_collider->isTrigger()) << "closed on the player";
    // Walks out in 15 moves of 0.1, 1.5 in all along +z, with a step after each so that the
    // trigger sees him leave.
    for (int i = 0; i < 15; ++i) {
        capsula.move({0, 0, 0.1f});
        world.steps(1);
    }
    EXPECT_FALSE(puerta.colisionando_con_jugador);
    EXPECT_FALSE(puerta.box_collider->isTrigger()) << "solid once he is out";
}
