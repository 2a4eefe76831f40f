#pragma once

namespace sr {

class TypeRegistry;

// The physics components scene data can use: Rigidbody, BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider, CharacterController.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace sr
