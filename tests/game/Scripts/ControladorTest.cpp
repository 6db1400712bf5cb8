// The action controller: the keys in one frame, acting while paused too, and the HUD icons
// it keeps current from the view and the hands.
#include "tests/support/InteractionWorld.h"

#include "Scripts/Elementos/Puerta.h"
#include "Scripts/UI/BotonArrojar.h"
#include "Scripts/UI/BotonDisparar.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

// Drives the action controller with key presses, a pointer press and raised events, then checks
// the hands, the mask, the shots and the HUD images. Escena puts an item in view, a weapon in its
// slot and a mask at hand; a test changes that state, runs a few steps so the view and the
// controller catch up, and compares. The table tests build a new scene for each row, so nothing
// held, worn or thrown carries over to the next.
class Pistola : public Arma {
public:
    int disparos = 0;
    // Only counts: it leaves cargada alone, so the loaded state stays as a test sets it.
    void disparar() override { ++disparos; }
};

// The player looking at an item 1.2 m ahead, a weapon in the weapon slot, the mask waiting to
// be worn and the controller's HUD.
struct Escena {
    // Members are initialised in the order they are declared: the world comes first because the
    // rest are made from it, and the camera before the item placed relative to it.
    World world;
    Transform& camera = world.player({0, 0, 0});
    Objeto& martillo = kinematic(world.item("Martillo", camera.position() + Vector3(0, 0, 1.2f)));
    // The weapon and the mask lie 5 m off to either side, away from the line of sight to the item
    // straight ahead.
    Pistola& pistola = kinematic(world.item<Pistola>("Pistola", {5, 0, 5}));
    Objeto& mascara = kinematic(world.item("Mascara", {-5, 0, 5}));
    Controlador& controlador = world.controlador();

    Escena() {
        world.cartera->arma_en_mano = &pistola;
        controlador.mascaraInstancia = &mascara;
        // Gives the view time to find the item, so tests start with it already in
        // elemento_en_vista.
        world.steps(2);
    }
    // Kinematic bodies don't fall, so the item stays in front of the camera. Returning the same
    // reference with its own type lets the call wrap an initialiser and keeps the weapon a
    // Pistola.
    template <class T> static T& kinematic(T& o) {
        o.rb->setKinematic(true);
        return o;
    }
};

} // namespace

TEST(Controlador, EveryKeyDownActsInOrderEvenWhilePaused) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool maskWorn;
        float timeScale;
        bool inHands, thrown, maskThrown;
        int shots;
    } cases[] = {
        {"e takes the item in view", {"e"}, false, 1, true, false, false, 0},
        {"e then r: taken, then thrown", {"e", "r"}, false, 1, false, true, false, 0},
        {"space fires the weapon in hand", {"space"}, false, 1, false, false, false, 1},
        {"t without the mask on does nothing", {"t"}, false, 1, false, false, false, 0},
        {"t takes the mask off", {"t"}, true, 1, false, false, true, 0},
        {"l and c find no door and no player to crouch", {"l", "c"}, false, 1, false, false, false, 0},
        {"all six while paused", {"e", "r", "l", "c", "space", "t"}, true, 0, false, true, true, 1},
    };
    for (const Case& c : cases) {
        Escena s;
        if (c.maskWorn) s.mascara.colocarse_mascara();
        // The icon for dropping the mask must already match the row before any key, or its being
        // hidden at the end would prove nothing.
        ASSERT_EQ(s.controlador.imagenSoltarMascara->gameObject().activeSelf(), c.maskWorn);
        ASSERT_EQ(s.world.vista->elemento_en_vista, &s.martillo) << c.name;
        // Set after the scene has run its first steps, so the item is in view before time stops.
        // The ASSERTs stand above it, so none can return with the scale at 0.
        Time::setTimeScale(c.timeScale);
        // All presses come before the single step and so share one frame. With e and r, the throw
        // can only work if the taking goes first, as no item is in hand at the start.
        for (const char* key : c.keys)
            s.world.press(key);
        s.world.steps(1);
        EXPECT_EQ(s.world.cartera->objeto_en_mano == &s.martillo, c.inHands) << c.name;
        EXPECT_EQ(s.martillo.arrojado, c.thrown) << c.name;
        EXPECT_EQ(s.mascara.arrojado, c.maskThrown) << c.name;
        // A worn mask has its object switched off; it is active if it was never put on or has been
        // thrown off again.
        EXPECT_EQ(s.mascara.gameObject().activeSelf(), !c.maskWorn || c.maskThrown) << c.name;
        EXPECT_FALSE(s.controlador.imagenSoltarMascara->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(s.pistola.disparos, c.shots) << c.name;
        Time::setTimeScale(1);
    }
}

