// The clothing is put on at once and for good, never held.
#include "ItemWorld.h"

#include "Scripts/Elementos/Vestimenta.h"

#include <gtest/gtest.h>

using namespace puzzles;

TEST(Vestimenta, UsingTheClothingPutsItOnForGood) {
    ItemWorld world;
    Vestimenta& ropa = world.build<Vestimenta>("Vestimenta", {0, 0.1f, 0});
    world.steps(1);
    ropa.accion_general();
    EXPECT_FALSE(ropa.gameObject().activeSelf());
    EXPECT_EQ(world.cartera->objeto_en_mano, nullptr) << "it never enters the hands";
    float volumen = 0;
    EXPECT_EQ(world.times(&Sonidos::agarrar_objeto, &volumen), 1);
    EXPECT_FLOAT_EQ(volumen, 1.0f);
}
