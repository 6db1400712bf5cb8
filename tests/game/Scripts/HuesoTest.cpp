// The killer's bones: the grab they offer while he lies knocked out, grabbing and letting go, the
// dart's push and the mask a shot knocks off his head.
#include "tests/support/EnemyWorld.h"

#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Mascara.h"
#include "Scripts/PsicopataSkin.h"
#include "UserConfig/PlayerPrefsKeys.h"
#include "Utility/DragRigidbody.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// Members are initialised in the order they are declared, so world has to come first: the enemy,
// his bones, the wallet and the drag component are all created in it.
struct Body {
    World world;
    Enemy e = world.patrolBetween(6.0f);
    World::Ragdoll huesos = world.ragdoll(e);
    Cartera& cartera = world.runtime.createObject("Cartera").addComponent<Cartera>();
    DragRigidbody& drag = e.object.addComponent<DragRigidbody>();

    Body() {
        // Connected before the first steps, so the scripts that start up in them already find the
        // drag component.
        e.psicopata.drag_rigidbody = &drag;
        world.steps(2);
    }
};

} // namespace

// In this ragdoll the hips can be grabbed and the head can't, so the two bones cover all four
// combinations with the knocked-out flag.
TEST(Hueso, AGrabbableBoneOffersTheGrabExactlyWhileHeIsKnockedOut) {
    Body b;
    struct Case {
        Hueso* hueso;
        bool desmayado;
        Elemento::Accion accion;
    } cases[] = {
        {&b.huesos.caderas, false, Elemento::Accion::SinAccion},
        {&b.huesos.caderas, true, Elemento::Accion::Agarrar},
        {&b.huesos.cabeza, true, Elemento::Accion::SinAccion},
        {&b.huesos.cabeza, false, Elemento::Accion::SinAccion},
    };
    for (const Case& c : cases) {
        // The flag is set directly, without the ragdoll, and a single step follows: the bone has
        // to read it every frame and withdraw the offer when it clears.
        b.e.psicopata.desmayado = c.desmayado;
        b.world.steps(1);
        EXPECT_EQ(c.hueso->accion, c.accion) << c.hueso->gameObject().name() << " " << c.desmayado;
        EXPECT_EQ(c.hueso->gameObject().layer(), b.world.runtime.settings().nameToLayer("Hueso"));
    }
}

// The test follows one knockout from the grab to the wake-up, with the sleep time set to 5 s
// before it starts.
TEST(Hueso, GrabbingReplacesTheBoneInHandAndWakingUpLetsGoWithinAFrame) {
    Body b;
    b.e.psicopata.tiempoDormir = 5.0f;
    // Makes the head grabbable too, so that a second bone can be taken while the first is in hand.
    b.huesos.cabeza.tipo = Hueso::Tipo::Agarrable;
    b.e.psicopata.ragdoll(true);
    b.world.steps(1);
    b.huesos.caderas.accion_general();
    EXPECT_EQ(b.cartera.hueso_en_mano.get(), &b.huesos.caderas);
    EXPECT_TRUE(b.drag.arrastrar);
    // Taken without letting go of the hips. The release of the old bone has to come before the new
    // grab, or it would switch arrastrar off again and empty the hand.
    b.huesos.cabeza.accion_general();
    EXPECT_EQ(b.cartera.hueso_en_mano.get(), &b.huesos.cabeza) << "the first is let go of first";
    EXPECT_TRUE(b.drag.arrastrar);
    // The hips are no longer in hand, so their release must not touch the head that is.
    b.huesos.caderas.accion_secundaria(true);
    EXPECT_EQ(b.cartera.hueso_en_mano.get(), &b.huesos.cabeza) << "only the bone in hand lets go";

    // Stops just short of the wake-up. The two fatal checks make sure that the release seen
    // afterwards comes from waking and not from something earlier.
    b.world.seconds(4.98f);
    ASSERT_TRUE(b.e.psicopata.desmayado);
    ASSERT_EQ(b.cartera.hueso_en_mano.get(), &b.huesos.cabeza);
    while (b.e.psicopata.desmayado)
        b.world.steps(1);
    // The bone may notice the wake-up one frame after it happens, so one more step is allowed.
    b.world.steps(1);
    EXPECT_EQ(b.cartera.hueso_en_mano.get(), nullptr);
    EXPECT_FALSE(b.drag.arrastrar);
    EXPECT_FALSE(b.drag.enabled());
}

