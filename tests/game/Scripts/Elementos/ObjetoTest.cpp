// Carryable items: taking, the throw from the camera, the landing's noise and sound, and the
// water that floats an item up and rests it there.
#include "tests/support/InteractionWorld.h"

#include "Scripts/ObjetosEnMano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace interaccion;

namespace {

// Follows a carryable item round its cycle: taken into cartera->objeto_en_mano and switched off,
// thrown back out from the camera with arrojado set, then landed, heard and quiet again, or
// floated by water. The hands hold one item, so taking a second throws the first, and a drop
// counts only for the item held. The tests call accion_general and accion_secundaria directly and
// step the world wherever physics must act.
constexpr Vector3 kCamera{0, 1.6f, 0}; // the player's camera, looking along +z

} // namespace

TEST(Objeto, TakingPutsTheItemInTheHandsAndOutOfTheWorld) {
    World world;
    world.player({0, 0, 0});
    Objeto& martillo = world.item("Martillo", {0, 0.1f, 1});
    int taken = 0;
    // Adds 1 only when the event carries this very item, so both a missing event and one for
    // another object fail the count.
    martillo.agarrado.add([&](Objeto& o) { taken += &o == &martillo; });
    martillo.accion_general();
    EXPECT_EQ(world.cartera->objeto_en_mano, &martillo);
    EXPECT_FALSE(martillo.gameObject().activeSelf());
    EXPECT_EQ(taken, 1);
    ASSERT_EQ(world.played().size(), 1u);
    EXPECT_EQ(world.played()[0].clip, world.sonidos->agarrar_objeto);
    EXPECT_EQ(world.played()[0].volume, 1.0f);
}

