/*
 * The player's life runs as a chain of timed steps: a death takes control away, a delayed call
 * starts the death camera, and a coroutine either wakes the player in the locked room or ends the
 * game. The flags muerto and despertando tell the other steps who may give control back, which is
 * why falls and smooth moves consult them. Movement and look are switched through one method, and
 * HUD objects through one helper that tolerates a missing canvas. The killer is blinded during
 * smooth moves and immobilised during a wake-up.
 */
#include "Scripts/Jugador.h"

#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"
#include "ControladorFPS/Scripts/Player/Camara.h"
#include "ControladorFPS/Scripts/Player/FP_CameraLook.h"
#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "ControladorFPS/Scripts/Player/FP_Input.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Agitacion.h"
#include "Scripts/Controlador.h"
#include "Scripts/EstadoEscena.h"
#include "Scripts/Mirar_A.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Parpadeo.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI_Canvas.h"
#include "Scripts/VistaPsicopata.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using engine::Vector3;
namespace math = engine::math;

namespace {
using Hud = engine::Ref<engine::GameObject> UI_Canvas::*;

// objeto is a pointer to a UI_Canvas member, so callers name the HUD object without touching the
// canvas. A missing canvas or an empty reference makes the call do nothing.
void mostrar(Hud objeto, bool estado) {
    if (!UI_Canvas::ui_canvas) return;
    if (engine::GameObject* hud = (UI_Canvas::ui_canvas.get()->*objeto).get()) hud->setActive(estado);
}
} // namespace

// Lifecycle --------------------------------------------------------------------------------

void Jugador::awake() {
    psicopata = engine::findObjectOfType<Psicopata>();
    controlador_movimiento = getComponent<FP_Controller>();
    controlador_camara = getComponent<FP_CameraLook>();
    engine::Transform* cabeza = transform().childCount() > 0 ? transform().getChild(0) : nullptr;
    if (cabeza && cabeza->childCount() > 0)
        camara_animator = cabeza->getChild(0)->gameObject().getComponent<engine::Animator>();
    mirar_a = gameObject().getComponentInChildren<Mirar_A>(true);
    parpadeo = engine::findObjectOfType<Parpadeo>();
    if (Camara* camara = engine::findObjectOfType<Camara>())
        audioSource = camara->getComponent<engine::AudioSource>();
    agitacion = engine::findObjectOfType<Agitacion>();
}

void Jugador::start() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanners(); // no banner during play
    // The chain stops at the first missing part, so one run reports a single one of the three.
    if (!requiere(*this, bool(controlador_movimiento), "FP_Controller") ||
        !requiere(*this, bool(controlador_camara), "FP_CameraLook") ||
        !requiere(*this, bool(camara_animator), "un Animator en el primer hijo de la cabeza")) {
        return;
    }
    campos_presentes(*this, {{"EstadoEscena", bool(EstadoEscena::estadoEscena)}}); // the hours
}

void Jugador::update() {
    if (!gravedad) return;
    Vector3 posicion = transform().position();
    // The speed is constant, with no acceleration: at 9 units per second, a frame of 0.02 s lowers
    // the player by 0.18.
    posicion.y -= gravedad_fuerza * engine::Time::deltaTime();
    transform().setPosition(posicion);
}

void Jugador::onTriggerEnter(engine::Collider& otro) {
    // Only a fall ends on a floor; control comes back unless a death or a move holds it.
    if (!gravedad || !otro.compareTag("Piso")) return;
    // The fall ends whether or not control returns. When it is withheld, the wake-up or the smooth
    // move hands it back at its own end, except after a game over.
    en_el_aire = false;
    gravedad = false;
    if (!muerto && !despertando && !mover) movimiento_estado(true);
}

// Death ------------------------------------------------------------------------------------

bool Jugador::puede_morir() const {
    // muerto covers the time from the death to the wake-up, despertando the time from there until
    // control returns. despertar swaps them without suspending, so no frame falls between the two.
    return !muerto && !despertando;
}

void Jugador::morir(bool atacado) {
    if (!puede_morir()) return;
    Agitacion::calmar(agitacion.get());
    movimiento_estado(false);
    muerto = true;
    ObjetosEnMano::vaciar_manos();
    if (Controlador::controlador) Controlador::controlador->soltar_objeto();
    if (atacado && mirar_a) {
        mirar_a->setEnabled(true);
        mirar_a->activado = true;
    }
    // The delayed call finds its method by this string, which must match the name registered in
    // reflect.
    invoke("reproducir_animacion_morir_camara", 0.5f);
}

