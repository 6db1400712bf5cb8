/*
 * Moves an item between the world and the player's hands. A take deactivates the object and
 * records it in Cartera; a drop clears that record, and lanzar reactivates the object at the
 * camera with a velocity. lanzar raises arrojado and a heard landing or a new take lowers it, so
 * one throw gives at most one noise. m_ultimoLugar is renewed by agarrar_objeto and lanzar, and
 * fixedUpdate falls back on it when the item drops too low.
 */
#include "Scripts/Elementos/Objeto.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "Scripts/Cartera.h"
#include "Scripts/Controlador.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI_Canvas.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <fmt/format.h>

namespace {
void playAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume) {
    if (clip) engine::AudioSource::playClipAtPoint(clip, position, volume);
}
void setActive(const engine::Ref<engine::GameObject>& objeto, bool estado) {
    if (objeto) objeto->setActive(estado);
}
} // namespace

void Objeto::awake() {
    Elemento::awake();
    psicopata = gameObject().runtime().findObjectOfType<Psicopata>();
    rb = getComponent<engine::Rigidbody>();
    camara = gameObject().runtime().findObjectOfType<Camara>();
    asignar_accion(Accion::Agarrar, true);
}

void Objeto::start() {
    Elemento::start();
    // A bank without landing clips cannot sound a solid landing: said once, at load.
    bool suenaSolido = !liviano && sonidoAlCaer == SonidoAlCaer::Solido;
    if (suenaSolido && Sonidos::sonidos && Sonidos::sonidos->caida_objeto.empty()) {
        engine::Log::error(fmt::format("Objeto en '{}': Sonidos en '{}' no tiene clips en caida_objeto",
                                       gameObject().name(), Sonidos::sonidos->gameObject().name()));
    }
}

void Objeto::fixedUpdate() {
    // Its place once the match has set the house up (a drawer may hold it by then).
    if (!m_ultimoLugar) m_ultimoLugar = transform().position();
    // devolver dereferences m_ultimoLugar unchecked, so the line that fills it has to come first.
    // The test is strict: an item at y = -5.0 stays, one at -5.1 goes back.
    if (transform().position().y < ALTURA_BAJO_LA_CASA) devolver();
}

void Objeto::devolver() {
    const engine::Vector3& lugar = *m_ultimoLugar;
    // Only the first return is logged, but each one is counted.
    if (m_devoluciones++ == 0) {
        engine::Log::warning(fmt::format("Objeto '{}' cayó debajo de la casa; vuelve a ({}, {}, {})",
                                         gameObject().name(), lugar.x, lugar.y, lugar.z));
    }
    transform().setPosition(lugar);
    // Without this the body would keep the speed of its fall after being put back.
    if (rb) {
        rb->setVelocity(engine::Vector3(0.0f));
        rb->setAngularVelocity(engine::Vector3(0.0f));
    }
}

void Objeto::accion_general() {
    Cartera* cartera = Cartera::cartera.get();
    // Must run before agarrar_objeto overwrites objeto_en_mano, because accion_secundaria only
    // throws the item recorded there. The call is virtual, so the old item also undoes its own
    // card and outlines.
    if (cartera && cartera->contiene_algo()) cartera->obtener_contenido()->accion_secundaria(false);
    agarrar_objeto();
}

void Objeto::accion_secundaria(bool) {
    Cartera* cartera = Cartera::cartera.get();
    // Without a camera there is no direction to throw in, so the item stays in the hands.
    if (!cartera || !cartera->contiene_objeto() || cartera->objeto_en_mano != this || !camara) return;
    soltar_objeto(DESFASE_DE_LA_CAMARA, camara->transform().forward(), FUERZA_DE_LANZAMIENTO);
}

void Objeto::agarrar_objeto() {
    arrojado = false;
    m_ultimoLugar = transform().position();
    // A float timer left from the water must not freeze the item once it is thrown again.
    cancelInvoke("dormir_rigidbody");
    if (Cartera::cartera) Cartera::cartera->objeto_en_mano = this;
    gameObject().setActive(false);
    if (Sonidos::sonidos) playAt(Sonidos::sonidos->agarrar_objeto, transform().position(), 1.0f);
    // Raised last, so listeners find the item already recorded as held and out of the world.
    agarrado.raise(*this);
}

void Objeto::soltar_objeto(const engine::Vector3& desfaseDeLaCamara, const engine::Vector3& direccion,
                           float fuerza) {
    if (Cartera::cartera) Cartera::cartera->objeto_en_mano = nullptr;
    ObjetosEnMano::vaciar_manos();
    lanzar(desfaseDeLaCamara, direccion, fuerza);
}

