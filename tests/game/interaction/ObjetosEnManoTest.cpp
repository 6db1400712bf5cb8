// The in-hand models: bound to the hands' sixteen children in order, all hidden on the first
// frame, shown one at a time, and a hands object short of children reported once.
#include "InteractionWorld.h"

#include "Scripts/ObjetosEnMano.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

// Builds a hands object with the wanted number of model children. The parent stays inactive until
// the children and the component are in place, so the component wakes with its full set of
// children to bind.
GameObject& hands(World& world, int children) {
    GameObject& manos = world.runtime.createObject("ObjetosEnMano");
    manos.setActive(false);
    for (int i = 0; i < children; ++i) {
        GameObject& modelo = world.runtime.createObject("Modelo" + std::to_string(i));
        modelo.transform().setParent(&manos.transform(), false);
    }
    manos.addComponent<ObjetosEnMano>();
    manos.setActive(true);
    return manos;
}

} // namespace

TEST(ObjetosEnMano, TheSixteenModelsAreBoundInOrderAndStartHidden) {
    World world;
    GameObject& manos = hands(world, 16);
    const auto& children = manos.transform().children();
    EXPECT_EQ(ObjetosEnMano::bambu.get(), &children[0]->gameObject());
    EXPECT_EQ(ObjetosEnMano::escopeta.get(), &children[9]->gameObject());
    EXPECT_EQ(ObjetosEnMano::botella_3.get(), &children[15]->gameObject());
    // The bindings above hold as soon as the hands are activated; the hiding is expected only
    // after one frame has run.
    world.steps(1);
    for (Transform* child : children)
        EXPECT_FALSE(child->gameObject().activeSelf());

    ObjetosEnMano::activar_elemento(ObjetosEnMano::martillo.get(), "");
    ObjetosEnMano::activar_elemento(ObjetosEnMano::llaveRoja.get(), "");
    EXPECT_TRUE(ObjetosEnMano::martillo->activeSelf());
    EXPECT_TRUE(ObjetosEnMano::llaveRoja->activeSelf()) << "showing one hides nothing";
    ObjetosEnMano::vaciar_manos();
    EXPECT_FALSE(ObjetosEnMano::martillo->activeSelf());
    EXPECT_FALSE(ObjetosEnMano::llaveRoja->activeSelf());
}

TEST(ObjetosEnMano, AHandsObjectShortOfModelsIsOneErrorAndBindsNothing) {
    // Opened before the world, so the single line expected below also means that building the
    // world logs nothing.
    LogCapture log;
    World world;
    hands(world, 15);
    world.steps(1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "ObjetosEnMano en 'ObjetosEnMano': tiene 15 hijos y necesita 16 modelos en la mano");
    // These references are static, so the null checks also require that nothing bound in an
    // earlier test still shows through.
    EXPECT_EQ(ObjetosEnMano::bambu, nullptr);
    EXPECT_EQ(ObjetosEnMano::botella_3, nullptr);
    // There is nothing to expect here: with no models bound, showing a null model and emptying the
    // hands must both simply return.
    ObjetosEnMano::activar_elemento(ObjetosEnMano::bambu.get(), "E_Bambu");
    ObjetosEnMano::vaciar_manos();
}
