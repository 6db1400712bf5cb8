/*
 * Turns key and pointer presses into actions on the element in view and on what the hands hold,
 * then updates the icons to match. Each update handles the keys before the icons, so the picture
 * reflects what that frame's presses did. The view, the hands and the game state are reached
 * through static references, while the player's parts are looked up once in awake. The game
 * state's event for a try at a locked door comes in separately and shakes the padlock.
 */
#include "Scripts/Controlador.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_FastTurn.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Cartera.h"
#include "Scripts/DispararRigidbody.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Vista.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace {
constexpr std::size_t kIconosDeAccion = 4; // Agarrar to Disparar; SinAccion shows none
}

void Controlador::awake() {
    controlador = this;
    fp_controller = gameObject().runtime().findObjectOfType<FP_Controller>();
    fp_fast_turn = gameObject().runtime().findObjectOfType<FP_FastTurn>();
    if (auto* marca = gameObject().runtime().findObjectOfType<Camara>()) camara = &marca->transform();
    // A short list is only reported here; ActualizarIcono checks its index against the real size.
    if (iconos.size() < kIconosDeAccion) {
        engine::Log::error(fmt::format("Controlador en '{}': iconos tiene {} imágenes y necesita {}",
                                       gameObject().name(), iconos.size(), kIconosDeAccion));
    }
}

void Controlador::start() {
    // Without the hands or the view every key stays quiet: the scene is wrong, so say so.
    campos_presentes(*this, {{"Cartera", bool(Cartera::cartera)}, {"Vista", bool(Vista::vista)}});
    // The chain stops at the first check that fails, so the images after it are not tested.
    requiere(*this, bool(imagenPrincipal), "imagenPrincipal") &&
        requiere(*this, bool(imagenInferior), "imagenInferior") &&
        requiere(*this, bool(imagenCerraduraPuerta), "imagenCerraduraPuerta");
}

void Controlador::onEnable() {
    // The game state must exist by now: without it nothing is subscribed until the next enable.
    // onDisable removes the same object and method pair, so repeated enabling does not stack
    // handlers.
    if (EstadoJuego::estadoJuego) {
        EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.add(
            this, &Controlador::JugadorIntentoAbrirPuertaBloqueada);
    }
}

void Controlador::onDisable() {
    if (EstadoJuego::estadoJuego) {
        EstadoJuego::estadoJuego->JugadorIntentoAbrirPuertaBloqueada.remove(
            this, &Controlador::JugadorIntentoAbrirPuertaBloqueada);
    }
}

void Controlador::update() {
    AlPresionar();
    ActualizarIcono();
}

void Controlador::onPointerDown(engine::PointerEventData&) {
    agarrar_objeto();
}

// Returns whether the player is crouched afterwards. With pararse it clears crouch without asking
// CanStand; otherwise it toggles, and a crouched player for whom CanStand gives false stays down.
bool Controlador::agacharse(bool pararse) {
    if (!fp_controller) return false;
    FP_Controller& fp = *fp_controller;
    if (pararse) {
        fp.crouch = false;
    } else if (fp.crouch) {
        fp.crouch = !fp.CanStand();
    } else {
        fp.crouch = true;
    }
    return fp.crouch;
}

// The result says whether the press was used, which AlPresionar needs to hold back the quick turn.
bool Controlador::agarrar_objeto() {
    Vista* vista = Vista::vista.get();
    if (!vista || !vista->algun_objeto_en_vista()) return false;
    Elemento& elemento = *vista->elemento_en_vista;
    if (elemento.accion == Elemento::Accion::SinAccion) return false;
    elemento.accion_general();
    return true;
}

void Controlador::soltar_objeto() {
    Cartera* cartera = Cartera::cartera.get();
    if (!cartera) return;
    // The bone is pulled while its slot is still filled. The secondary action then goes to the
    // first filled slot, so with both an object and a bone in hand the bone is pulled but the
    // object gets the action.
    if (cartera->hueso_en_mano) tirar_del_hueso(*cartera->hueso_en_mano);
    if (cartera->contiene_algo()) cartera->obtener_contenido()->accion_secundaria(true);
}

void Controlador::disparar() {
    if (Cartera::cartera && Cartera::cartera->arma_en_mano) Cartera::cartera->arma_en_mano->disparar();
}

void Controlador::soltar_mascara() {
    // The icon also gates the "t" key: AlPresionar accepts it only while this object is active, so
    // hiding it makes a second press do nothing.
    if (imagenSoltarMascara) imagenSoltarMascara->gameObject().setActive(false);
    if (mascaraInstancia) mascaraInstancia->soltar_mascara();
}