// Wearing bypasses Cartera: whatever the hands hold stays there, and agarrado is not raised.
void Objeto::colocarse_mascara() {
    arrojado = false;
    gameObject().setActive(false);
    if (Sonidos::sonidos) playAt(Sonidos::sonidos->agarrar_objeto, transform().position(), 1.0f);
    if (UI_Canvas::ui_canvas) setActive(UI_Canvas::ui_canvas->mascara, true);
    if (Controlador::controlador && Controlador::controlador->imagenSoltarMascara) {
        Controlador::controlador->imagenSoltarMascara->gameObject().setActive(true);
    }
}

void Objeto::soltar_mascara() {
    if (!camara) return;
    lanzar(DESFASE_DE_LA_CAMARA, camara->transform().forward(), FUERZA_DE_LANZAMIENTO);
    if (UI_Canvas::ui_canvas) setActive(UI_Canvas::ui_canvas->mascara, false);
    if (Controlador::controlador && Controlador::controlador->imagenSoltarMascara) {
        Controlador::controlador->imagenSoltarMascara->gameObject().setActive(false);
    }
}

void Objeto::lanzar(const engine::Vector3& desfase, const engine::Vector3& direccion, float fuerza) {
    // colocarse_mascara does not cancel a pending float timer, so it is dropped here before it can
    // freeze the body in flight.
    cancelInvoke("dormir_rigidbody");
    gameObject().setActive(true);
    if (camara) transform().setPosition(camara->transform().position() + desfase);
    m_ultimoLugar = transform().position();
    if (rb) {
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        // Undoes the kinematic, weightless rest that dormir_rigidbody may have left, before the
        // velocity goes in.
        rb->setKinematic(false);
        rb->setUseGravity(true);
        rb->setVelocity(direccion * fuerza);
        // Whole numbers from -3 to 2, drawn x, y, z.
        float x = float(engine::Random::range(-3, 3));
        float y = float(engine::Random::range(-3, 3));
        float z = float(engine::Random::range(-3, 3));
        rb->setAngularVelocity({x, y, z});
    }
    arrojado = true;
}

void Objeto::onCollisionEnter(const engine::Collision& collision) {
    // Touching water leaves arrojado raised, so a later hit on something solid still counts as the
    // landing.
    if (!arrojado || liviano || collision.gameObject->compareTag("Agua")) return;
    avisar_ruido();
    arrojado = false;
    sonar_caida();
}

void Objeto::avisar_ruido() {
    ++m_ruidos;
    if (psicopata) psicopata->nuevo_ruido(transform(), false);
}

void Objeto::sonar_caida() {
    if (!Sonidos::sonidos) return;
    const Sonidos& sonidos = *Sonidos::sonidos;
    if (sonidoAlCaer == SonidoAlCaer::Vidrio) {
        playAt(sonidos.caida_botella, transform().position(), 0.225f);
    } else if (!sonidos.caida_objeto.empty()) {
        // The upper bound is exclusive: with 3 clips the index is 0, 1 or 2. The emptiness test
        // above keeps the range from being empty.
        int i = engine::Random::range(0, int(sonidos.caida_objeto.size()));
        playAt(sonidos.caida_objeto[std::size_t(i)], transform().position(), 0.75f);
    }
}

void Objeto::onTriggerStay(engine::Collider& other) {
    if (!other.compareTag("Agua")) return;
    // Once the body is kinematic no further timers are requested, while the rise below carries on.
    if (rb && !rb->isKinematic()) invoke("dormir_rigidbody", 0.5f);
    engine::Vector3 posicion = transform().position();
    // Each call closes a share of the gap equal to the frame time: 1 unit below the water's
    // origin, a 0.02 s frame lifts the item 0.02. The clamp stops a frame longer than 1 s from
    // overshooting.
    float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    posicion.y += (other.transform().position().y - posicion.y) * t;
    transform().setPosition(posicion);
}

void Objeto::dormir_rigidbody() {
    if (Cartera::cartera && Cartera::cartera->objeto_en_mano == this) return;
    if (!rb) return;
    rb->setKinematic(true);
    rb->setUseGravity(false);
}

void Objeto::reflect(engine::Reflector<Objeto>& r) {
    // invoke and cancelInvoke name dormir_rigidbody as a string, so this entry and those strings
    // have to change together.
    r.base<Elemento>()
        .field("liviano", &Objeto::liviano)
        .field("sonidoAlCaer", &Objeto::sonidoAlCaer)
        .method("dormir_rigidbody", &Objeto::dormir_rigidbody);
}
