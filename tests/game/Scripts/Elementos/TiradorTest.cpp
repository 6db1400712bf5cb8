// Drawers, cabinet doors and passages: what each use does, the hand-over between a drawer
// and the item inside, and the drawer's ties to its item, which die with it.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Tirador.h"

#include <gtest/gtest.h>

using namespace puzzles;

namespace {

using Accion = Elemento::Accion;

// The kinds are set after the build but before the single step, so the drawer's first frame
// already runs with them.
Tirador& pull(PuzzleWorld& world, Tirador::Tipo tipo = Tirador::Tipo::Cajon,
              Tirador::TipoDeTirador tipoDeTirador = Tirador::TipoDeTirador::Cajon) {
    Tirador& tirador = world.build<Tirador>("Cajon", {0, 1, 2}, [&](GameObject& o) {
        o.addComponent<BoxCollider>();
        // This child is the anchor. The tests expect an item put inside to hang from it, by
        // comparing the item's parent with punto_de_aclaje_objeto.
        world.runtime.createObject("Anclaje").transform().setParent(&o.transform(), false);
    });
    tirador.tipo = tipo;
    tirador.tipoDeTirador = tipoDeTirador;
    world.steps(1);
    return tirador;
}

// A drawer with a hammer put inside.
struct Lleno {
    // The world has to stay the first member: members are initialised in the order they are
    // declared, and both the drawer and the hammer are built in it.
    PuzzleWorld world;
    Tirador& cajon = pull(world);
    Martillo& martillo = world.item<Martillo>("Martillo", {5, 1, 5});
    Lleno() {
        // The hammer gets a frame of its own before it goes in, unlike the item that the data puts
        // inside, which shares its first frame with the drawer.
        world.steps(1);
        cajon.meter_objeto_dentro(martillo);
    }
};

} // namespace

// One hammer goes through the full cycle: closed drawer, open drawer, hammer in hand, empty
// drawer. At each stage just one of the two should offer Agarrar, so the checks on accion come in
// pairs.
TEST(Tirador, TheDrawerHandsOverToTheItemInsideAndBack) {
    Lleno lleno;
    PuzzleWorld& world = lleno.world;
    Tirador& cajon = lleno.cajon;
    Martillo& martillo = lleno.martillo;
    EXPECT_EQ(martillo.transform().parent(), cajon.punto_de_aclaje_objeto.get());
    EXPECT_NEAR(martillo.transform().localEulerAngles().z, 90.0f, 0.01f) << "the hammer lies on its side";
    EXPECT_EQ(martillo.accion, Accion::SinAccion) << "not through the closed drawer";
    EXPECT_FALSE(cajon.esta_vacio());

    cajon.accion_general();
    EXPECT_TRUE(cajon.esta_abierto);
    EXPECT_EQ(martillo.accion, Accion::Agarrar);
    EXPECT_EQ(cajon.accion, Accion::SinAccion) << "only the item offers an action";
    EXPECT_TRUE(cajon.hideOutline);
    // The drawer's own accion is SinAccion by now, yet the method can still be called directly.
    // The call must leave the drawer open while the hammer lies in it.
    cajon.accion_general();
    EXPECT_TRUE(cajon.esta_abierto) << "it does not close on its item";

    // Only the hammer is used here, with no call on the drawer. Taking it must still empty the
    // drawer, give it back its action and bring its outline back.
    martillo.accion_general();
    EXPECT_EQ(world.cartera->objeto_en_mano.get(), &martillo);
    EXPECT_EQ(martillo.transform().parent(), nullptr) << "out of the drawer";
    EXPECT_TRUE(cajon.esta_vacio());
    EXPECT_EQ(cajon.accion, Accion::Agarrar);
    EXPECT_FALSE(cajon.hideOutline);
    cajon.accion_general();
    EXPECT_FALSE(cajon.esta_abierto) << "empty, it closes";
    cajon.accion_general();
    EXPECT_TRUE(cajon.esta_abierto) << "and opens again, empty";
}