TEST(Controlador, TheIconsFollowTheViewAndTheHands) {
    using A = Elemento::Accion;
    struct Case {
        const char* name;
        bool inView;
        A accion;
        bool holding, boneHeld;
        int icon; // -1: the action icon is hidden
    } cases[] = {
        {"nothing in view", false, A::Agarrar, false, false, -1},
        {"take", true, A::Agarrar, false, false, 0},
        {"break", true, A::Romper, false, false, 1},
        {"shoot", true, A::Disparar, false, false, 3},
        {"no action", true, A::SinAccion, false, false, -1},
        {"holding an item", true, A::Agarrar, true, false, 0},
        {"holding a bone", true, A::Romper, false, true, -1},
    };
    for (const Case& c : cases) {
        Escena s;
        // The scene starts with a weapon in hand; without this, rows meant to have empty hands
        // would not.
        s.world.cartera->arma_en_mano = nullptr;
        s.martillo.accion = c.accion;
        // A quarter turn about y points the camera along x, leaving the item, which lies along z,
        // out of view.
        if (!c.inView) s.camera.setLocalRotation(math::euler({0, 90, 0}));
        // The weapon merely serves as something to fill the item slot. A held item leaves the
        // action icon showing, while a held bone hides it.
        if (c.holding) s.world.cartera->objeto_en_mano = &s.pistola;
        if (c.boneHeld) {
            // Without a knocked-out killer a bone lets itself go; it only stands in the slot here.
            auto& hueso = s.world.object("Brazo", {9, 0, 9}).addComponent<Hueso>();
            hueso.setEnabled(false);
            s.world.cartera->hueso_en_mano = &hueso;
        }
        s.world.steps(2);
        const Controlador& k = s.controlador;
        EXPECT_EQ(k.imagenPrincipal->enabled(), c.icon >= 0) << c.name;
        // The guard keeps -1 from being turned into a huge unsigned index; for shoot, 3 picks the
        // fourth icon.
        if (c.icon >= 0) {
            EXPECT_EQ(k.imagenPrincipal->sprite, k.iconos[std::size_t(c.icon)]) << c.name;
        }
        EXPECT_FALSE(k.imagenCerraduraPuerta->enabled()) << c.name << ": no door in view";
        EXPECT_EQ(k.imagenInferior->enabled(), c.holding || c.boneHeld) << c.name;
    }
}

