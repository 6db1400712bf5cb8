#include "Scripts/Jugador.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

void Jugador::morir(bool) {
    // The death camera, the hour and the respawn come with the deaths work.
}

Vector3 Jugador::posicion_para_la_persecucion() const {
    engine::RaycastHit suelo;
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
    return engine::NavMesh::samplePosition(cerca, punto, radio, engine::NavMesh::AllAreas) ? punto.position
                                                                                           : Vector3(0.0f);
}

void Jugador::reflect(engine::Reflector<Jugador>&) {}
