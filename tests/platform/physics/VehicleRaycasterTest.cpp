/*
 * Puts a Bullet btRaycastVehicle on the body of an engine Rigidbody, with VehicleRaycaster
 * answering its wheel rays. The car first settles for a second, which gives the standing height
 * that the later checks compare against, then drives along +z through a trigger box. Vehicle and
 * engine objects share one Bullet world, so the vehicle is registered as an action before the
 * stepping and taken out again before it is destroyed.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleRaycaster.h"
#include "support/TestWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace sr::test {
namespace {

// A Bullet raycast vehicle on the engine's static ground: it stands on its
// wheels and drives off under engine force, through a trigger volume on the
// road, not over it.
TEST(VehicleRaycaster, RaycastVehicleStandsAndDrivesOnStaticGround) {
    TestWorld w;
    RegisterPhysicsTypes(w.types);
    GameObject& ground = w.world().CreateGameObject("Ground");
    // Half the box's height of 1 below zero, so the top of the ground is at y = 0.
    ground.transform().localPosition = vec3(0, -0.5f, 0);
    ground.AddComponent<BoxCollider>()->size = vec3(200, 1, 200);
    GameObject& gate = w.world().CreateGameObject("Gate");
    gate.transform().localPosition = vec3(0, 0.15f, 6);  // a flat volume lying on the road
    auto* volume = gate.AddComponent<BoxCollider>();
    volume->size = vec3(6, 0.3f, 1);
    volume->isTrigger = true;

    GameObject& car = w.world().CreateGameObject("Car");
    car.transform().localPosition = vec3(0, 1.2f, 0);
    car.AddComponent<BoxCollider>()->size = vec3(1.8f, 0.8f, 4);
    auto* rb = car.AddComponent<Rigidbody>();
    rb->mass = 1000;
    w.Step(1, 0.02f);

    PhysicsWorld& physics = w.world().GetSystem<PhysicsWorld>();
    btRigidBody& chassis = *rb->body();
    // A body at rest may fall asleep in Bullet, and setting an engine force on the vehicle does
    // not wake it.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    VehicleRaycaster raycaster(physics.dynamics(), chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, &raycaster);
    vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 are the front pair at z = 1.4, wheels 2 and 3 the rear pair; odd ones sit
        // at positive x.
        btVector3 at(i % 2 ? 0.8f : -0.8f, -0.3f, i < 2 ? 1.4f : -1.4f);
        btWheelInfo& wheel =
            vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.4f, 0.35f, tuning, i < 2);
        wheel.m_suspensionStiffness = 30;
        wheel.m_wheelsDampingRelaxation = 2.3f;
        wheel.m_wheelsDampingCompression = 4.4f;
        wheel.m_frictionSlip = 1.5f;
        wheel.m_rollInfluence = 0.1f;
    }
    physics.dynamics().addAction(vehicle.get());

    w.StepSeconds(1, 0.02f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) << "wheel " << i;
    float standing = car.transform().position().y;
    // The box is 0.8 high, so a body lying on the ground would have its centre at 0.4.
    EXPECT_GT(standing, 0.6f) << "the body rides on its wheels, clear of the ground";
    EXPECT_LT(standing, 1.3f);

    float highest = standing;
    for (int i = 0; i < 100; ++i) {
        vehicle->applyEngineForce(2500, 2);
        vehicle->applyEngineForce(2500, 3);
        w.Step(1, 0.02f);
        highest = std::max(highest, car.transform().position().y);
    }
    EXPECT_LT(highest, standing + 0.05f) << "no wheel stood on the trigger volume";
    // With the centre at 8 the rear wheels are at 6.6, past the gate's far edge at 6.5.
    EXPECT_GT(car.transform().position().z, 8) << "it drove through the gate";
    EXPECT_NEAR(car.transform().position().x, 0, 0.2f);
    EXPECT_NEAR(car.transform().position().y, standing, 0.15f);
    EXPECT_GT(car.transform().up().y, 0.99f);
    // The Bullet world keeps a plain pointer to the action, and the vehicle is destroyed before
    // the world.
    physics.dynamics().removeAction(vehicle.get());
}

}  // namespace
}  // namespace sr::test