void Controlador::bloquear_puerta_en_vista() {
    if (Puerta* puerta = puerta_en_vista()) puerta->lock_unlock_intent();
}

void Controlador::AlPresionar() {
    using engine::Input;
    // "e" is also the kit's quick-turn key, which turns only when the press used nothing: a
    // turn would take the pipe being cut out of view. "space" is the kit's jump key too.
    if (Input::getKeyDown("e") && agarrar_objeto() && fp_fast_turn) fp_fast_turn->UseKeyActed();
    if (Input::getKeyDown("r")) soltar_objeto();
    if (Input::getKeyDown("l")) bloquear_puerta_en_vista();
    if (Input::getKeyDown("c")) agacharse(false);
    if (Input::getKeyDown("space")) disparar();
    if (Input::getKeyDown("t") && imagenSoltarMascara && imagenSoltarMascara->gameObject().activeSelf()) {
        soltar_mascara();
    }
}

void Controlador::ActualizarIcono() {
    int indice = Vista::vista ? Vista::vista->obtener_elemento() : -1;
    if (indice == -1) {
        imagenPrincipal->setEnabled(false);
        imagenCerraduraPuerta->setEnabled(false);
    } else {
        // An index past the list leaves the image as it was: with four icons, 3 is the last one
        // drawn. A negative other than -1 becomes a huge size_t and fails the same test.
        if (std::size_t(indice) < iconos.size()) {
            imagenPrincipal->setEnabled(true);
            imagenPrincipal->sprite = iconos[std::size_t(indice)];
        }
        actualizar_candado();
    }
    // Outside the branches because this image follows the hands, whatever is in view.
    imagenInferior->setEnabled(Cartera::cartera && Cartera::cartera->contiene_algo());
}

void Controlador::actualizar_candado() {
    Puerta* puerta = puerta_en_vista();
    // Only a closed, unbroken door at rest shows the padlock. An element that is no door gives
    // null here, which hides it too.
    imagenCerraduraPuerta->setEnabled(puerta && !puerta->esta_abierta && !puerta->esta_rota &&
                                      !puerta->aun_en_animacion());
    // The picture of what a press would do, shown or not.
    if (puerta)
        imagenCerraduraPuerta->sprite = puerta->esta_bloqueada ? iconoCandadoAbierto : iconoCandadoCerrado;
}

Puerta* Controlador::puerta_en_vista() {
    // The cast gives null for an empty view and for an element of another type, so callers need a
    // single test.
    return Vista::vista ? dynamic_cast<Puerta*>(Vista::vista->elemento_en_vista.get()) : nullptr;
}

void Controlador::tirar_del_hueso(Hueso& hueso) {
    DispararRigidbody* tiro = hueso.getComponent<DispararRigidbody>();
    // Without the component on the bone or a camera found in awake there is no pull, and
    // soltar_objeto still goes on to the secondary action.
    if (tiro && camara)
        tiro->disparar(camara->position(), camara->forward(), FUERZA_DEL_TIRON, hueso.transform().position());
}

void Controlador::JugadorIntentoAbrirPuertaBloqueada() {
    if (!imagenCerraduraPuerta) return;
    engine::Transform& icono = imagenCerraduraPuerta->transform();
    // A second try during a shake ends the running one, so two tweens never turn the icon
    // together. The reset on completion clears any tilt that the interrupted shake left.
    engine::Tween::kill(&icono);
    // A tween dies with its target, so the callback never sees a destroyed icon.
    engine::tween::shakeRotation(icono, 1.0f, {0, 0, 20}, 10, 90.0f, true,
                                 engine::tween::ShakeRandomness::Full)
        .setEase(engine::Ease::OutExpo)
        .onComplete([&icono] { icono.setLocalRotation(engine::Quaternion::identity()); });
}

void Controlador::reflect(engine::Reflector<Controlador>& r) {
    using C = Controlador;
    r.field("imagenPrincipal", &C::imagenPrincipal)
        .field("imagenInferior", &C::imagenInferior)
        .field("imagenSuperiorIzquierda", &C::imagenSuperiorIzquierda)
        .field("imagenCerraduraPuerta", &C::imagenCerraduraPuerta)
        .field("imagenSoltarMascara", &C::imagenSoltarMascara)
        .field("iconos", &C::iconos)
        .field("iconoCandadoCerrado", &C::iconoCandadoCerrado)
        .field("iconoCandadoAbierto", &C::iconoCandadoAbierto);
}
