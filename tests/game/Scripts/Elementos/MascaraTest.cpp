// The mask tells the controller it is in the house on its first frame.
#include "ItemWorld.h"

#include "Scripts/Elementos/Mascara.h"

#include <gtest/gtest.h>

using namespace puzzles;

TEST(Mascara, RegistersItselfWithTheControllerOnItsFirstFrame) {
    ItemWorld world;
    Controlador& controlador = world.controlador();
    Mascara& mascara = world.item<Mascara>("Mascara", {1, 0.1f, 0});
    EXPECT_EQ(controlador.mascaraInstancia, nullptr) << "not at its creation";
    world.steps(1);
    EXPECT_EQ(controlador.mascaraInstancia.get(), &mascara);
}
