#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace sr {

// Bullet's raycast vehicle, resting while its chassis sleeps: a parked car
// fallen asleep casts no wheel rays. Bullet zeroes a sleeping body's
// velocities at the end of every step, so the suspension and friction
// impulses such a step would give it come to nothing, and its wheels stand
// as they did; whatever wakes the chassis (a collision, a force) does so
// before the vehicles update, so a woken car updates in that same step.
class RaycastVehicle : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;

    void updateAction(btCollisionWorld* world, btScalar step) override;
};

}  // namespace sr