TEST(Controlador, TooFewIconsIsOneErrorAndTheIconIsLeftAlone) {
    // Made before the scene so that it also catches lines logged while the scene is built: the
    // single error is the total for the whole test.
    LogCapture log;
    Escena s;
    s.controlador.iconos.resize(2);
    // Run again by hand, since the scene was set up with the full list of icons.
    s.controlador.awake();
    auto shown = s.controlador.imagenPrincipal->sprite;
    // Shooting needs icon 3, past the end of the two that are left, so the sprite noted just
    // before must stay.
    s.martillo.accion = Elemento::Accion::Disparar;
    s.world.steps(2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Controlador en 'Mano': iconos tiene 2 imágenes y necesita 4");
    EXPECT_EQ(s.controlador.imagenPrincipal->sprite, shown);
}

TEST(Controlador, ALockedDoorShakesThePadlockAndANewTryStartsOver) {
    Escena s;
    Transform& candado = s.controlador.imagenCerraduraPuerta->transform();
    // The shake turns about z only; only the reset at its end puts it back exactly.
    auto upright = [&] { return candado.localEulerAngles().z == 0.0f; };
    // Raised directly on the game state, so the shake is tested without any door.
    EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.raise();
    // At 0.02 s a step this is 0.3 s, well inside the first shake.
    s.world.steps(15);
    EXPECT_FALSE(upright()) << "shaking";
    EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.raise();
    s.world.steps(36); // 1.02 s after the first try
    EXPECT_FALSE(upright()) << "the first shake's end passed unnoticed";
    // 56 steps after the second try, or 1.12 s; the check before it came only 0.72 s after that
    // try.
    s.world.steps(20); // past the second shake's end
    EXPECT_TRUE(upright());
}

TEST(Controlador, TheShootAndThrowButtonsShowOnlyWhenTheyCanAct) {
    struct Case {
        const char* name;
        bool weapon, loaded, bone;
        bool shoot, throwBone; // shown
    } cases[] = {
        {"empty hands", false, false, false, false, false},
        {"a loaded weapon", true, true, false, true, false},
        {"a weapon fired empty", true, false, false, false, false},
        {"a bone", false, false, true, false, true},
    };
    for (const Case& c : cases) {
        Escena s;
        // Holding a weapon isn't enough for the shoot button: the row with an unloaded one expects
        // it hidden.
        s.world.cartera->arma_en_mano = c.weapon ? &s.pistola : nullptr;
        s.pistola.cargada = c.loaded;
        if (c.bone) {
            // Without a knocked-out killer a bone lets itself go; it only stands in the slot here.
            auto& hueso = s.world.object("Brazo", {9, 0, 9}).addComponent<Hueso>();
            hueso.setEnabled(false);
            s.world.cartera->hueso_en_mano = &hueso;
        }
        GameObject& disparar = s.world.object("Disparar", {0, 0, 0}, "UI");
        disparar.addComponent<Image>();
        disparar.addComponent<BotonDisparar>();
        GameObject& arrojar = s.world.object("BotonArrojar", {0, 0, 0}, "UI");
        arrojar.addComponent<Image>();
        arrojar.addComponent<BotonArrojar>();
        s.world.steps(1);
        // It is the Image component that is switched on and off, so the check reads its enabled
        // flag and not the object's active state.
        EXPECT_EQ(disparar.getComponent<Image>()->enabled(), c.shoot) << c.name;
        EXPECT_EQ(arrojar.getComponent<Image>()->enabled(), c.throwBone) << c.name;
    }
}

TEST(Controlador, UseActsOnlyOnAnElementThatOffersAnAction) {
    using A = Elemento::Accion;
    struct Case {
        const char* name;
        A accion;
        bool button; // the use button instead of "e"
        bool taken;
    } cases[] = {
        {"e on a take", A::Agarrar, false, true},
        {"e on no action", A::SinAccion, false, false},
        {"the button on a take", A::Agarrar, true, true},
        {"the button on no action", A::SinAccion, true, false},
    };
    for (const Case& c : cases) {
        Escena s;
        s.martillo.accion = c.accion;
        if (c.button) {
            PointerEventData pointer;
            // Calls the handler directly, with a default event; both ways of using then share the
            // step below and must give the same result.
            s.controlador.onPointerDown(pointer);
        } else {
            s.world.press("e");
        }
        s.world.steps(1);
        EXPECT_EQ(s.world.cartera->objeto_en_mano == &s.martillo, c.taken) << c.name;
    }
}

TEST(Controlador, ThePadlockShowsOverADoorThatCanBeLockedAndPicturesWhatAPressBrings) {
    struct Case {
        const char* name;
        bool abierta, bloqueada, rota;
        bool shown;
        bool openPicture; // the open padlock: a press unlocks
    } cases[] = {
        {"closed", false, false, false, true, false},
        {"locked", false, true, false, true, true},
        {"open", true, false, false, false, false},
        {"open, flagged locked", true, true, false, false, true},
        {"broken", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        World world;
        Transform& camera = world.player({0, 0, 0});
        GameObject& hoja = world.object("Puerta", camera.position() + Vector3(0, 0, 1.2f), "Elemento");
        // Kept inactive while it is put together, so the collider has its size and the door
        // component is in place by the time the object becomes active.
        hoja.setActive(false);
        hoja.addComponent<BoxCollider>().setSize({1, 2.1f, 0.05f});
        Puerta& puerta = hoja.addComponent<Puerta>();
        hoja.setActive(true);
        Controlador& controlador = world.controlador();
        // Two separate sprites, so comparing pointers tells the pictures apart; left null, both
        // would match whatever the controller chose.
        controlador.iconoCandadoCerrado = std::make_shared<Sprite>();
        controlador.iconoCandadoAbierto = std::make_shared<Sprite>();
        world.steps(2);
        puerta.esta_abierta = c.abierta;
        puerta.esta_bloqueada = c.bloqueada;
        puerta.esta_rota = c.rota;
        world.steps(1);
        // Still in view even when open or broken, so a hidden padlock below comes from the door's
        // flags and not from losing sight of it.
        ASSERT_EQ(world.vista->elemento_en_vista, &puerta) << c.name;
        EXPECT_EQ(controlador.imagenCerraduraPuerta->enabled(), c.shown) << c.name;
        // The picture follows bloqueada alone, while visibility needs a door neither open nor
        // broken: the open door flagged locked hides the padlock yet has the open picture set.
        EXPECT_EQ(controlador.imagenCerraduraPuerta->sprite,
                  c.openPicture ? controlador.iconoCandadoAbierto : controlador.iconoCandadoCerrado)
            << c.name;
        // Looking away must hide the padlock in each row, including those where it was showing.
        camera.setLocalRotation(math::euler({0, 90, 0}));
        world.steps(2);
        EXPECT_FALSE(controlador.imagenCerraduraPuerta->enabled()) << c.name << ": the door out of view";
    }
}