void Jugador::electrocutar() {
    // Checked here as well as in morir, since a refused death must not start the camera animation.
    // When accepted, "Electrocutar" has 0.5 s before "Morir" replaces it.
    if (!puede_morir()) return;
    reproducir_camara("Electrocutar");
    morir(false);
}

void Jugador::reproducir_camara(const std::string& estado) {
    if (!camara_animator) return;
    camara_animator->setEnabled(true);
    camara_animator->rebind();
    camara_animator->play(estado);
}

void Jugador::reproducir_animacion_morir_camara() {
    mostrar(&UI_Canvas::sangre, true);
    reproducir_camara("Morir");
    startRoutine(ResucitarEncerrado());
}

engine::Routine Jugador::ResucitarEncerrado() {
    EstadoEscena* estado = EstadoEscena::estadoEscena.get();
    // The hour is added before the test, so the death that uses up the last one already counts.
    // Without an EstadoEscena no hour passes and the player always wakes up.
    if (estado) estado->SumarHora();
    if (estado && estado->SinVidas()) {
        startRoutine(perder_el_juego());
        co_return;
    }
    // Counted from the death: 0.5 s of delay plus 3.5 gives the wake-up at 4 s, 7.8 more gives
    // control at 11.8 s, and 5 more frees the killer at 16.8 s.
    co_await engine::waitForSeconds(3.5f);
    despertar();
    co_await engine::waitForSeconds(7.8f);
    despertando = false;
    movimiento_estado(true);
    co_await engine::waitForSeconds(5.0f);
    if (psicopata) psicopata->resetear_despues_del_ataque();
}

// The wake-up in the locked room, 4 s after the death.
void Jugador::despertar() {
    ++muertesSeguidas;
    // Nothing waits for the ad.
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->CanShowInterstitial(AdsKeys::kInterstitialGame))
        ads->ShowInterstitial(AdsKeys::kInterstitialGame);
    mostrar_hora();
    encerrar_psicopata();
    if (mirar_a) {
        mirar_a->activado = false;
        mirar_a->setEnabled(false);
    }
    muerto = false;
    despertando = true;
    mostrar(&UI_Canvas::sangre, false);
    mostrar(&UI_Canvas::sangreEstatica, true);
    colocar_encerrado();
    // Control has been off since morir; this repeats it because movimiento_estado is public and
    // may have been called in between.
    movimiento_estado(false);
    reproducir_camara("Examinar");
    if (parpadeo) parpadeo->ActivarParpadeo(2);
}

void Jugador::mostrar_hora() {
    mostrar(&UI_Canvas::hora, true);
    // Drops a hide still pending from an earlier display, which would otherwise cut this one short
    // of its 4 s.
    cancelInvoke("desactivar_hora");
    invoke("sonido_hora", 1.2f);
    invoke("desactivar_hora", 4.0f);
}

void Jugador::sonido_hora() {
    if (!audioSource || !Sonidos::sonidos) return;
    // The camera's source is reused, so its previous clip, loop and volume settings are
    // overwritten and not restored.
    audioSource->clip = Sonidos::sonidos->cambio_de_hora;
    audioSource->loop = false;
    audioSource->volume = 0.7f;
    audioSource->play();
}

void Jugador::desactivar_hora() {
    mostrar(&UI_Canvas::hora, false);
}

void Jugador::encerrar_psicopata() {
    if (!psicopata) return;
    if (psicopata->nav_mesh_agent && psicopata->punto_sotano)
        psicopata->nav_mesh_agent->warp(psicopata->punto_sotano->position());
    // Set even when there is no agent or basement point to warp to, so the killer is held wherever
    // he stands.
    psicopata->inmovil = true;
}

