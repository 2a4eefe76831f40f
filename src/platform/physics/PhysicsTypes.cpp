/*
 * Hands the concrete physics component types to the registry; the shared Collider base is not
 * registered by itself, so a new collider class needs its own line here.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sr {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<Rigidbody>();
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<CapsuleCollider>();
    types.Register<MeshCollider>();
    types.Register<CharacterController>();
}

}  // namespace sr
