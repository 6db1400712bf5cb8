/*
 * Pulls a bone with a spring tied to a separate kinematic anchor. disparar finds the wall along
 * the ray, places the anchor at the distance given by distancia_del_ancla, connects the bone and
 * schedules desenganchar to let it go. Later pulls move and reuse the same anchor through joint.
 */
#include "Scripts/DispararRigidbody.h"

#include "Scripts/Psicopata.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"

void DispararRigidbody::awake() {
    psicopata = gameObject().runtime().findObjectOfType<Psicopata>();
    body = getComponent<engine::Rigidbody>();
}

void DispararRigidbody::disparar(const engine::Vector3& origen, const engine::Vector3& direccion,
                                 float fuerza, const engine::Vector3& posicion_hueso) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origen, direccion, hit, ALCANCE,
                                  engine::LayerMask::getMask({"Estatico", "Techo"})))
        return;
    if (!joint) {
        engine::GameObject& ancla = gameObject().runtime().createObject("Rigidbody Arrastrador");
        // Kinematic, so the spring moves the bone and leaves the anchor where it was put.
        ancla.addComponent<engine::Rigidbody>().setKinematic(true);
        joint = &ancla.addComponent<engine::SpringJoint>();
        joint->setAutoConfigureConnectedAnchor(false);
    }
    joint->transform().setPosition(origen +
                                   engine::math::normalized(direccion) *
                                       distancia_del_ancla(origen, fuerza, posicion_hueso, hit.point));
    joint->setConnectedBody(body.get());
    invoke("desenganchar", DURACION);
}

void DispararRigidbody::desenganchar() {
    if (joint) joint->setConnectedBody(nullptr);
}

float DispararRigidbody::distancia_del_ancla(const engine::Vector3& origen, float fuerza,
                                             const engine::Vector3& posicion_hueso,
                                             const engine::Vector3& pared) {
    const float a = engine::math::distance(origen, posicion_hueso);
    const float b = engine::math::distance(origen, pared);
    const float c = engine::math::distance(posicion_hueso, pared);
    return a + fuerza > b ? a + c : a + fuerza;
}

void DispararRigidbody::reflect(engine::Reflector<DispararRigidbody>& r) {
    // disparar schedules this method by name, so this string and the one given to invoke must stay
    // the same.
    r.method("desenganchar", &DispararRigidbody::desenganchar);
}