void Jugador::colocar_encerrado() {
    transform().setPosition(posicion_encerrado);
    transform().setEulerAngles(rotacion_encerrado);
    if (Controlador::controlador) Controlador::controlador->agacharse(true);
    // Turning the body leaves local angles below it untouched, so the object under the camera
    // animator is straightened separately.
    if (camara_animator && camara_animator->transform().childCount() > 0)
        camara_animator->transform().getChild(0)->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

engine::Routine Jugador::perder_el_juego() {
    // With the 0.5 s before the death camera, the waits add up to 0.5 + 5 + 14 + 1.6 = 21.1 s.
    // muerto stays true throughout, so no second death can start another ending.
    co_await engine::waitForSeconds(5.0f);
    ocultar_hud();
    mostrar(&UI_Canvas::game_over, true);
    if (paquete_animacion_final) paquete_animacion_final->setActive(true);
    if (parpadeo) parpadeo->ActivarParpadeo(2);
    if (psicopata) psicopata->gameObject().setActive(false);
    co_await engine::waitForSeconds(14.0f);
    mostrar(&UI_Canvas::desvanecer, true);
    co_await engine::waitForSeconds(1.6f);
    engine::SceneManager::loadScene("EscenaMenu");
}

void Jugador::ocultar_hud() {
    for (Hud control :
         {&UI_Canvas::joystick, &UI_Canvas::agacharse, &UI_Canvas::configuracion, &UI_Canvas::recompensas}) {
        mostrar(control, false);
    }
}

// Control ----------------------------------------------------------------------------------

void Jugador::movimiento_estado(bool estado) {
    if (controlador_movimiento) controlador_movimiento->setEnabled(estado);
    if (controlador_camara) controlador_camara->setEnabled(estado);
}

void Jugador::asignar_en_el_aire(bool estado) {
    // With true, update starts lowering the player on its next run, and onTriggerEnter clears both
    // flags on landing.
    en_el_aire = estado;
    movimiento_estado(!estado);
    gravedad = estado;
}

void Jugador::lerp(engine::Ref<engine::Transform> posicion_final, float suavidad) {
    // A stopped move never reaches its own ending, so control and the killer's sight stay off
    // until the new move finishes and restores them.
    if (mover) stopRoutine(mover);
    mover = startRoutine(mover_con_suavidad(posicion_final, suavidad));
}

engine::Routine Jugador::mover_con_suavidad(engine::Ref<engine::Transform> posicion_final, float suavidad) {
    cegar_psicopata(true);
    movimiento_estado(false);
    float tiempo = 0.0f;
    // With suavidad 5 the move lasts 2 s, and a frame of 0.02 s closes 5 * 0.02 = 10% of the
    // remaining distance. The steps shrink as the target nears, so small values stop well short of
    // it. The clamp prevents overshooting on a long frame.
    while (tiempo < suavidad / 2.5f) {
        float dt = engine::Time::deltaTime();
        if (posicion_final) {
            transform().setPosition(
                math::lerp(transform().position(), posicion_final->position(), math::clamp01(suavidad * dt)));
        }
        // Time advances even if the target has gone, so the loop still ends and the killer's sight
        // comes back.
        tiempo += dt;
        co_await engine::nextFrame();
    }
    if (!muerto) movimiento_estado(true);
    cegar_psicopata(false);
}

void Jugador::cegar_psicopata(bool ciego) {
    if (psicopata && psicopata->vista_psicopata) psicopata->vista_psicopata->hacer_ojos_ciegos = ciego;
}

Vector3 Jugador::posicion_para_la_persecucion() const {
    engine::RaycastHit suelo;
    // These values serve when the ray finds no floor: a wide search of 100 around the world
    // origin. A hit replaces both with a nearby point and a radius of 2.
    Vector3 cerca(0.0f);
    float radio = 100.0f;
    if (engine::Physics::raycast(
            transform().position(), -engine::math::kUp, suelo, 2.0f,
            engine::LayerMask::getMask({"PisoAgente", "PisoAgenteFantasma", "Estatico"}))) {
        const engine::GameObject& piso = suelo.collider->gameObject();
        cerca = piso.layer() == engine::LayerMask::nameToLayer("PisoAgenteFantasma")
                    ? piso.transform().position()
                    : suelo.point;
        radio = 2.0f;
    }
    engine::NavMeshHit punto;
    // A failed search returns the origin, which a caller cannot tell from a real mesh point there.
    return engine::NavMesh::samplePosition(cerca, punto, radio, engine::NavMesh::AllAreas) ? punto.position
                                                                                           : Vector3(0.0f);
}

void Jugador::reflect(engine::Reflector<Jugador>& r) {
    using J = Jugador;
    // The three registered methods are the ones started or cancelled by name through invoke and
    // cancelInvoke; another delayed method needs its entry here.
    r.field("iniciar_en", &J::iniciar_en)
        .field("posicion_encerrado", &J::posicion_encerrado)
        .field("rotacion_encerrado", &J::rotacion_encerrado)
        .field("fp_input", &J::fp_input)
        .field("gravedad_fuerza", &J::gravedad_fuerza)
        .field("paquete_animacion_final", &J::paquete_animacion_final)
        .method("reproducir_animacion_morir_camara", &J::reproducir_animacion_morir_camara)
        .method("sonido_hora", &J::sonido_hora)
        .method("desactivar_hora", &J::desactivar_hora);
}
