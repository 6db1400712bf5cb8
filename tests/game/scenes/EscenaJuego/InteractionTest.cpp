// Interaction in the real house: the hands, the view and the controller are wired, every item
// can be taken, an item in view is named and its card slides in when it is taken, in both
// languages, and the static instance fields follow the scene that is loaded, never a scene
// that has gone.
#include "tests/support/GameRun.h"
#include "tests/support/UnSoloMartillo.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/CamaraFotografica.h"
#include "Scripts/Elementos/Informacion.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/UI/CamaraFotograficaUI.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"
#include "Scripts/Vista.h"

#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/UI/FP_Lookpad.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/FileWriter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

// Each test builds its own house and then loads a scene into it, directly or through the touch
// helper, so every test starts from a new runtime.
struct House : testsupport::GameRun {
    House() : GameRun("interaccion-casa") {}
    void load(const char* scene) {
        // The capture spans the load and the first two frames, so an error logged while objects
        // wake or first update fails the test with its own text. These are non-fatal checks: the
        // test goes on after them.
        LogCapture log;
        EXPECT_TRUE(runtime.loadSceneNow(scene));
        // This comes before the first frame, and for the house alone, because several tests find
        // the hammer by the name "Martillo2". Other scenes, such as the menu, skip it.
        if (std::string(scene) == "EscenaJuego") un_solo_martillo(runtime, "Martillo2"); // the kitchen's
        runtime.frame(1.0f / 60.0f);
        runtime.frame(1.0f / 60.0f);
        for (const LogLine& line : log.lines())
            EXPECT_NE(line.type, LogType::Error) << line.text;
    }
    // The house on a 1280 x 720 touch screen, touches from a script, past the opening blink,
    // which hides the touch controls for 6.67 s.
    ScriptedInput& playByTouchPastTheBlink() {
        auto scripted = std::make_unique<ScriptedInput>(Replay{true, {}});
        // The reference is taken before the pointer is moved away. The input system then owns the
        // script, and the test can keep adding touches through the reference as long as that
        // backend stays in place.
        ScriptedInput& input = *scripted;
        runtime.system<InputSystem>().setBackend(std::move(scripted));
        // The resolution is set before the scene loads. At 1280 wide against a canvas of 1920, a
        // canvas position times 2/3 gives the screen position the tests touch.
        Screen::setResolution(1280, 720, 96.0f);
        load("EscenaJuego");
        // 420 frames at 1/60 s make 7 s, a little past the 6.67 s of the blink.
        for (int i = 0; i < 7 * 60; ++i)
            runtime.frame(1.0f / 60.0f);
        return input;
    }
    // At the kitchen table, looking down at the hammer; the look held still.
    void lookAtTheKitchenHammer() {
        GameObject& player = *runtime.findGameObjectsWithTag("Jugador").at(0);
        // The player is placed by hand, so the controller and the look script are switched off
        // first to keep them from moving the body or turning the view in later frames.
        player.getComponent<CharacterController>()->setEnabled(false);
        player.getComponent<FP_CameraLook>()->setEnabled(false);
        player.transform().setPositionAndRotation({9.5f, 0.99f, 3.9f}, math::euler({0, 180, 0}));
        // The turn is split: the body carries the yaw of 180 degrees and the head the downward
        // pitch of 43.7, so both have to be set for the hammer to be in view.
        player.transform().find("Cabeza")->setLocalEulerAngles({43.7f, 0, 0});
    }
    // Null gives false. Comparing scene handles, not names, also tells apart two loads of the same
    // scene, which the reload test depends on.
    bool inScene(const Component* c) const {
        return c && c->gameObject().sceneHandle() == runtime.activeScene().handle;
    }
};

} // namespace

