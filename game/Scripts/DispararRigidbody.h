#pragma once
// On each bone of the killer's ragdoll: a short spring pull that pins the bone back along a
// ray, never past the wall or ceiling behind it. The anchor stays once made.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

class Psicopata;

class DispararRigidbody : public engine::Behaviour {
public:
    static constexpr float ALCANCE = 100.0f;
    static constexpr float DURACION = 0.1f;

    // Found at creation.
    engine::Ref<Psicopata> psicopata;
    engine::Ref<engine::SpringJoint> joint; // made at the first pull
    engine::Ref<engine::Rigidbody> body;

    void awake() override;
    // Without a wall or ceiling within reach along the ray, the bone is not pinned.
    void disparar(const engine::Vector3& origen, const engine::Vector3& direccion, float fuerza,
                  const engine::Vector3& posicion_hueso);
    void desenganchar();

    // How far along the ray the anchor lands: the bone pushed fuerza further, stopped at the wall W.
    static float distancia_del_ancla(const engine::Vector3& origen, float fuerza,
                                     const engine::Vector3& posicion_hueso, const engine::Vector3& pared);

    static void reflect(engine::Reflector<DispararRigidbody>& r);
};
