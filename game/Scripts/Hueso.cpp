/*
 * Each frame a bone offers or withdraws its grab, depending on whether the killer lies knocked
 * out. A grab and a release change three things together: the bone recorded in the shared Cartera,
 * the drag flag on the killer's drag_rigidbody and the item shown in the hands. Hits come in
 * through separate calls that push the bone or shed the mask, using the references awake finds.
 */
#include "Scripts/Hueso.h"

#include "Core/Finder.h"
#include "Scripts/Cartera.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/PsicopataSkin.h"
#include "UserConfig/PlayerPrefsKeys.h"
#include "Utilities/GenericUtils.h"
#include "Utility/DragRigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Fields.h"

void Hueso::awake() {
    Elemento::awake();
    psicopata = engine::findObjectOfType<Psicopata>();
    rb = getComponent<engine::Rigidbody>();
    cl = getComponent<engine::Collider>();
}

void Hueso::start() {
    Elemento::start();
    rotacion = transform().localEulerAngles();
}

void Hueso::update() {
    Elemento::update();
    if (psicopata && psicopata->desmayado && tipo == Tipo::Agarrable) {
        ofrecer(Accion::Agarrar, true);
    } else {
        ofrecer(Accion::SinAccion, false);
        // This runs on each frame without an offer. accion_secundaria acts only for the bone in
        // the hands, so the other bones cannot empty them.
        accion_secundaria(true);
    }
}

void Hueso::accion_general() {
    // The hands are emptied before the grab: soltarse, run after agarrarse, would clear
    // hueso_en_mano again.
    if (Cartera* cartera = Cartera::cartera.get(); cartera && cartera->contiene_algo())
        cartera->obtener_contenido()->accion_secundaria(false);
    agarrarse();
}

void Hueso::accion_secundaria(bool) {
    if (Cartera::cartera && Cartera::cartera->hueso_en_mano.get() == this) soltarse();
}

void Hueso::ragdoll(bool estado) {
    if (rb) {
        rb->setKinematic(!estado);
        rb->setUseGravity(estado);
    }
    // Physics may have turned the bone, so the angles stored by start come back, even without a
    // rigid body.
    if (!estado) transform().setLocalEulerAngles(rotacion);
}

void Hueso::aplicar_fuerza(const engine::Vector3& direccion) {
    if (psicopata) psicopata->ragdoll(true);
    // This replaces the velocity instead of adding to it: a direccion of length 10 gives 17 units
    // per second. A kinematic body would not respond, hence the ragdoll call first.
    if (rb) rb->setVelocity(direccion * 1.7f);
}

void Hueso::soltar_mascara(const engine::Vector3&, const engine::Vector3&) {
    PsicopataSkin* skin = BrevantGames::Core::Finder::AnyByType<PsicopataSkin>();
    if (!skin) {
        if (!m_sin_skin_avisado)
            engine::Log::error(
                fmt::format("Hueso en '{}': no PsicopataSkin in the scene", gameObject().name()));
        m_sin_skin_avisado = true;
        return;
    }
    const bool enmascarado = skin->tipo == PsicopataSkin::Tipo::GrellPrimeConMascara ||
                             skin->tipo == PsicopataSkin::Tipo::GrellPrimeSinMascara;
    if (!enmascarado || !es_la_cabeza || mascada_soltada) return;
    if (mascaraElementoPrefab && mascaraDelCuerpo) {
        engine::GameObject* suelta = engine::instantiate(*mascaraElementoPrefab, mascaraDelCuerpo->position(),
                                                         mascaraDelCuerpo->rotation());
        if (auto* cuerpo = suelta ? suelta->getComponent<engine::Rigidbody>() : nullptr) {
            cuerpo->addForce(GenericUtils::RandomVector3(3));
            cuerpo->addTorque(GenericUtils::RandomVector3(6));
        }
    }
    // Set even when nothing could be spawned, so later hits on this head stop at the check above.
    mascada_soltada = true;
    // A preference that was never stored also reads as 0 and takes this branch.
    if (engine::PlayerPrefs::getInt(PlayerPrefsKeys::SKIN_SELECCIONADA, 0) == 0 && psicopata &&
        psicopata->skin)
        psicopata->skin->Asignar(PsicopataSkin::Tipo::GrellPrimeSinMascara);
}

void Hueso::agarrarse() {
    if (Cartera::cartera) Cartera::cartera->hueso_en_mano = this;
    if (psicopata && psicopata->drag_rigidbody) psicopata->drag_rigidbody->arrastrar = true;
    ObjetosEnMano::activar_elemento(ObjetosEnMano::agarrar.get(), "E_Agarrar");
}

void Hueso::soltarse() {
    // Cartera is not checked here; accion_secundaria has already done so, and a new caller must
    // too.
    Cartera::cartera->hueso_en_mano = nullptr;
    if (psicopata && psicopata->drag_rigidbody) psicopata->drag_rigidbody->arrastrar = false;
    ObjetosEnMano::vaciar_manos();
}

// The action is the same every frame but one: setting it again would only touch the layer.
void Hueso::ofrecer(Accion nueva, bool cambiar_layer) {
    if (accion != nueva) asignar_accion(nueva, cambiar_layer);
}

void Hueso::reflect(engine::Reflector<Hueso>& r) {
    r.base<Elemento>()
        .field("tipo", &Hueso::tipo)
        .field("es_la_cabeza", &Hueso::es_la_cabeza)
        .field("mascaraDelCuerpo", &Hueso::mascaraDelCuerpo)
        .field("mascaraElementoPrefab", &Hueso::mascaraElementoPrefab);
}