TEST(EscenaJuego, TheHandsTheViewAndTheControllerAreWired) {
    House house;
    house.load("EscenaJuego");
    // These three are fatal because the lines below dereference the static fields.
    ASSERT_TRUE(house.inScene(Cartera::cartera.get()));
    ASSERT_TRUE(house.inScene(Vista::vista.get()));
    ASSERT_TRUE(house.inScene(Controlador::controlador.get()));
    EXPECT_NE(Vista::vista->getComponent<Camara>(), nullptr) << "the view follows the camera";
    EXPECT_FALSE(Cartera::cartera->contiene_algo()) << "empty hands";
    // The shotgun carried in the hands must exist from the start but stay inactive while the hands
    // are empty.
    ASSERT_TRUE(ObjetosEnMano::escopeta);
    EXPECT_FALSE(ObjetosEnMano::escopeta->activeSelf());
    const Controlador& c = *Controlador::controlador;
    EXPECT_EQ(c.iconos.size(), 4u);
    EXPECT_TRUE(c.imagenPrincipal && c.imagenInferior && c.imagenCerraduraPuerta && c.imagenSoltarMascara &&
                c.imagenSuperiorIzquierda);
    EXPECT_FALSE(c.imagenSoltarMascara->gameObject().activeSelf()) << "no mask worn";

    std::vector<Objeto*> items = house.runtime.findObjectsOfType<Objeto>(true);
    // A lower bound keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GE(items.size(), 25u);
    for (Objeto* item : items) {
        if (&item->gameObject() == ObjetosEnMano::bambu.get())
            continue; // the blowgun in hand is no item in the house
        EXPECT_NE(item->getComponent<Informacion>(), nullptr) << item->gameObject().name();
        EXPECT_TRUE(item->rb) << item->gameObject().name();
        EXPECT_TRUE(item->camara) << item->gameObject().name();
        EXPECT_TRUE(item->jugador) << item->gameObject().name() << " has a player for its outline";
    }
}

TEST(EscenaJuego, ThePhotoCameraOpensThePausedViewerOnItsFirstPhotoAndItsCloseButtonResumes) {
    House house;
    house.load("EscenaJuego");
    CamaraFotograficaUI* visor = CamaraFotografica::ui();
    ASSERT_NE(visor, nullptr) << "the HUD's photo viewer";
    EXPECT_FALSE(visor->gameObject().activeSelf()) << "closed at load";
    ASSERT_EQ(visor->fotos.size(), 3u);
    EstadoJuego& estado = *EstadoJuego::estadoJuego;
    // The number of pause holders before opening is kept as the baseline, so the last check does
    // not assume that it starts at zero.
    const int pausas = estado.m_PauseSubscribers;
    // The item's action is called directly, with no view or key involved, so the test covers the
    // viewer alone.
    house.runtime.find("CamaraDeFotos")->getComponent<CamaraFotografica>()->accion_general();
    house.runtime.frame(1.0f / 60.0f);
    // This asks for the whole chain of parents to be active, not just the viewer's own flag, since
    // an active viewer under a hidden parent would not be seen.
    EXPECT_TRUE(visor->gameObject().activeInHierarchy());
    EXPECT_TRUE(estado.Paused());
    EXPECT_EQ(visor->Current(), 0);
    EXPECT_TRUE(visor->fotos[0]->gameObject().activeSelf());
    // The first photo has none before it, so the button that goes back is hidden.
    EXPECT_FALSE(visor->fotoAnteriorBoton->gameObject().activeSelf());
    // Raising the event runs the button's listeners at once, without a pointer. No frame runs
    // before the next check, so the photo must change inside the listener.
    visor->fotoSiguienteBoton->onClick.raise();
    EXPECT_EQ(visor->Current(), 1);
    visor->botonCerrar->onClick.raise();
    EXPECT_FALSE(visor->gameObject().activeSelf());
    // Closing must give back exactly the pause that opening took. One holder too many would leave
    // the game paused, and one too few would cancel somebody else's pause.
    EXPECT_EQ(estado.m_PauseSubscribers, pausas);
}