TEST(Objeto, EveryDropIsAThrowFromTheCameraWithAWholeNumberSpin) {
    World world;
    world.player({0, 0, 0});
    Objeto& llave = world.item("Llave", {0, 0.1f, 1});
    // 200 throws make it all but certain that each of the six spins turns up, if they are equally
    // likely: one given value is missed with a chance of (5/6)^200, about 1 in 10^16.
    std::set<int> spins[3]; // each axis draws its own
    for (int i = 0; i < 200; ++i) {
        llave.accion_general();
        // Alternates the argument to show that the throw is the same for true and false.
        llave.accion_secundaria(i % 2 == 0);
        ASSERT_EQ(world.cartera->objeto_en_mano, nullptr);
        ASSERT_TRUE(llave.gameObject().activeSelf());
        EXPECT_TRUE(llave.arrojado);
        // The item leaves from 0.3 below the camera, at y = 1.6 - 0.3 = 1.3.
        EXPECT_EQ(llave.transform().position(), kCamera + Vector3(0, -0.3f, 0));
        EXPECT_EQ(llave.rb->velocity(), Vector3(0, 0, 5));
        EXPECT_FALSE(llave.rb->isKinematic());
        EXPECT_TRUE(llave.rb->useGravity());
        Vector3 spin = llave.rb->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            // The cast drops any fraction, so a spin such as 1.5 would not equal its cast.
            EXPECT_EQ(spin[axis], float(int(spin[axis]))) << "a whole number";
            spins[axis].insert(int(spin[axis]));
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(spins[axis], (std::set<int>{-3, -2, -1, 0, 1, 2})) << "axis " << axis;
}

TEST(Objeto, DroppingAnItemThatIsNotHeldDoesNothing) {
    World world;
    world.player({0, 0, 0});
    Objeto& held = world.item("Pinza", {0, 0.1f, 1});
    Objeto& other = world.item("Tenaza", {1, 0.1f, 1});
    held.accion_general();
    // The refusal must leave both sides alone: the held item stays in hand, and the other is
    // neither marked as thrown nor moved.
    other.accion_secundaria(true);
    EXPECT_EQ(world.cartera->objeto_en_mano, &held);
    EXPECT_FALSE(other.arrojado);
    EXPECT_EQ(other.transform().position(), Vector3(1, 0.1f, 1));
}

TEST(Objeto, TakingWhileHoldingThrowsTheHeldItemFirst) {
    World world;
    world.player({0, 0, 0});
    Objeto& first = world.item("Martillo", {0, 0.1f, 1});
    Objeto& second = world.item("Pinza", {1, 0.1f, 1});
    first.accion_general();
    second.accion_general();
    EXPECT_EQ(world.cartera->objeto_en_mano, &second);
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_TRUE(first.arrojado);
    EXPECT_EQ(first.transform().position(), kCamera + Vector3(0, -0.3f, 0));
}

// Each case makes one throw, lets it come down and counts noises and sounds. The flag arrojado
// decides whether a landing is heard: it stays set over water, is cleared by the first heard
// landing, and stays set for a light item, which makes neither noise nor sound.
TEST(Objeto, OnlyTheFirstLandingOfAThrowOnSomethingThatIsNotWaterIsHeard) {
    enum class Kind { Solid, Glass, Light, WaterThenFloor, CaughtInMidAir };
    struct Case {
        const char* name;
        Kind kind;
        int noises;
        float volume; // of the landing sound, 0 for none
    } cases[] = {
        {"solid: a landing clip at 0.75", Kind::Solid, 1, 0.75f},
        {"glass: the bottle clip at 0.225", Kind::Glass, 1, 0.225f},
        {"light: neither noise nor sound", Kind::Light, 0, 0.0f},
        {"water first: heard at the floor", Kind::WaterThenFloor, 1, 0.75f},
        {"caught in mid-air: silent, the next throw is heard", Kind::CaughtInMidAir, 1, 0.75f},
    };
    for (const Case& c : cases) {
        World world;
        world.floor();
        world.player({0, 0, 0});
        Objeto& o = world.item("Objeto", {3, 0.1f, -3});
        o.liviano = c.kind == Kind::Light;
        if (c.kind == Kind::Glass) o.sonidoAlCaer = Objeto::SonidoAlCaer::Vidrio;
        GameObject* water = nullptr;
        if (c.kind == Kind::WaterThenFloor) {
            // Here the water is solid, not a trigger, and lies across the throw's path along +z,
            // so the item really hits it and only the tag tells it from the floor.
            water = &world.box("Agua", {0, 0.5f, 2}, {4, 0.1f, 4}).gameObject();
            water->setTag("Agua");
        }
        o.accion_general();
        o.accion_secundaria(true);
        if (c.kind == Kind::CaughtInMidAir) {
            // Five steps leave the item in flight; catching it must end that throw without a
            // noise.
            world.steps(5);
            o.accion_general();
            EXPECT_EQ(o.ruidos_hechos(), 0) << c.name;
            o.accion_secundaria(true);
        }
        world.steps(60);
        if (water) {
            EXPECT_EQ(o.ruidos_hechos(), 0) << c.name << ": not on the water";
            EXPECT_TRUE(o.arrojado) << c.name;
            // With the water gone the same throw carries on to the floor, where it must still be
            // heard.
            water->setActive(false);
            world.steps(60);
        }
        EXPECT_EQ(o.ruidos_hechos(), c.noises) << c.name;
        EXPECT_EQ(o.arrojado, c.kind == Kind::Light) << c.name;
        std::vector<Sonido> landings;
        for (const Sonido& s : world.played()) {
            // Every take plays its own clip, twice in the mid-air case, so those are left out
            // before the landings are counted.
            if (s.clip != world.sonidos->agarrar_objeto) landings.push_back(s);
        }
        if (c.volume == 0.0f) {
            EXPECT_TRUE(landings.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(landings.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(landings[0].volume, c.volume) << c.name;
        const auto& bank = *world.sonidos;
        // An ordinary landing may use whichever clip of the list, so membership is checked and not
        // one particular clip.
        bool fromList = std::count(bank.caida_objeto.begin(), bank.caida_objeto.end(), landings[0].clip) == 1;
        EXPECT_EQ(c.kind == Kind::Glass ? landings[0].clip == bank.caida_botella : fromList, true) << c.name;

        // Falling again after the landing is not heard.
        o.transform().setPosition(o.transform().position() + Vector3(0, 1, 0));
        world.steps(60);
        EXPECT_EQ(o.ruidos_hechos(), c.noises) << c.name;
    }
}

TEST(Objeto, WaterFloatsAnItemToItsLevelAndRestsItThere) {
    World world;
    world.floor();
    auto& water = world.box("Agua", {2, 0.3f, 2}, {2, 0.6f, 2}, "Water");
    water.setTrigger(true);
    water.gameObject().setTag("Agua");
    Objeto& o = world.item("Botella", {2, 1.0f, 2});
    world.steps(300);
    EXPECT_TRUE(o.rb->isKinematic());
    EXPECT_FALSE(o.rb->useGravity());
    // The item settles at the height the water box is placed at, 0.3, within 0.02.
    EXPECT_NEAR(o.transform().position().y, 0.3f, 0.02f);
}

// Floating starts timers that freeze the item when they run out. Taking and throwing it must
// cancel their effect, or one would make it kinematic in flight.
TEST(Objeto, AThrowFromTheWaterNeverFreezesInMidAir) {
    World world;
    world.player({0, 0, 0});
    auto& water = world.box("Agua", {5, 0, 5}, {2, 2, 2}, "Water");
    water.setTrigger(true);
    water.gameObject().setTag("Agua");
    Objeto& o = world.item("Martillo", {5, 0.2f, 5});
    world.steps(10); // floating: a rest timer is pending from every step
    // Makes sure the item is still afloat when taken; had it already come to rest, no timer would
    // be left to test.
    ASSERT_FALSE(o.rb->isKinematic());
    o.accion_general();
    o.accion_secundaria(true);
    world.steps(40); // past every timer the water started; nothing below to land on
    EXPECT_FALSE(o.rb->isKinematic());
    EXPECT_TRUE(o.rb->useGravity());
    // The throw starts with no vertical speed, so this much can only come from an unbroken fall.
    EXPECT_LT(o.rb->velocity().y, -5.0f) << "still falling";
}
