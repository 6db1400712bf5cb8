// The blowgun in the real house: taken only once the mirror is broken, into the weapon slot as
// its in-hand component; dropped loaded, it keeps its dart and fires it when taken again.
#include "tests/support/HouseWorld.h"

#include "Scripts/Armas/Bambu.h"
#include "Scripts/Armas/Dardo.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/ObjetosEnMano.h"

#include "engine/fx/Outline.h"

#include <gtest/gtest.h>

using namespace housetest;

TEST(Bambu, DroppedLoadedItKeepsItsDartAndFiresItWhenTakenAgain) {
    House casa;
    casa.openEyes();
    Bambu& enMano = *ObjetosEnMano::bambu->getComponent<Bambu>();
    Bambu* bambu = nullptr;
    for (Bambu* b : casa.runtime.findObjectsOfType<Bambu>())
        if (b != &enMano) bambu = b;
    ASSERT_NE(bambu, nullptr);
    Dardo& dardo = *casa.runtime.find("Dardo2")->getComponent<Dardo>();
    Cartera& cartera = *Cartera::cartera;

    casa.runtime.find("Espejo")->getComponent<Espejo>()->ya_esta_roto = true;
    bambu->accion_general();
    ASSERT_EQ(cartera.arma_en_mano.get(), &enMano);
    EXPECT_EQ(cartera.objeto_en_mano.get(), bambu) << "the one from the house is held too";
    Outline& contorno = *dardo.getComponent<Outline>();
    EXPECT_TRUE(contorno.enabled()) << "the darts are outlined while it is held";
    dardo.accion_general();
    ASSERT_TRUE(enMano.cargada);

    // Taking another item drops the blowgun first: the weapon slot empties, the dart stays loaded.
    Objeto& martillo = *casa.runtime.find("Martillo2")->getComponent<Objeto>();
    martillo.accion_general();
    EXPECT_EQ(cartera.arma_en_mano.get(), nullptr);
    EXPECT_FALSE(contorno.enabled());
    EXPECT_TRUE(bambu->gameObject().activeSelf()) << "thrown back into the house";
    EXPECT_FALSE(ObjetosEnMano::bambu->activeSelf());
    casa.frames(1);
    EXPECT_EQ(dardo.accion, Elemento::Accion::SinAccion) << "no blowgun in hand";
    EXPECT_EQ(enMano.dardo.get(), &dardo);

    casa.until(casa.now(), 1.0); // it lands
    bambu->accion_general();
    ASSERT_EQ(cartera.arma_en_mano.get(), &enMano);
    EXPECT_EQ(cartera.objeto_en_mano.get(), bambu);
    enMano.disparar();
    EXPECT_TRUE(dardo.gameObject().activeSelf()) << "fired without a reload";
    EXPECT_EQ(dardo.transform().parent(), nullptr);
    EXPECT_FALSE(enMano.cargada);
    enMano.disparar(); // empty now: nothing
    EXPECT_FALSE(enMano.cargada);
}
