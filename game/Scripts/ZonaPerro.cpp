/*
 * Turns the dog's sound on and off by enabling and disabling its source, which awake looks up
 * once; if none is found, both triggers do nothing.
 */
#include "Scripts/ZonaPerro.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

void ZonaPerro::awake() {
    audioSource = gameObject().getComponentInParent<engine::AudioSource>();
}

void ZonaPerro::onTriggerEnter(engine::Collider& otro) {
    if (otro.compareTag("Jugador") && audioSource) audioSource->setEnabled(true);
}

void ZonaPerro::onTriggerExit(engine::Collider& otro) {
    if (otro.compareTag("Jugador") && audioSource) audioSource->setEnabled(false);
}

void ZonaPerro::reflect(engine::Reflector<ZonaPerro>&) {}
