/*
 * Gates Bullet's vehicle update on the chassis's activation state; ISLAND_SLEEPING alone skips it,
 * so WANTS_DEACTIVATION still updates.
 */
#include "platform/physics/RaycastVehicle.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace sr {

void RaycastVehicle::updateAction(btCollisionWorld* world, btScalar step) {
    if (getRigidBody()->getActivationState() == ISLAND_SLEEPING) return;
    btRaycastVehicle::updateAction(world, step);
}

}  // namespace sr
