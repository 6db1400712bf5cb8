// The killer's agitation: raised while he hunts the player by sight, cleared where that ends;
// its sources are silenced at creation.
#include "tests/support/EnemyWorld.h"

#include "Scripts/Agitacion.h"

#include <gtest/gtest.h>

using namespace enemytest;

TEST(Agitacion, ItsSourcesAreSilencedAtCreation) {
    World world;
    GameObject& object = world.runtime.createObject("Agitacion");
    // Inactive while it is assembled, so the component finds both sources when it wakes. They are
    // set to play on awake, which means the silence checked below has to come from the component
    // itself.
    object.setActive(false);
    for (int i = 0; i < 2; ++i) {
        auto& source = object.addComponent<AudioSource>();
        source.clip = AudioClip::create(1000, 1, 1000);
        source.playOnAwake = true;
    }
    auto& agitacion = object.addComponent<Agitacion>();
    object.setActive(true);
    ASSERT_EQ(agitacion.fuentes.size(), 2u);
    // One zero for each source, in place of the volumes the sources were created with.
    EXPECT_EQ(agitacion.volumenesIniciales, (std::vector<float>{0, 0}));
    for (const Ref<AudioSource>& source : agitacion.fuentes)
        EXPECT_FALSE(source->isPlaying());
}

// Three different events have to clear the same flag, each in a fresh world so that one ending
// cannot hide the failure of another.
TEST(Agitacion, TheDeathHisComponentGoingOffAndTheKnockOutCalmIt) {
    struct Case {
        const char* name;
        void (*end)(Enemy&, Jugador&);
    } cases[] = {
        {"the player dies", [](Enemy&, Jugador& j) { j.morir(false); }},
        {"his component goes off", [](Enemy& e, Jugador&) { e.psicopata.setEnabled(false); }},
        {"he goes limp", [](Enemy& e, Jugador&) { e.psicopata.ragdoll(true); }},
    };
    for (const Case& c : cases) {
        World world;
        world.floor();
        auto& agitacion = world.runtime.createObject("Agitacion").addComponent<Agitacion>();
        Jugador& jugador = world.player({0, 0, -10});
        Enemy e = world.enemy({0, 0, 0});
        world.steps(2);
        // Raised by hand, which saves staging a hunt. No step runs between the ending and the
        // check, so the flag must drop within the call itself and not on a later frame.
        agitacion.activada = true;
        c.end(e, jugador);
        EXPECT_FALSE(agitacion.activada) << c.name;
    }
}
