// The hands' three slots, tested in the order object, weapon, bone, and the action icon
// index the view reports from them and the element in view.
#include "tests/support/InteractionWorld.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

// A weapon that, like the shotgun, stands in both the object and the weapon slot.
class Escopeta : public Arma {};

} // namespace

TEST(Cartera, SlotsAreTestedInOrderAndByDynamicType) {
    // Names what the test puts in each slot; pick() turns a name into the object, and None into
    // null.
    enum Slot { None, Item, Shotgun, Bone };
    struct Case {
        const char* name;
        Slot objeto, arma, hueso;
        // Used only by a row that holds the item alone, so destroying the item is enough to empty
        // the hands.
        bool destroyFirst; // the object in the first filled slot is destroyed
        Slot contenido;
    } cases[] = {
        {"empty", None, None, None, false, None},
        {"an item", Item, None, None, false, Item},
        {"the shotgun in both slots", Shotgun, Shotgun, None, false, Shotgun},
        {"a bone alone", None, None, Bone, false, Bone},
        {"an item before a bone", Item, None, Bone, false, Item},
        {"a destroyed item reads as empty", Item, None, None, true, None},
    };
    for (const Case& c : cases) {
        World world;
        Objeto& item = world.item("Martillo", {0, 0, 0});
        Escopeta& shotgun = world.item<Escopeta>("Escopeta", {1, 0, 0});
        Hueso& bone = world.object("Cabeza", {2, 0, 0}, "Hueso").addComponent<Hueso>();
        // The casts give the branches of the conditional one common type, Elemento*, which the
        // slots then narrow again.
        auto pick = [&](Slot s) -> Elemento* {
            return s == Item      ? static_cast<Elemento*>(&item)
                   : s == Shotgun ? static_cast<Elemento*>(&shotgun)
                   : s == Bone    ? static_cast<Elemento*>(&bone)
                                  : nullptr;
        };
        Cartera& cartera = *world.cartera;
        // dynamic_cast passes a null through and checks the real type, so the same shotgun pointer
        // can fill both this slot and the weapon slot.
        cartera.objeto_en_mano = dynamic_cast<Objeto*>(pick(c.objeto));
        cartera.arma_en_mano = dynamic_cast<Arma*>(pick(c.arma));
        cartera.hueso_en_mano = dynamic_cast<Hueso*>(pick(c.hueso));
        if (c.destroyFirst) {
            world.runtime.destroy(item.gameObject());
            // The step lets the destruction run its course before the slots are read. The slot
            // itself is not cleared here, so the hands must notice that its object is gone.
            world.steps(1);
        }
        // After the destruction the expected content is None, although the row's contenido still
        // names the item.
        Slot filled = c.destroyFirst ? None : c.contenido;
        EXPECT_EQ(cartera.obtener_contenido(), pick(filled)) << c.name;
        EXPECT_EQ(cartera.contiene_algo(), filled != None) << c.name;
        bool live = !c.destroyFirst;
        EXPECT_EQ(cartera.contiene_objeto(), live && c.objeto != None) << c.name;
        EXPECT_EQ(cartera.contiene_arma(), c.arma != None) << c.name;
        EXPECT_EQ(cartera.contiene_hueso(), c.hueso != None) << c.name;
        // Matches by the object's real type, not by its slot: the shotgun answers to Escopeta,
        // Arma and Objeto alike, while the plain item answers only to Objeto and the base
        // Elemento.
        EXPECT_EQ(cartera.contiene<Escopeta>(), c.objeto == Shotgun) << c.name;
        EXPECT_EQ(cartera.contiene<Arma>(), c.arma != None) << c.name;
        EXPECT_EQ(cartera.contiene<Objeto>(), live && c.objeto != None) << c.name;
        EXPECT_EQ(cartera.contiene<Hueso>(), c.hueso != None) << c.name;
        EXPECT_EQ(cartera.contiene<Elemento>(), filled != None) << c.name;
    }
}

TEST(Vista, TheIconIsTheActionInViewUnlessABoneIsHeld) {
    using A = Elemento::Accion;
    // The first row keeps Agarrar, whose icon would be 0, so its -1 can only come from the empty
    // view. The last row likewise has Romper, icon 1, hidden by the bone.
    struct Case {
        const char* name;
        bool inView;
        A accion;
        bool boneHeld;
        int icono;
    } cases[] = {
        {"nothing in view", false, A::Agarrar, false, -1},
        {"take", true, A::Agarrar, false, 0},
        {"break", true, A::Romper, false, 1},
        {"cut", true, A::Cortar, false, 2},
        {"shoot", true, A::Disparar, false, 3},
        {"no action", true, A::SinAccion, false, -1},
        {"a bone in hand hides the icon of a door in view", true, A::Romper, true, -1},
    };
    for (const Case& c : cases) {
        World world;
        world.player({0, 0, 0});
        Elemento& puerta = world.object("Puerta", {0, 1.6f, 1}).addComponent<Elemento>();
        puerta.accion = c.accion;
        // Written straight into the view with no step run afterwards, so the result depends on
        // this pointer and not on where the player looks.
        if (c.inView) world.vista->elemento_en_vista = &puerta;
        if (c.boneHeld)
            world.cartera->hueso_en_mano = &world.object("Brazo", {5, 0, 0}).addComponent<Hueso>();
        EXPECT_EQ(world.vista->obtener_elemento(), c.icono) << c.name;
        // Expected even with a bone held: the bone hides the icon, but the element still counts as
        // in view.
        EXPECT_EQ(world.vista->algun_objeto_en_vista(), c.inView) << c.name;
    }
}
