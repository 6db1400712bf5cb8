/*
 * Follows a dart from the take to the hit. accion_general hands it to Bambu::asignar_dardo and
 * hides it, Bambu::disparar brings it back as a moving body, and onCollisionEnter fixes it to the
 * bone it touches. bambu_vacio decides both whether the take is offered and whether it happens, so
 * the two follow one rule.
 */
#include "Scripts/Armas/Dardo.h"

#include "Core/Finder.h"
#include "Scripts/Armas/Bambu.h"
#include "Scripts/AvisoPsicopataDespierte.h"
#include "Scripts/Cartera.h"
#include "Scripts/Hueso.h"
#include "Scripts/Sonidos.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace {
constexpr float SEGUNDOS_CLAVADO = 5.0f; // a stuck dart shows this long
void playAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume) {
    if (clip) engine::AudioSource::playClipAtPoint(clip, position, volume);
}
} // namespace

void Dardo::awake() {
    Objeto::awake();
    box_collider = getComponent<engine::BoxCollider>();
}

Bambu* Dardo::bambu_vacio() const {
    const Cartera* cartera = Cartera::cartera.get();
    if (!cartera || !cartera->contiene_arma() || dardo_disparado) return nullptr;
    auto* bambu = dynamic_cast<Bambu*>(cartera->arma_en_mano.get());
    return bambu && !bambu->cargada ? bambu : nullptr;
}

void Dardo::update() {
    asignar_accion(bambu_vacio() ? Accion::Agarrar : Accion::SinAccion, true);
}

void Dardo::accion_general() {
    // Asked again because the hands may have changed since update last offered the take.
    Bambu* bambu = bambu_vacio();
    if (!bambu) return;
    bambu->asignar_dardo(*this);
    gameObject().setActive(false);
    // Played at a point in the world, since the dart's own object has just been switched off.
    if (Sonidos::sonidos) playAt(Sonidos::sonidos->agarrar_objeto, transform().position(), 1.0f);
    consumido.raise(*this);
}

void Dardo::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Hueso")) return;
    // From here on bambu_vacio returns null, so a stuck dart can't be loaded again.
    dardo_disparado = true;
    if (auto* hueso = collision.gameObject->getComponent<Hueso>())
        hueso->aplicar_fuerza(transform().forward());
    if (rb) {
        // Kinematic and with its collider off, the dart is no longer driven by physics and can
        // follow the bone as its child.
        rb->setKinematic(true);
        rb->setUseGravity(false);
    }
    if (box_collider) box_collider->setEnabled(false);
    transform().setParent(collision.transform, true);
    if (auto* aviso = BrevantGames::Core::Finder::AnyByType<AvisoPsicopataDespierte>()) aviso->Activar();
    // Called by name: the string must match the one registered in reflect.
    invoke("desactivar_dardo", SEGUNDOS_CLAVADO);
    if (Sonidos::sonidos) playAt(Sonidos::sonidos->cortar, transform().position(), 0.3f);
}

void Dardo::desactivar_dardo() {
    // Just the renderer goes off; the object stays active under the bone.
    if (auto* renderer = getComponent<engine::Renderer>()) renderer->setEnabled(false);
}

void Dardo::reflect(engine::Reflector<Dardo>& r) {
    r.base<Objeto>().method("desactivar_dardo", &Dardo::desactivar_dardo);
}
