// The items: taking one shows its model in hand and lights the fixtures it opens, dropping
// it puts the lights out; the gated ones; light items; the jewelry box in the vise.
#include "ItemWorld.h"

#include "Scripts/Elementos/Baul.h"
#include "Scripts/Elementos/Botella.h"
#include "Scripts/Elementos/CajaDeMadera.h"
#include "Scripts/Elementos/Codigo.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Mascara.h"
#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/Soplete.h"
#include "Scripts/Elementos/Tenaza.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;

// Every outline of the item's fixtures, made for it.
struct Targets {
    // Collects the outlines of every list() call, so lit() covers an item that has several fixture
    // lists.
    std::vector<Outline*> all;
    std::vector<Ref<Outline>> list(ItemWorld& world, int count) {
        std::vector<Ref<Outline>> made;
        for (int i = 0; i < count; ++i) {
            // Numbering by all.size() keeps names distinct across calls: the hammer's lists of 2
            // and 1 give Outline0, Outline1 and Outline2.
            Outline& o = world.outline("Outline" + std::to_string(all.size()));
            all.push_back(&o);
            made.push_back(&o);
        }
        return made;
    }
    // True for an empty list whatever is asked, so items without fixtures, such as the rusty key
    // and the bottles, pass both the lit and the unlit check.
    bool lit(bool on) const {
        return std::all_of(all.begin(), all.end(), [on](Outline* o) { return o->enabled() == on; });
    }
};

} // namespace