TEST(EscenaJuego, TheUseAndDropButtonsTakeAndThrowWithTouches) {
    House house;
    ScriptedInput& input = house.playByTouchPastTheBlink();
    house.lookAtTheKitchenHammer();
    Objeto* martillo = house.runtime.find("Martillo2")->getComponent<Objeto>();
    // The view looks for what is in front of it during a frame, so one has to pass after the
    // player is moved.
    house.runtime.frame(1.0f / 60.0f);
    ASSERT_EQ(Vista::vista->elemento_en_vista, martillo);

    // The canvas is 1920 x 1080 on a 1280 x 720 screen; the buttons sit at the lower right.
    auto tap = [&](Vector2 canvasPosition) {
        // Use at (1760, 380) becomes about (1173, 253) on the screen, and drop at (1540, 380)
        // becomes about (1027, 253).
        Vector2 screen = canvasPosition * (2.0f / 3.0f);
        double now = house.runtime.clock().unscaledTime;
        input.add(InputEvent::touch(now, 0, TouchPhase::Began, screen));
        // The lift comes 0.02 s after the touch, later than one frame of 0.0167 s, so touch and
        // lift fall in different frames. Three frames, 0.05 s, cover both.
        input.add(InputEvent::touch(now + 0.02, 0, TouchPhase::Ended, screen));
        for (int i = 0; i < 3; ++i)
            house.runtime.frame(1.0f / 60.0f);
    };
    tap({1920 - 160, 380});
    EXPECT_EQ(Cartera::cartera->objeto_en_mano, martillo) << "the use button took it";
    EXPECT_TRUE(Controlador::controlador->imagenInferior->enabled()) << "the carried-item indicator";
    tap({1920 - 380, 380});
    EXPECT_EQ(Cartera::cartera->objeto_en_mano, nullptr) << "the drop button threw it";
    // The empty hand alone would not tell a throw from a plain release, so the hammer's own flag
    // is checked too.
    EXPECT_TRUE(martillo->arrojado);
}

TEST(EscenaJuego, AnItemInViewIsNamedAndTakingItSlidesInItsCardInEitherLanguage) {
    struct Case {
        int idioma; // as the language button gives it
        const char* nombre;
    } cases[] = {{1, "Martillo"}, {0, "Hammer"}};
    for (const Case& c : cases) {
        // Each language gets a new house, so the second pass starts with empty hands, the hammer
        // back on the table and its card closed.
        House house;
        auto scripted = std::make_unique<ScriptedInput>(Replay{false, {}});
        ScriptedInput& input = *scripted;
        // The script is installed before the load, and the reference taken above stays usable
        // after ownership passes to the input system.
        house.runtime.system<InputSystem>().setBackend(std::move(scripted));
        house.load("EscenaJuego");
        ManagerIdioma::managerIdioma->EstablecerIdioma(c.idioma);
        auto frames = [&](float seconds) {
            // Adding a half rounds to the nearest frame. Without it, a product such as 2/60 times
            // 60 could come out just under 2 and be cut to one frame.
            for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
                house.runtime.frame(1.0f / 60.0f);
        };
        auto press = [&](const char* key) {
            double now = house.runtime.clock().unscaledTime;
            input.add(InputEvent::press(now, key));
            input.add(InputEvent::release(now + 0.02, key));
            // Two frames last 0.033 s, enough for the release at 0.02 s. They also mean that
            // checks made right after a press see the card barely into its animation.
            frames(2.0f / 60.0f);
        };
        frames(7.0f); // past the opening blink, which keeps the hands from acting
        house.lookAtTheKitchenHammer();
        frames(2.0f / 60.0f);
        UI_DescripcionDelElemento& hud = *UI_DescripcionDelElemento::instance;
        // The look-up must have found this hammer before the key is pressed, otherwise the checks
        // on the card would fail for an unrelated reason.
        ASSERT_EQ(Vista::vista->elemento_en_vista, house.runtime.find("Martillo2")->getComponent<Objeto>());
        EXPECT_EQ(hud.elemento_en_vista->text, c.nombre);
        EXPECT_TRUE(hud.circulo_alrededor_mira->activeSelf());

        GameObject& tarjeta = *hud.martillo;
        RectTransform& rect = *tarjeta.getComponent<RectTransform>();
        // The resting place is read while the card is still closed, before the slide shifts it, so
        // it can serve as the reference for both the start and the end.
        float home = rect.anchoredPosition().x;
        EXPECT_FALSE(tarjeta.activeSelf());
        press("e");
        ASSERT_TRUE(Cartera::cartera->contiene<Martillo>()) << c.nombre;
        EXPECT_TRUE(tarjeta.activeSelf());
        EXPECT_GT(rect.anchoredPosition().x, home + 20.0f) << "sliding in from the right";
        EXPECT_LT(tarjeta.getComponent<CanvasGroup>()->alpha, 0.5f) << "fading in";
        // 78 frames let the slide and the fade finish. The two checks that follow allow only
        // rounding error, so the animation must end on its final values and not merely near them.
        frames(1.3f);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, home);
        EXPECT_FLOAT_EQ(tarjeta.getComponent<CanvasGroup>()->alpha, 1.0f);

        press("r");
        EXPECT_FALSE(Cartera::cartera->contiene_algo()) << "thrown";
        EXPECT_FALSE(tarjeta.activeSelf()) << "the card goes with it";
    }
}

