/*
 * Handles taking, dropping and firing the shotgun. accion_general fills the hands and the weapon
 * slot, disparar casts one ray from the camera, and impactar picks the effect from the tag of the
 * object hit. cargada gates the shot: start sets it, disparar clears it and Cartucho sets it
 * again.
 */
#include "Scripts/Armas/Escopeta.h"

#include "ControladorFPS/Scripts/Player/Camara.h"
#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "Scripts/AvisoPsicopataDespierte.h"
#include "Scripts/Cartera.h"
#include "Scripts/DispararRigidbody.h"
#include "Scripts/Elementos/CamaraDeVigilancia.h"
#include "Scripts/Elementos/Cuadro.h"
#include "Scripts/Elementos/Gancho.h"
#include "Scripts/Hueso.h"
#include "Scripts/Jugador.h"
#include "Scripts/ObjetosEnMano.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"
#include "Scripts/UI/UI_DescripcionDelElemento.h"
#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Fields.h"

void Escopeta::awake() {
    // The base goes first because it finds camara, which the sound source below is taken from.
    Arma::awake();
    jugador = gameObject().runtime().findObjectOfType<Jugador>();
    if (camara) audioSource = camara->getComponent<engine::AudioSource>();
}

void Escopeta::start() {
    Arma::start();
    // The take is offered even while the painting is whole; accion_general is what refuses it.
    asignar_accion(Accion::Agarrar, true);
    cargada = true;
}

void Escopeta::accion_general() {
    if (!cuadro || !cuadro->ya_esta_roto) return;
    Arma::accion_general();
    ObjetosEnMano::activar_elemento(ObjetosEnMano::escopeta.get(), "E_Escopeta");
    // The slot holds this very component, unlike Bambu's, so the cargada that a Cartucho sets is
    // the one tested here.
    if (Cartera::cartera) Cartera::cartera->arma_en_mano = this;
    if (UI_DescripcionDelElemento* ui = UI_DescripcionDelElemento::instance.get())
        ui->ActivarDescripcion(ui->escopeta.get());
    encontrada = true;
}

void Escopeta::accion_secundaria(bool expulsarHaciaAdelante) {
    Arma::accion_secundaria(expulsarHaciaAdelante);
    // Cleared just when it still holds this shotgun, so another weapon placed there meanwhile
    // stays.
    if (Cartera::cartera && Cartera::cartera->arma_en_mano == this) Cartera::cartera->arma_en_mano = nullptr;
    if (UI_DescripcionDelElemento* ui = UI_DescripcionDelElemento::instance.get())
        ui->DesactivarDescripcion();
}

void Escopeta::disparar() {
    if (!cargada) return;
    if (camara) {
        const engine::Vector3 origen = camara->transform().position();
        const engine::Vector3 direccion = camara->transform().forward();
        engine::RaycastHit hit;
        // Only these layers stop the shot: it passes through the walls.
        const std::uint32_t capas = engine::LayerMask::getMask({"Hueso", "Elemento", "RealTimeLight"});
        // A missing jugador counts as alive. With a dead one the hit has no effect, yet the sound,
        // the flash and the loss of the shell still follow.
        if (engine::Physics::raycast(origen, direccion, hit, ALCANCE, capas) && !(jugador && jugador->muerto))
            impactar(hit, origen, direccion);
    }
    if (audioSource && Sonidos::sonidos) {
        // The source belongs to the camera's object rather than the gun, so clip and volume are
        // set again for each shot.
        audioSource->clip = Sonidos::sonidos->escopeta_disparo;
        audioSource->volume = 0.4f;
        audioSource->play();
    }
    ObjetosEnMano::activar_elemento(ObjetosEnMano::escopeta.get(), "D_Escopeta");
    if (fogonazo) fogonazo->play();
    // Spent on a miss too, and even without a camera to aim from.
    cargada = false;
}

// Called after a successful raycast, so hit.collider is used without a test. A tag with no branch
// below has no effect, though the shell is still spent.
void Escopeta::impactar(const engine::RaycastHit& hit, const engine::Vector3& origen,
                        const engine::Vector3& direccion) {
    engine::GameObject& objeto = hit.collider->gameObject();
    const std::string& tag = objeto.tag();
    if (tag == "Hueso") {
        // Each effect has its own test: a bone lacking Hueso or DispararRigidbody still knocks him
        // out and shows the warning.
        if (psicopata) psicopata->ragdoll(true);
        Hueso* hueso = objeto.getComponent<Hueso>();
        if (hueso && hueso->es_la_cabeza) {
            hueso->soltar_mascara(origen, direccion);
            // Stored in the preferences, so the lost mask is remembered beyond this scene's
            // objects.
            engine::PlayerPrefs::setInt(PlayerPrefsKeys::MASCARA_COLOCADA, 0);
        }
        if (DispararRigidbody* tiro = objeto.getComponent<DispararRigidbody>())
            tiro->disparar(origen, direccion, FUERZA_DEL_TIRO, hit.point);
        if (AvisoPsicopataDespierte* aviso =
                gameObject().runtime().findObjectOfType<AvisoPsicopataDespierte>())
            aviso->Activar();
    } else if (tag == "Gancho") {
        if (Gancho* gancho = objeto.getComponent<Gancho>()) gancho->destruir();
    } else if (tag == "CamaraDeVigilancia") {
        if (CamaraDeVigilancia* vigilancia = objeto.getComponent<CamaraDeVigilancia>()) vigilancia->romper();
    } else if (tag == "Spider") {
        if (HalloweenAraña* araña = objeto.getComponent<HalloweenAraña>()) araña->Matar();
    }
}

void Escopeta::reflect(engine::Reflector<Escopeta>& r) {
    r.base<Arma>().field("cuadro", &Escopeta::cuadro).field("fogonazo", &Escopeta::fogonazo);
}
