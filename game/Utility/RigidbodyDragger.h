#pragma once
// The invisible anchor a body is pulled toward by a stiff spring: an object "Rigidbody dragger"
// with a kinematic body and a spring joint.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

inline engine::SpringJoint& createDragger(engine::Runtime& runtime) {
    engine::GameObject& dragger = runtime.createObject("Rigidbody dragger");
    dragger.addComponent<engine::Rigidbody>().setKinematic(true);
    return dragger.addComponent<engine::SpringJoint>();
}

// Places the anchor at point and ties body to it there.
inline void attachToDragger(engine::SpringJoint& joint, const engine::Vector3& point,
                            engine::Rigidbody& body) {
    joint.transform().setPosition(point);
    joint.setAnchor(engine::Vector3(0.0f));
    joint.setSpring(50.0f);
    joint.setDamper(5.0f);
    joint.setMaxDistance(0.0f);
    joint.setConnectedBody(&body);
}