TEST(EscenaJuego, TheCrouchRequestTogglesAndStandsOnlyWithHeadRoom) {
    House house;
    house.load("EscenaJuego");
    Controlador& c = *Controlador::controlador;
    FP_Controller& fp = *house.runtime.findObjectOfType<FP_Controller>();
    // Each row gives the state before, whether the call orders standing up, and the state expected
    // after. Without the order the call toggles: standing becomes crouched and crouched becomes
    // standing. With it the result is standing from either state.
    struct Case {
        const char* name;
        bool before, pararse;
        bool after;
    } cases[] = {
        {"standing: crouch", false, false, true},
        {"crouched, with head room: stand", true, false, false},
        {"crouched: told to stand up", true, true, false},
        {"standing: told to stand up", false, true, false},
    };
    for (const Case& k : cases) {
        // The state is set directly, so no row depends on the one before. The returned value and
        // the controller's own field must then agree.
        fp.crouch = k.before;
        EXPECT_EQ(c.agacharse(k.pararse), k.after) << k.name;
        EXPECT_EQ(fp.crouch, k.after) << k.name;
    }
}

TEST(EscenaJuego, AnotherSceneLoadNeverSeesTheFirstScenesObjects) {
    House house;
    house.load("EscenaJuego");
    Objeto* taken = house.runtime.find("Martillo2")->getComponent<Objeto>();
    // Taking the hammer fills the first scene's hands, so that finding them empty after the reload
    // proves something. The raw pointer is not used again once the menu is loaded.
    taken->accion_general();
    ASSERT_TRUE(Cartera::cartera->contiene_objeto());

    house.load("EscenaMenu");
    // The menu has none of these objects, so each static field must compare equal to null once the
    // house is gone, instead of still pointing at a destroyed object.
    EXPECT_EQ(Cartera::cartera, nullptr);
    EXPECT_EQ(Vista::vista, nullptr);
    EXPECT_EQ(Controlador::controlador, nullptr);
    EXPECT_EQ(ObjetosEnMano::bambu, nullptr);
    EXPECT_EQ(ObjetosEnMano::botella_3, nullptr);
    // Emptying the hands with no hands loaded has no check of its own: the call must simply return
    // without touching the objects that are gone.
    ObjetosEnMano::vaciar_manos();

    house.load("EscenaJuego");
    // The same scene loaded again gets its own handle, so these checks fail for a field left over
    // from the first load even though the scene's name is the same.
    ASSERT_TRUE(house.inScene(Cartera::cartera.get()));
    EXPECT_FALSE(Cartera::cartera->contiene_algo()) << "the new hands start empty";
    EXPECT_TRUE(house.inScene(Vista::vista.get()));
    EXPECT_TRUE(house.inScene(Controlador::controlador.get()));
    ASSERT_TRUE(ObjetosEnMano::bambu);
    EXPECT_EQ(ObjetosEnMano::bambu->sceneHandle(), house.runtime.activeScene().handle);
    // One more frame runs the new scene's updates with the renewed fields, after the old objects
    // have been destroyed.
    house.runtime.frame(1.0f / 60.0f);
}

