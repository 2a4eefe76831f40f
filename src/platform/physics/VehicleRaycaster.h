#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <cstdint>
#include <vector>

class btCollisionObject;

namespace sr {

class PhysicsWorld;

// The wheel probe for a Bullet btRaycastVehicle in this engine's world.
// Bullet's default raycaster only stands wheels on rigid bodies, while static
// colliders here are plain collision objects; this one stands them on any
// solid collider (static ground counts as Bullet's fixed body), and never on
// trigger volumes or the vehicle's own colliders.
//
// The wheels of one step share one broadphase search: the first wheel ray
// of a step gathers what lies round the chassis and below it, and the other
// wheels test only that (a ray reaching outside the gathered box searches
// afresh).
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(PhysicsWorld& physics, const btCollisionObject& chassis);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    void Gather(const btVector3& rayMin, const btVector3& rayMax);

    PhysicsWorld& physics_;
    const btCollisionObject& chassis_;
    std::vector<const btCollisionObject*> near_;
    btVector3 nearMin_{0, 0, 0};
    btVector3 nearMax_{0, 0, 0};
    std::int64_t nearStep_ = -1;
};

}  // namespace sr
