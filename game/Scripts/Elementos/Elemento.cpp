/*
 * Holds what the usable elements share: the current action with its layer change, and the outline
 * shown near the player. awake gathers the references that update needs, so a subclass that
 * overrides awake must call it first. asignar_accion is the step through which subclasses change
 * the action, as it keeps accion and the object's layer together.
 */
#include "Scripts/Elementos/Elemento.h"

#include "Scripts/Elementos/Informacion.h"
#include "Scripts/UI/TraductorDeElementos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void Elemento::awake() {
    informacion = getComponent<Informacion>();
    outlineEffect = getComponent<engine::Outline>();
    engine::GameObject* primero = gameObject().runtime().findWithTag("Jugador");
    jugador = primero ? &primero->transform() : nullptr;
}

// Without a player or an outline nothing happens. The limit is strict: at 2.9 the outline is on,
// at exactly 3.0 it is off.
void Elemento::update() {
    if (hideOutline || !jugador || !outlineEffect) return;
    float distancia = engine::math::distance(transform().position(), jugador->position());
    outlineEffect->setEnabled(distancia < DISTANCIA_MINIMA_EFECTO_OUTLINE);
}

void Elemento::asignar_accion(Accion nueva, bool cambiar_layer) {
    if (nueva == Accion::SinAccion) {
        // Subclasses may ask for SinAccion every frame; the flag keeps a later call from saving
        // the "RealTimeLight" layer over the original one.
        if (!layer_cambiada) {
            layer_anterior = gameObject().layer();
            if (cambiar_layer) gameObject().setLayer(engine::LayerMask::nameToLayer("RealTimeLight"));
            layer_cambiada = true;
        }
    } else if (layer_cambiada) {
        gameObject().setLayer(layer_anterior);
    }
    accion = nueva;
}

void Elemento::SetOutlineEnabled(bool enabled) {
    hideOutline = enabled;
    // The outline must be switched off here, because update returns early while hideOutline is set
    // and would leave it lit.
    if (enabled && outlineEffect) outlineEffect->setEnabled(false);
}

void Elemento::SetOutlineComponent(engine::Outline* outline) {
    if (outlineEffect) {
        engine::Log::error("Estas asignando un Outline a un objeto que ya tiene uno. Seguro que eso es lo "
                           "que quieres hacer?");
    }
    outlineEffect = outline;
}

engine::GameObject* Elemento::hijo(int indice) const {
    engine::Transform* t = transform().getChild(indice);
    return t ? &t->gameObject() : nullptr;
}

std::string Elemento::NombreInternacional() const {
    return TraductorDeElementos::ObtenerNombre(this);
}

std::optional<std::string> Elemento::DescripcionInternacional() const {
    return TraductorDeElementos::ObtenerDescripcion(this);
}

void Elemento::reflect(engine::Reflector<Elemento>& r) {
    r.field("accion", &Elemento::accion).field("hideOutline", &Elemento::hideOutline);
}
