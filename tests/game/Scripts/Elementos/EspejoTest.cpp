// The mirror: the hammer in hand offers to break it, and breaking it drops its shards once.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/Martillo.h"

#include <gtest/gtest.h>

using namespace puzzles;

// Runs the mirror from whole to broken: without the hammer it offers nothing, with it the action
// becomes Romper on the next frame, and using it frees the shard. The shard starts kinematic and
// without gravity, so both flags flipping show the break released it.
TEST(Espejo, TheHammerShattersItOnce) {
    PuzzleWorld world;
    world.sonidos->romper_vidrio = AudioClip::create(80000, 1, 8000);
    Rigidbody* vidrio = nullptr;
    Espejo& espejo = world.build<Espejo>("Espejo", {0, 1, 0}, [&](GameObject& o) {
        o.addComponent<BoxCollider>();
        GameObject& pieza = world.runtime.createObject("Vidrio");
        pieza.transform().setParent(&o.transform(), false);
        vidrio = &pieza.addComponent<Rigidbody>();
        vidrio->setKinematic(true);
        vidrio->setUseGravity(false);
    });
    espejo.vidrios = {vidrio};
    world.steps(1);
    EXPECT_EQ(espejo.accion, Elemento::Accion::SinAccion);
    world.cartera->objeto_en_mano = &world.item<Martillo>("Martillo", {0, 0, -10});
    world.steps(1);
    EXPECT_EQ(espejo.accion, Elemento::Accion::Romper);

    // Used twice in one frame: the sound count of one below proves the second use does nothing.
    espejo.accion_general();
    espejo.accion_general();
    EXPECT_TRUE(espejo.ya_esta_roto);
    EXPECT_FALSE(espejo.box_collider->enabled());
    EXPECT_FALSE(vidrio->isKinematic());
    EXPECT_TRUE(vidrio->useGravity());
    EXPECT_FLOAT_EQ(vidrio->angularVelocity().z, -3.0f);
    // Only z spin is fixed; x may land anywhere from -1 to 1.
    EXPECT_LE(std::abs(vidrio->angularVelocity().x), 1.0f);
    float volumen = 0;
    EXPECT_EQ(world.times(&Sonidos::romper_vidrio, &volumen), 1);
    EXPECT_FLOAT_EQ(volumen, 0.2f);
    world.steps(1);
    EXPECT_EQ(espejo.accion, Elemento::Accion::SinAccion) << "broken, even with the hammer in hand";
}