TEST(Tirador, EachKindOpensWithItsSoundAndAPassageOpensOnce) {
    struct Case {
        const char* name;
        Tirador::Tipo tipo;
        Tirador::TipoDeTirador tipoDeTirador;
        // The clip is picked by a function because each case builds its own world, so the Sonidos
        // to read from does not exist yet when the table is filled.
        std::shared_ptr<AudioClip> (*sonido)(Sonidos&);
        float volumen;
        // Whether a second use shuts it again. It also decides how many sounds are expected after
        // two uses.
        bool cierra;
    } cases[] = {
        {"drawer", Tirador::Tipo::Cajon, Tirador::TipoDeTirador::Cajon,
         [](Sonidos& s) { return s.abrir_cajon; }, 0.5f, true},
        {"cabinet door", Tirador::Tipo::Cajon, Tirador::TipoDeTirador::PuertaDeGabinete,
         [](Sonidos& s) { return s.abrir_puerta_pequeña[0]; }, 0.4f, true},
        {"passage", Tirador::Tipo::Pasadiso, Tirador::TipoDeTirador::Cajon,
         [](Sonidos& s) { return s.arrastrar_mueble; }, 0.15f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleWorld world;
        Tirador& tirador = pull(world, c.tipo, c.tipoDeTirador);
        tirador.accion_general();
        std::vector<Sonido> sonidos = world.played();
        // ASSERT ends the test here if the list is empty, before sonidos[0] is read.
        ASSERT_EQ(sonidos.size(), 1u);
        EXPECT_EQ(sonidos[0].clip, c.sonido(*world.sonidos));
        EXPECT_FLOAT_EQ(sonidos[0].volume, c.volumen);
        EXPECT_TRUE(tirador.objeto_agarrado) << "found empty";
        tirador.accion_general();
        // The list of sounds keeps growing over the test. A drawer used twice ends closed with 2
        // sounds, while a passage stays open with the 1 sound of its first use.
        EXPECT_EQ(tirador.esta_abierto, !c.cierra);
        EXPECT_EQ(world.played().size(), c.cierra ? 2u : 1u);
    }
}

TEST(Tirador, AnItemTakenAfterItsDrawerIsGoneLeavesNothingBehind) {
    Lleno lleno;
    PuzzleWorld& world = lleno.world;
    Tirador& cajon = lleno.cajon;
    Martillo& martillo = lleno.martillo;
    cajon.accion_general();
    // The hammer is taken off the anchor first, so it is no longer a child of the drawer when the
    // drawer is destroyed. What remains is the tie between the two components, and using the
    // hammer afterwards must work without the drawer.
    martillo.transform().setParent(nullptr);
    world.runtime.destroy(cajon.gameObject());
    world.steps(1);
    martillo.accion_general();
    EXPECT_EQ(world.cartera->objeto_en_mano.get(), &martillo);
}

TEST(Tirador, AnItemTheDataPutsInsideGoesInAtTheFirstFrame) {
    PuzzleWorld world;
    Martillo& martillo = world.item<Martillo>("Martillo", {5, 1, 5});
    Tirador& cajon = world.build<Tirador>("Cajon", {0, 1, 2}, [&](GameObject& o) {
        world.runtime.createObject("Anclaje").transform().setParent(&o.transform(), false);
    });
    // Only the field is set, with no call to meter_objeto_dentro. The next step alone has to hang
    // the hammer from the anchor and take away its action.
    cajon.objeto_asociado = &martillo;
    world.steps(1);
    EXPECT_EQ(martillo.transform().parent(), cajon.punto_de_aclaje_objeto.get());
    EXPECT_EQ(martillo.accion, Accion::SinAccion);
}

TEST(Tirador, ADrawerHoldingAShellOffersTheShellAndStillCloses) {
    PuzzleWorld world;
    Tirador& cajon = pull(world);
    Cartucho& cartucho = world.item<Cartucho>("Cartucho", {5, 1, 5});
    world.steps(1);
    cajon.meter_objeto_dentro(cartucho);
    cajon.accion_general();
    ASSERT_TRUE(cajon.esta_abierto);
    EXPECT_EQ(cartucho.accion, Accion::Agarrar);
    // Here the shell differs from the hammer: with a hammer inside, the open drawer drops to
    // SinAccion and refuses to close, but with a shell both offer Agarrar at the same time.
    EXPECT_EQ(cajon.accion, Accion::Agarrar) << "the drawer keeps its own action";
    cajon.accion_general();
    EXPECT_FALSE(cajon.esta_abierto) << "it closes on the shell";
    EXPECT_FALSE(cajon.esta_vacio());
}
