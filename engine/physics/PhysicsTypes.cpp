/*
 * Makes the collider, rigidbody and joint components known to the type registry, each under a
 * string equal to its class name. The shared bases Collider and Joint are registered along with
 * the concrete types.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"

namespace engine {

// Each base goes in ahead of the types built on it. The string is given apart from the C++ type,
// so renaming a class does not by itself change its data name.
void registerPhysicsTypes() {
    TypeRegistry::add<Collider>("Collider");
    TypeRegistry::add<BoxCollider>("BoxCollider");
    TypeRegistry::add<SphereCollider>("SphereCollider");
    TypeRegistry::add<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::add<MeshCollider>("MeshCollider");
    TypeRegistry::add<CharacterController>("CharacterController");
    TypeRegistry::add<Rigidbody>("Rigidbody");
    TypeRegistry::add<Joint>("Joint");
    TypeRegistry::add<FixedJoint>("FixedJoint");
    TypeRegistry::add<HingeJoint>("HingeJoint");
    TypeRegistry::add<CharacterJoint>("CharacterJoint");
    TypeRegistry::add<SpringJoint>("SpringJoint");
}

} // namespace engine
