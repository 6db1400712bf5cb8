// The in-hand models: bound to the hands' sixteen children in order, all hidden on the first
// frame, shown one at a time, and a hands object short of children reported once.
#include "tests/support/InteractionWorld.h"

#include "Scripts/ObjetosEnMano.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

// The parent stays inactive until its children and the component are in place, because binding
// happens on activation and counts the children present then. Creation order gives the child order
// that the binding relies on.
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
    // No step has run yet, so binding is complete as soon as the hands are activated; hiding waits
    // for the first step. The first, a middle and the last index would expose a shifted order.
    EXPECT_EQ(ObjetosEnMano::bambu.get(), &children[0]->gameObject());
    EXPECT_EQ(ObjetosEnMano::escopeta.get(), &children[9]->gameObject());
    EXPECT_EQ(ObjetosEnMano::botella_3.get(), &children[15]->gameObject());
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
    LogCapture log;
    World world;
    hands(world, 15);
    world.steps(1);
    // Stops the test here if the count is wrong, since the next check reads the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "ObjetosEnMano en 'ObjetosEnMano': tiene 15 hijos y necesita 16 modelos en la mano");
    // Fifteen children exist, yet even the first model stays null: binding is all or nothing.
    EXPECT_EQ(ObjetosEnMano::bambu, nullptr);
    EXPECT_EQ(ObjetosEnMano::botella_3, nullptr);
    // Both calls must cope with null models; the test passes by getting through them.
    ObjetosEnMano::activar_elemento(ObjetosEnMano::bambu.get(), "E_Bambu");
    ObjetosEnMano::vaciar_manos();
}

TEST(ObjetosEnMano, ShowingAModelRestartsItsStartAnimationAndAnEmptyNameLeavesItAlone) {
    World world;
    hands(world, 16);
    // The hammer model's animator sits on a child of it; any controller with states will do.
    GameObject& pose = world.runtime.createObject("Pose");
    // Placed under the model rather than on it, so showing the hammer has to look for the animator
    // among its children.
    pose.transform().setParent(&ObjetosEnMano::martillo->transform(), false);
    Animator& animator = pose.addComponent<Animator>();
    animator.setRuntimeAnimatorController(Resources::load<AnimatorController>("Animators/House/Baul"));
    world.steps(1);
    ASSERT_FALSE(ObjetosEnMano::martillo->activeSelf());
    // Reads layer 0 afresh on each call, so every check sees the state after the latest step.
    auto estado = [&] { return animator.getCurrentAnimatorStateInfo(0); };

    ObjetosEnMano::activar_elemento(ObjetosEnMano::martillo.get(), "Abrir");
    EXPECT_TRUE(ObjetosEnMano::martillo->activeSelf());
    world.steps(1);
    EXPECT_TRUE(estado().isName("Abrir")) << "the start animation plays";
    // Lets the animation advance well past its first step, so that a restart can later be told
    // from playing on.
    world.steps(10);
    const float antes = estado().normalizedTime;
    ASSERT_GT(antes, 0.0f);

    ObjetosEnMano::activar_elemento(ObjetosEnMano::martillo.get(), "");
    world.steps(1);
    EXPECT_TRUE(estado().isName("Abrir"));
    EXPECT_GT(estado().normalizedTime, antes) << "an empty name leaves the animator as it was";

    ObjetosEnMano::activar_elemento(ObjetosEnMano::martillo.get(), "Abrir");
    world.steps(1);
    EXPECT_TRUE(estado().isName("Abrir"));
    // One step after a restart the time is below antes, which was read ten steps further in; an
    // animation still running would be above it.
    EXPECT_LT(estado().normalizedTime, antes) << "shown again, it starts over";
}
