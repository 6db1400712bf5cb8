/*
 * Lets the blowgun be taken, loaded, fired and dropped, with the same class serving the one in the
 * world and the one on the in-hand model. Taking the first puts the second in Cartera's
 * arma_en_mano; a dart then reaches it through asignar_dardo, and disparar lets it go. cargada and
 * dardo change together: both are set on loading and cleared on firing.
 */
#include "Scripts/Armas/Bambu.h"

#include "Scripts/Armas/Dardo.h"
#include "Scripts/Cartera.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

namespace {
// The dart leaves from just behind the mouthpiece.
constexpr engine::Vector3 SALIDA_DEL_DARDO{0.0f, 0.0f, -0.15f};
} // namespace

// A missing espejo counts as unbroken, so a blowgun without one can't be taken.
bool Bambu::espejo_roto() const {
    return espejo && espejo->ya_esta_roto;
}

void Bambu::update() {
    asignar_accion(espejo_roto() ? Accion::Agarrar : Accion::SinAccion, true);
}

void Bambu::accion_general() {
    if (!espejo_roto()) return;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::bambu.get(), "E_Bambu");
    if (Cartera::cartera) {
        // The slot gets the Bambu of the in-hand object, not this one, so loading and firing work
        // on that component's cargada and dardo.
        Cartera::cartera->arma_en_mano =
            ObjetosEnMano::bambu ? ObjetosEnMano::bambu->getComponent<Bambu>() : nullptr;
    }
    if (UI_DescripcionDelElemento* ui = UI_DescripcionDelElemento::instance.get())
        ui->ActivarDescripcion(ui->cerbatana.get());
    encender_outlines(true);
}

void Bambu::accion_secundaria(bool expulsarHaciaAdelante) {
    Objeto::accion_secundaria(expulsarHaciaAdelante);
    if (Cartera::cartera) Cartera::cartera->arma_en_mano = nullptr;
    if (UI_DescripcionDelElemento* ui = UI_DescripcionDelElemento::instance.get())
        ui->DesactivarDescripcion();
    encender_outlines(false);
}

void Bambu::encender_outlines(bool encendidos) {
    for (const engine::Ref<engine::Outline>& outline : outlines) {
        if (outline) outline->setEnabled(encendidos);
    }
}

void Bambu::asignar_dardo(Dardo& nuevo) {
    dardo = &nuevo;
    nuevo.transform().setParent(&transform(), true);
    cargada = true;
}

void Bambu::disparar() {
    if (!cargada || !dardo) return;
    Dardo& volando = *dardo;
    // Placed while the dart is still a child, so the offset is measured from the blowgun; once
    // detached, the same numbers would be a point near the world's origin.
    volando.transform().setLocalPosition(SALIDA_DEL_DARDO);
    volando.transform().setLocalRotation(engine::Quaternion::identity());
    // Dardo::accion_general switched the object off when it loaded.
    volando.gameObject().setActive(true);
    if (volando.rb) {
        volando.rb->setKinematic(false);
        volando.rb->setUseGravity(true);
        // With the default fuerza of 20, a blowgun facing (0, 0, 1) gives the dart a velocity of
        // (0, 0, 20).
        volando.rb->setVelocity(transform().forward() * fuerza);
    }
    // Dardo handles its hit in onCollisionEnter, which a trigger collider would not raise.
    if (volando.box_collider) volando.box_collider->setTrigger(false);
    volando.transform().setParent(nullptr, true);
    cargada = false;
    dardo = nullptr;
    tiempoActualEnElUltimoDisparo = engine::Time::time();
    if (Sonidos::sonidos && Sonidos::sonidos->lanzar_dardo) {
        engine::AudioSource::playClipAtPoint(Sonidos::sonidos->lanzar_dardo, transform().position(), 0.6f);
    }
}

void Bambu::reflect(engine::Reflector<Bambu>& r) {
    r.base<Arma>()
        .field("fuerza", &Bambu::fuerza)
        .field("espejo", &Bambu::espejo)
        .field("outlines", &Bambu::outlines);
}