// One table covers the items because each case hands back its item as ObjetoConModelo; the body
// then takes and drops it without knowing the type. Fixture lists are filled inside make, so a new
// item needs only a new row.
TEST(Items, TakingShowsTheModelAndLightsTheFixturesDroppingPutsThemOut) {
    struct Case {
        const char* name;
        std::function<ObjetoConModelo&(ItemWorld&, Targets&)> make;
        // Points at the static slot and not at the model, since the table is written before any
        // world exists; it is dereferenced only after the case's ItemWorld has been built.
        Ref<GameObject>* modelo; // none: taken without a model
    } cases[] = {
        {"rusty key",
         [](ItemWorld& w, Targets&) -> ObjetoConModelo& {
             return w.item<LlaveOxidada>("I", {0, 0.1f, 0});
         },
         &ObjetosEnMano::llaveOxidada},
        {"blue key",
         [](ItemWorld& w, Targets& t) -> ObjetoConModelo& {
             auto& i = w.item<LlaveAzul>("I", {0, 0.1f, 0});
             i.outlinesLock = t.list(w, 1);
             return i;
         },
         &ObjetosEnMano::llaveAzul},
        {"hammer",
         [](ItemWorld& w, Targets& t) -> ObjetoConModelo& {
             auto& i = w.item<Martillo>("I", {0, 0.1f, 0});
             i.outlinesVidrio = t.list(w, 2);
             i.outlinesCalefon = t.list(w, 1);
             return i;
         },
         &ObjetosEnMano::martillo},
        {"wire cutters",
         [](ItemWorld& w, Targets& t) -> ObjetoConModelo& {
             auto& i = w.item<Pinza>("I", {0, 0.1f, 0});
             i.outlinesCajaDeFusiblesYCables = t.list(w, 2);
             return i;
         },
         &ObjetosEnMano::pinza},
        {"nippers",
         [](ItemWorld& w, Targets& t) -> ObjetoConModelo& {
             auto& i = w.item<Tenaza>("I", {0, 0.1f, 0});
             i.outlinesClavos = t.list(w, 2);
             return i;
         },
         &ObjetosEnMano::tenaza},
        {"code paper",
         [](ItemWorld& w, Targets& t) -> ObjetoConModelo& {
             auto& i = w.item<Codigo>("I", {0, 0.1f, 0});
             i.outlinePuertaCajaFuerte = t.list(w, 1)[0];
             return i;
         },
         &ObjetosEnMano::codigo},
        {"blowtorch",
         [](ItemWorld& w, Targets& t) -> ObjetoConModelo& {
             auto& i = w.item<Soplete>("I", {0, 0.1f, 0});
             i.outlineTrabaSoplete = t.list(w, 1)[0];
             return i;
         },
         &ObjetosEnMano::soplete},
        {"bottle of the second kind",
         [](ItemWorld& w, Targets&) -> ObjetoConModelo& {
             auto& i = w.item<Botella>("I", {0, 0.1f, 0});
             i.tipo = Botella::Tipo::Tipo_2;
             return i;
         },
         &ObjetosEnMano::botella_2},
        {"bottle of no kind",
         [](ItemWorld& w, Targets&) -> ObjetoConModelo& {
             auto& i = w.item<Botella>("I", {0, 0.1f, 0});
             // A value outside the bottle's kinds: the item is still taken, but no model may show.
             i.tipo = Botella::Tipo(7);
             return i;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemWorld world;
        Targets targets;
        ObjetoConModelo& objeto = c.make(world, targets);
        // The item gets its first frame only after make has set its fields, and before it is used.
        world.steps(1);
        objeto.accion_general();
        EXPECT_EQ(world.cartera->objeto_en_mano.get(), &objeto);
        int shown = 0;
        // Goes through the hammer model's parent to reach all its sibling models, so a wrong model
        // left on beside the right one makes the count 2 and fails.
        for (Transform* modelo : ObjetosEnMano::martillo->transform().parent()->children())
            shown += modelo->gameObject().activeSelf();
        EXPECT_EQ(shown, c.modelo ? 1 : 0);
        if (c.modelo) {
            EXPECT_TRUE((*c.modelo)->activeSelf());
        }
        EXPECT_TRUE(targets.lit(true));

        // Dropping must undo both effects of the take: the hands are empty and the outlines are
        // off again.
        objeto.accion_secundaria(true);
        EXPECT_EQ(world.cartera->objeto_en_mano, nullptr);
        EXPECT_TRUE(targets.lit(false));
        EXPECT_TRUE(objeto.gameObject().activeSelf()) << "thrown back into the world";
    }
}

// Covers a tool whose outline list holds a destroyed entry, and a drop asked of a tool that has
// already left the hands.
TEST(Items, DroppingAToolNotInHandStillPutsItsLightsOutAndSkipsDestroyedOnes) {
    ItemWorld world;
    Targets targets;
    Pinza& pinza = world.item<Pinza>("Pinza", {0, 0.1f, 0});
    pinza.outlinesCajaDeFusiblesYCables = targets.list(world, 2);
    Martillo& martillo = world.item<Martillo>("Martillo", {1, 0.1f, 0});
    world.steps(1);
    pinza.accion_general();
    world.runtime.destroy(*targets.all[0]);
    // The test's own raw pointer has to go as well, or lit() would read the destroyed outline. The
    // item keeps its Ref to it, which is the entry it must skip.
    targets.all.erase(targets.all.begin());
    // Lets the destruction take effect before the wire cutters are made to walk their list.
    world.steps(1);
    martillo.accion_general(); // the held wire cutters are thrown first
    EXPECT_EQ(world.cartera->objeto_en_mano.get(), &martillo);
    // The wire cutters are no longer held, so this call may put lights out but must not empty the
    // hands of the hammer.
    pinza.accion_secundaria(true);
    EXPECT_TRUE(targets.lit(false));
    EXPECT_EQ(world.cartera->objeto_en_mano.get(), &martillo) << "the hammer stays in hand";
}

// Neither item has its fixture set up here, so both stay on SinAccion. Calling accion_general
// directly, past the view ray, shows that the take itself is refused and not just out of reach.
TEST(Items, TheRedKeyAndTheJewelryBoxWaitForTheirFixtures) {
    ItemWorld world;
    LlaveRoja& llave = world.item<LlaveRoja>("LlaveRoja", {0, 0.1f, 0});
    CajaDeMadera& caja = world.item<CajaDeMadera>("CajaDeMadera", {1, 0.1f, 0});
    world.steps(2);
    for (Objeto* objeto : std::initializer_list<Objeto*>{&llave, &caja}) {
        EXPECT_EQ(objeto->accion, Accion::SinAccion);
        EXPECT_EQ(objeto->gameObject().layer(), world.layer("RealTimeLight")) << "out of the view ray";
        objeto->accion_general();
        EXPECT_EQ(world.cartera->objeto_en_mano, nullptr) << "the take does nothing at all";
        EXPECT_TRUE(objeto->gameObject().activeSelf());
    }
    // No sound either: a refused take must leave no trace, not even the pick-up clip.
    EXPECT_EQ(world.played().size(), 0u);
}

// Follows the box through its whole life: takeable in the open trunk, placed and held still, its
// pieces switched between solid and trigger, then burst. The order matters, as the last check
// relies on the box having been placed.
TEST(Items, TheJewelryBoxInTheVise) {
    ItemWorld world;
    Rigidbody* trozos[2];
    CajaDeMadera& caja = world.build<CajaDeMadera>("CajaDeMadera", {0, 1, 0}, [&](GameObject& o) {
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>();
        // A reference to the pointer, so that the assignment below fills the outer array used
        // after the build.
        for (Rigidbody*& trozo : trozos) {
            GameObject& pieza = world.runtime.createObject("Trozo");
            pieza.transform().setParent(&o.transform(), false);
            pieza.addComponent<BoxCollider>();
            trozo = &pieza.addComponent<Rigidbody>();
            // Pieces start frozen to the box; explotar has to reverse both flags on each of them.
            trozo->setKinematic(true);
            trozo->setUseGravity(false);
        }
    });
    for (Rigidbody* trozo : trozos) {
        caja.trozos.push_back(trozo);
        caja.box_colliders.push_back(trozo->getComponent<BoxCollider>());
    }
    Baul& baul = world.build<Baul>("Baul", {3, 0.5f, 0});
    // Trunk and piece lists are set before the first step, so the box finds the trunk already open
    // when it picks its action.
    baul.abierto = true;
    caja.baul = &baul;
    world.steps(1);
    ASSERT_EQ(caja.accion, Accion::Agarrar) << "in the open trunk";
    caja.colocar();
    caja.inmovilizar();
    EXPECT_TRUE(caja.colocada);
    // Being placed shuts off the box's own collider; trigger() then acts on the colliders of the
    // pieces.
    EXPECT_FALSE(caja.colider->enabled());
    EXPECT_TRUE(caja.body->isKinematic());
    EXPECT_FALSE(caja.body->useGravity());
    caja.trigger(true);
    // Looks at the last piece, so a loop that stopped after the first would be caught.
    EXPECT_TRUE(caja.box_colliders[1]->isTrigger());
    caja.trigger(false);
    EXPECT_FALSE(caja.box_colliders[1]->isTrigger());
    caja.explotar();
    for (Rigidbody* trozo : trozos) {
        EXPECT_FALSE(trozo->isKinematic());
        EXPECT_TRUE(trozo->useGravity());
    }
    float volumen = 0;
    EXPECT_EQ(world.times(&Sonidos::caja_rompiendose, &volumen), 1);
    EXPECT_FLOAT_EQ(volumen, 0.15f);
    // The action is worked out again on a frame, so the check needs a step after the burst.
    world.steps(1);
    EXPECT_EQ(caja.accion, Accion::SinAccion) << "placed, never taken again, though the trunk is open";
}

TEST(Items, TheCodePaperAndTheMaskAreLight) {
    ItemWorld world;
    Codigo& codigo = world.item<Codigo>("Codigo", {0, 0.1f, 0});
    Mascara& mascara = world.item<Mascara>("Mascara", {1, 0.1f, 0});
    world.steps(1);
    EXPECT_TRUE(codigo.liviano);
    EXPECT_TRUE(mascara.liviano);
}
