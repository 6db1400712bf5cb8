// The difficulty pictures of the real menu: the chosen difficulty's picture alone is shown.
#include "tests/support/MenuWorld.h"

#include "Scripts/EstadoMenu.h"
#include "Scripts/UI/UI_Cuadro.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

TEST(UI_Cuadro, ShowsOnlyThePictureOfTheChosenDifficulty) {
    MenuWorld world("cuadros", {"EscenaMenu"});
    ASSERT_TRUE(world.open("EscenaMenu"));
    UI_Cuadro& cuadros = *world.find("CuadrosDificultad")->getComponent<UI_Cuadro>();
    ASSERT_EQ(cuadros.cuadrosDificultad.size(), 5u);
    for (int dificultad : {2, 0, 4, 3, 1}) {
        SCOPED_TRACE(dificultad);
        cuadros.cuadrosDificultad[(dificultad + 1) % 5]->setActive(true); // a stray one shown too
        EstadoMenu::Instance->dificultadCheck->setValue(dificultad);
        world.frame();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(cuadros.cuadrosDificultad[i]->activeSelf(), i == dificultad) << i;
    }
    cuadros.DesactivarCuadros();
    for (const auto& cuadro : cuadros.cuadrosDificultad)
        EXPECT_FALSE(cuadro->activeSelf());
}
