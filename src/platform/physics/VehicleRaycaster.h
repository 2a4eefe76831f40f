#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace sr {

// The wheel probe for a Bullet btRaycastVehicle in this engine's world.
// Bullet's default raycaster only stands wheels on rigid bodies, while static
// colliders here are plain collision objects; this one stands them on any
// solid collider (static ground counts as Bullet's fixed body), and never on
// trigger volumes or the vehicle's own colliders.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace sr