// No ragdoll call comes first: the push itself has to knock him out and make the bone
// non-kinematic, as a kinematic body would not take the velocity.
TEST(Hueso, ADartKnocksHimOutAndSendsTheBoneAlongItsFlight) {
    Body b;
    b.huesos.cabeza.aplicar_fuerza({0, 0, 2});
    EXPECT_TRUE(b.e.psicopata.desmayado);
    EXPECT_FALSE(b.huesos.cabeza.rb->isKinematic());
    EXPECT_TRUE(b.drag.enabled());
    b.world.steps(1);
    // The push of 2 along z becomes 3.4 at launch; the bound of 2.5 leaves room for what drag and
    // the joints take in one step.
    EXPECT_GT(b.huesos.cabeza.rb->velocity().z, 2.5f) << "2 x 1.7, less what one step took";
}

TEST(Hueso, AShotAtTheHeadOfAMaskedSkinDropsTheMaskOnce) {
    using T = PsicopataSkin::Tipo;
    // soltada is the state before the shots, mascaras the number of loose masks after two of them,
    // and despues the look the skin ends with.
    struct Case {
        const char* name;
        T tipo;
        bool cabeza, soltada;
        int guardada; // the stored skin choice
        int mascaras;
        T despues;
    } cases[] = {
        {"masked, choice 0: the mask-less look", T::GrellPrimeConMascara, true, false, 0, 1,
         T::GrellPrimeSinMascara},
        {"masked, another choice: the look stays", T::GrellPrimeConMascara, true, false, 2, 1,
         T::GrellPrimeConMascara},
        {"the mask-less look counts as masked", T::GrellPrimeSinMascara, true, false, 0, 1,
         T::GrellPrimeSinMascara},
        {"the classic skin drops none", T::GrellClassic, true, false, 0, 0, T::GrellClassic},
        {"not the head", T::GrellPrimeConMascara, false, false, 0, 0, T::GrellPrimeConMascara},
        {"dropped already", T::GrellPrimeConMascara, true, true, 0, 0, T::GrellPrimeConMascara},
    };
    for (const Case& c : cases) {
        Body b;
        // Stored before the shot because the choice decides the look: with 0 the skin changes to
        // the mask-less one, with 2 it keeps its type.
        PlayerPrefs::setInt(PlayerPrefsKeys::SKIN_SELECCIONADA, c.guardada);
        auto& skin = b.world.runtime.createObject("Skin").addComponent<PsicopataSkin>();
        skin.tipo = c.tipo;
        b.e.psicopata.skin = &skin;
        Hueso& hueso = c.cabeza ? b.huesos.cabeza : b.huesos.caderas;
        // Set on whichever bone is hit, so the hips in the "not the head" row are explicitly no
        // head.
        hueso.es_la_cabeza = c.cabeza;
        hueso.mascada_soltada = c.soltada;
        hueso.mascaraDelCuerpo = &b.huesos.cabeza.transform();
        hueso.mascaraElementoPrefab = b.world.runtime.resources().load<Prefab>("Prefabs/House/Mascara");
        hueso.soltar_mascara({0, 0, 0}, {0, 0, 1});
        // The same shot again: a row that expects one mask fails if the first shot did not mark it
        // as dropped.
        hueso.soltar_mascara({0, 0, 0}, {0, 0, 1});
        std::vector<Mascara*> sueltas = b.world.runtime.findObjectsOfType<Mascara>();
        EXPECT_EQ(int(sueltas.size()), c.mascaras) << c.name;
        EXPECT_EQ(skin.tipo, c.despues) << c.name;
        if (!sueltas.empty()) {
            // No step runs between the shot and this check, so the mask is still exactly where it
            // appeared, at the transform given as mascaraDelCuerpo.
            EXPECT_EQ(sueltas[0]->transform().position(), b.huesos.cabeza.transform().position()) << c.name;
        }
    }
}

// Body creates no skin. Both shots run into that, but one error is logged, and the mask is not
// marked as dropped, since none fell.
TEST(Hueso, AShotWithoutASkinInTheSceneIsReportedOnce) {
    Body b;
    LogCapture log;
    b.huesos.cabeza.soltar_mascara({0, 0, 0}, {0, 0, 1});
    b.huesos.cabeza.soltar_mascara({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(log.errors("PsicopataSkin"), 1);
    EXPECT_FALSE(b.huesos.cabeza.mascada_soltada);
}