TEST(EscenaJuego, AnItemBelowTheHouseComesBackToWhereItWasThrownFromAndSaysSoOnce) {
    House house;
    house.load("EscenaJuego");
    Objeto* llave = nullptr;
    // The name is matched by its beginning, so any ending after "LlaveOxidada" is accepted. If
    // several keys matched, the last one would be used.
    for (Objeto* objeto : house.runtime.findObjectsOfType<Objeto>()) // the rusty key the match placed
        if (objeto->gameObject().name().starts_with("LlaveOxidada")) llave = objeto;
    ASSERT_TRUE(llave);
    const std::string nombre = llave->gameObject().name();
    Vector3 alEmpezar = llave->transform().position(); // the match may have put it in a drawer
    // 350 frames at 1/50 s make 7 s. The starting position was copied before them, so it does not
    // follow the key.
    for (int i = 0; i < 7 * 50; ++i)                   // past the opening blink
        house.runtime.frame(1.0f / 50.0f);
    // The capture starts before the first fall and stays open across both returns, which is what
    // lets the later count show that the second one added no warning.
    LogCapture log;
    llave->transform().setPosition({alEmpezar.x, -20.0f, alEmpezar.z});
    house.runtime.frame(1.0f / 50.0f);
    EXPECT_LT(glm::distance(llave->transform().position(), alEmpezar), 0.1f)
        << "never taken: its first place";

    llave->accion_general();
    ASSERT_EQ(Cartera::cartera->objeto_en_mano, llave);
    // The secondary action throws the key from the hand. The throw's origin, the camera's position
    // plus the fixed offset, is worked out before any frame runs, while the camera is still where
    // it was.
    llave->accion_secundaria(false);
    Vector3 lanzadaDesde = llave->camara->transform().position() + Objeto::DESFASE_DE_LA_CAMARA;
    // Moving the key to x and z of zero as well means that only a real return to the throw's
    // origin can bring it within 0.1 of that point.
    llave->transform().setPosition({0.0f, -20.0f, 0.0f});
    house.runtime.frame(1.0f / 50.0f);
    EXPECT_LT(glm::distance(llave->transform().position(), lanzadaDesde), 0.1f);
    // One return to the first place and one to the throw's origin make two, while the warning that
    // carries the key's name appears once.
    EXPECT_EQ(llave->devoluciones(), 2);
    EXPECT_EQ(log.count(LogType::Warning, nombre), 1) << "said once";

    // Thrown straight down at 40 u/s, far past the floor in one step: it stays in the house.
    llave->accion_general();
    // At 40 u/s and 50 frames a second the key covers 0.8 per frame. The 100 frames below give it
    // 2 s to land.
    llave->soltar_objeto(Objeto::DESFASE_DE_LA_CAMARA, {0, -1, 0}, 40.0f);
    for (int i = 0; i < 100; ++i)
        house.runtime.frame(1.0f / 50.0f);
    EXPECT_GT(llave->transform().position().y, lanzadaDesde.y - 3.5f) << "it landed on a floor";
    // The count still stands at two, so the key is in the house because the floor stopped it and
    // not because it fell through and was brought back.
    EXPECT_EQ(llave->devoluciones(), 2);
}

TEST(EscenaJuego, DuringTheOpeningBlinkTheActionIconsFollowTheirRulesWithTheHandsHidden) {
    House house;
    house.load("EscenaJuego");
    // 60 frames are 1 s, well inside the blink's 6.67 s, so the hands are still hidden when the
    // icons are checked.
    for (int i = 0; i < 60; ++i)
        house.runtime.frame(1.0f / 60.0f);
    const Controlador& c = *Controlador::controlador;
    // This is the premise of the test, hence fatal: with the updater inactive, the three icons
    // must already be off without its help.
    ASSERT_FALSE(c.gameObject().activeInHierarchy()) << "the blink hides the use button, the icons' updater";
    EXPECT_FALSE(c.imagenPrincipal->enabled()) << "nothing in view";
    EXPECT_FALSE(c.imagenCerraduraPuerta->enabled()) << "no door in view";
    EXPECT_FALSE(c.imagenInferior->enabled()) << "empty hands";
}

