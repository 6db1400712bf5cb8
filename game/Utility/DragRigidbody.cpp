/*
 * Runs a drag from the grab to the clean-up. While arrastrar is set and no drag runs, update casts
 * a ray for a bone, ties it to the anchor and starts DragObject, which moves the anchor every
 * frame until arrastrar is cleared. Walk speed and damping are saved before they change, and
 * EndDrag restores them, called by the routine or by onDisable.
 */
#include "Utility/DragRigidbody.h"

#include "ControladorFPS/Scripts/Player/FP_Controller.h"
#include "Utility/RigidbodyDragger.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

#include <cmath>

using engine::Vector3;

void DragRigidbody::awake() {
    controlador = engine::findObjectOfType<FP_Controller>();
}

void DragRigidbody::update() {
    if (esta_arrastrando || !arrastrar) return;
    engine::Camera* cam = FindCamera();
    if (!cam) return;
    engine::RaycastHit hit;
    const engine::Transform& view = cam->transform();
    if (!engine::Physics::raycast(view.position(), view.forward(), hit, 100.0f,
                                  engine::LayerMask::getMask({"Hueso"}))) {
        return;
    }
    // A spring cannot pull a kinematic body, so such a bone is not grabbed.
    if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
    if (!m_SpringJoint) m_SpringJoint = &createDragger(gameObject().runtime());
    // Must come before the routine, which reads the connected body to know which damping to
    // change.
    attachToDragger(*m_SpringJoint, hit.point, *hit.rigidbody);
    startRoutine(DragObject(distancia));
}

void DragRigidbody::onDisable() {
    // Without the first check, a drag that never started would write the initial 0 of m_walkSpeed
    // into the controller.
    if (esta_arrastrando && !gameObject().activeInHierarchy()) EndDrag();
}

engine::Camera* DragRigidbody::FindCamera() const {
    if (engine::Camera* own = getComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

engine::Routine DragRigidbody::DragObject(float distance) {
    esta_arrastrando = true;
    m_walkSpeed = controlador ? controlador->walkSpeed : 0.0f;
    engine::Ref<engine::Camera> cam = FindCamera();
    m_cuerpos.clear();
    m_huesos.clear();
    if (engine::Rigidbody* conectado = m_SpringJoint->connectedBody()) {
        for (engine::Rigidbody* cuerpo :
             conectado->gameObject().getComponentsInChildren<engine::Rigidbody>()) {
            // Saved before the new values go in; entry i here belongs to body i in m_cuerpos, so
            // both lists must grow together.
            m_huesos.push_back({cuerpo->drag(), cuerpo->angularDrag()});
            m_cuerpos.emplace_back(cuerpo);
            cuerpo->setDrag(5.0f);
            cuerpo->setAngularDrag(1.0f);
        }
    }
    while (arrastrar) {
        // Written every frame, so a change made elsewhere during the drag does not last.
        if (controlador) controlador->walkSpeed = 2.0f;
        if (cam && m_SpringJoint) {
            const engine::Transform& view = cam->transform();
            // With nothing below, the floor is the world's origin.
            engine::RaycastHit suelo;
            Vector3 floor = engine::Physics::raycast(view.position(), -engine::math::kUp, suelo, 10.0f)
                                ? suelo.point
                                : Vector3(0.0f);
            // With the camera 1.6 above the floor and distance 1, a level look gives height 1.6,
            // which is held at 1.2; looking 45 degrees down gives about 0.9, which stays.
            Vector3 p = view.position() + engine::math::normalized(view.forward()) * distance;
            // Above or below alike, a point too far from the floor is held 1.2 above it.
            if (std::abs(p.y - floor.y) > 1.2f) p.y = floor.y + 1.2f;
            m_SpringJoint->transform().setPosition(p);
        }
        co_await engine::nextFrame();
    }
    EndDrag();
}

void DragRigidbody::EndDrag() {
    for (std::size_t i = 0; i < m_cuerpos.size(); ++i) {
        // A body may have been destroyed during the drag; its slot is skipped and the indexes
        // still match.
        if (engine::Rigidbody* cuerpo = m_cuerpos[i].get()) {
            // Stops the bone, so it does not fly on with the speed the spring gave it.
            cuerpo->setVelocity(Vector3(0.0f));
            cuerpo->setDrag(m_huesos[i].linearDamping);
            cuerpo->setAngularDrag(m_huesos[i].angularDamping);
        }
    }
    m_cuerpos.clear();
    m_huesos.clear();
    if (m_SpringJoint) gameObject().runtime().destroy(m_SpringJoint->gameObject());
    // Cleared so that the next grab makes a new anchor.
    m_SpringJoint = nullptr;
    esta_arrastrando = false;
    if (controlador) controlador->walkSpeed = m_walkSpeed;
}

void DragRigidbody::reflect(engine::Reflector<DragRigidbody>& r) {
    r.routine("DragObject", &DragRigidbody::DragObject);
}