TEST(EscenaJuego, ASwipeFromThePadlockTurnsTheViewAndOnlyATapOnItLocksTheDoor) {
    House house;
    ScriptedInput& input = house.playByTouchPastTheBlink();
    Puerta* puerta = nullptr;
    // The first closed door is kept and later ones are ignored. The cast is needed because a
    // search for the base type also returns the derived final door.
    for (Puerta* p : house.runtime.findObjectsOfType<Puerta>())
        if (!puerta && !p->esta_abierta && !dynamic_cast<PuertaFinal*>(p)) puerta = p;
    ASSERT_TRUE(puerta);
    // 1.3 m in front of the door's middle, facing it, the view on it and held still.
    Bounds hoja = puerta->getComponent<BoxCollider>()->bounds();
    // The door's forward direction is flattened to the horizontal and brought back to length one,
    // so the 1.3 below is a true distance along the floor.
    Vector3 normal =
        glm::normalize(Vector3(puerta->transform().forward().x, 0, puerta->transform().forward().z));
    Vector3 cuerpo = hoja.center + normal * 1.3f;
    // The body's height is counted from the door's lower edge, so it suits a door on any floor.
    // 0.99 is the same height used at the kitchen table.
    cuerpo.y = hoja.center.y - hoja.extents.y + 0.99f;
    GameObject& player = *house.runtime.findGameObjectsWithTag("Jugador").at(0);
    player.getComponent<CharacterController>()->setEnabled(false);
    player.getComponent<FP_CameraLook>()->setEnabled(false);
    // The player must face against the normal, hence the minus signs. With a normal of (1, 0, 0)
    // the yaw is -90 degrees, which looks along negative x, back at the door.
    float yaw = glm::degrees(std::atan2(-normal.x, -normal.z));
    player.transform().setPositionAndRotation(cuerpo, math::euler({0, yaw, 0}));
    Transform& cabeza = *player.transform().find("Cabeza");
    // The head is levelled before the eye's height is read, so the pitch comes from a known pose.
    // Positive pitch looks down: an eye 0.5 above the door's middle at 1.3 m gives about 21
    // degrees.
    cabeza.setLocalEulerAngles({0, 0, 0});
    Vector3 ojo = engine::Camera::main()->transform().position();
    cabeza.setLocalEulerAngles({glm::degrees(std::atan2(ojo.y - hoja.center.y, 1.3f)), 0, 0});
    for (int i = 0; i < 2; ++i) // the view finds the door, then the controller shows its padlock
        house.runtime.frame(1.0f / 60.0f);
    ASSERT_EQ(Vista::vista->elemento_en_vista, puerta);
    ASSERT_TRUE(Controlador::controlador->imagenCerraduraPuerta->enabled());

    ASSERT_TRUE(Controlador::controlador->imagenPrincipal->enabled());
    // On the 1920 x 1080 canvas the action icon sits 70 below the middle, the padlock 90 right of it.
    const Vector2 icono = Vector2(960, 540 - 70) * (2.0f / 3.0f);
    const Vector2 candado = Vector2(960 + 90, 540 - 70) * (2.0f / 3.0f);
    FP_Lookpad& pad = *house.runtime.findObjectOfType<FP_Lookpad>();
    // One event and one frame per call, so the pad meets the touch, each move and the lift in
    // separate frames.
    auto touch = [&](TouchPhase phase, Vector2 at) {
        input.add(InputEvent::touch(house.runtime.clock().unscaledTime, 0, phase, at));
        house.runtime.frame(1.0f / 60.0f);
    };
    // The look pad's turn over a swipe of 160 to the right.
    auto swipe = [&](Vector2 from) {
        touch(TouchPhase::Began, from);
        float turned = 0.0f;
        for (int i = 1; i <= 8; ++i) {
            touch(TouchPhase::Moved, from + Vector2(20.0f * float(i), 0));
            // The pad's input is summed as a rate per second, so each frame adds a sixtieth of it.
            // Eight moves of 20 should therefore add up to 160.
            turned += pad.touchInput.x / 60.0f;
        }
        // The lift happens where the last move ended, so it adds no turn of its own.
        touch(TouchPhase::Ended, from + Vector2(160, 0));
        EXPECT_FALSE(pad.isPressed) << "the pad had the swipe's end";
        return turned;
    };
    // The swipe from the icon goes first and the one from the padlock second. Both must turn the
    // view by the full 160, within 1, so neither picture may swallow any part of the movement.
    EXPECT_NEAR(swipe(icono), 160.0f, 1.0f) << "the action icon is a picture only";
    EXPECT_NEAR(swipe(candado), 160.0f, 1.0f) << "the look pad had the whole swipe";
    EXPECT_FALSE(puerta->esta_bloqueada) << "a swipe is no tap";

    // Touch and lift at the same point, with no move between them, make the tap. The door was
    // checked as unlocked just before, so the lock must come from this tap.
    touch(TouchPhase::Began, candado);
    touch(TouchPhase::Ended, candado);
    EXPECT_TRUE(puerta->esta_bloqueada) << "a tap locks";
}
