/*
 * Checks that VehicleRaycaster can carry a Bullet btRaycastVehicle and that its hits agree with
 * Bullet's own ray test. Each test builds a small world from game objects and steps it once before
 * handing the PhysicsWorld and a Rigidbody's body to the raycaster. The first test lets the
 * vehicle cast the rays while the world steps and judges the car's motion; the second calls
 * castRay directly.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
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
    ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(vec3(200, 1, 200));
    GameObject& gate = w.world().CreateGameObject("Gate");
    gate.transform().SetLocalPosition(vec3(0, 0.15f, 6));  // a flat volume lying on the road
    auto* volume = gate.AddComponent<BoxCollider>();
    volume->SetSize(vec3(6, 0.3f, 1));
    volume->SetTrigger(true);

    GameObject& car = w.world().CreateGameObject("Car");
    car.transform().SetLocalPosition(vec3(0, 1.2f, 0));
    car.AddComponent<BoxCollider>()->SetSize(vec3(1.8f, 0.8f, 4));
    auto* rb = car.AddComponent<Rigidbody>();
    rb->mass = 1000;
    w.Step(1, 0.02f);

    PhysicsWorld& physics = w.world().GetSystem<PhysicsWorld>();
    btRigidBody& chassis = *rb->body();
    // Bullet lets resting bodies fall asleep, and applying engine force does not wake them, so a
    // sleeping car would ignore the drive below.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    VehicleRaycaster raycaster(physics, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    // The vehicle keeps plain pointers to the chassis and the raycaster, so it is declared after
    // them and destroyed first.
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, &raycaster);
    vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 are the front pair, 2 and 3 the driven rear pair; odd ones sit at +x.
        btVector3 at(i % 2 ? 0.8f : -0.8f, -0.3f, i < 2 ? 1.4f : -1.4f);
        // A wheel ray is rest length plus radius long, 0.4 + 0.35 = 0.75, and starts 0.3 below the
        // body's centre, so it finds ground up to 1.05 below that centre.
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
    // Lying on its box, the car would rest at about 0.4, half the box's height.
    EXPECT_GT(standing, 0.6f) << "the body rides on its wheels, clear of the ground";
    EXPECT_LT(standing, 1.3f);

    // The peak is kept because the final height is taken beyond the volume. Wheels standing on its
    // top, at 0.3, would lift the car far more than the 0.05 allowed.
    float highest = standing;
    for (int i = 0; i < 100; ++i) {
        // Twice 2500 N on 1000 kg is 5 m/s², ideally about 10 m over these 2 seconds.
        vehicle->applyEngineForce(2500, 2);
        vehicle->applyEngineForce(2500, 3);
        w.Step(1, 0.02f);
        highest = std::max(highest, car.transform().position().y);
    }
    EXPECT_LT(highest, standing + 0.05f) << "no wheel stood on the trigger volume";
    // At z 8 the rear wheels are at 6.6, just past the volume's far edge at 6.5.
    EXPECT_GT(car.transform().position().z, 8) << "it drove through the gate";
    EXPECT_NEAR(car.transform().position().x, 0, 0.2f);
    EXPECT_NEAR(car.transform().position().y, standing, 0.15f);
    EXPECT_GT(car.transform().up().y, 0.99f);
    // The dynamics world holds only a plain pointer to the action, so it must let go before the
    // vehicle is destroyed.
    physics.dynamics().removeAction(vehicle.get());
}

// The wheel rays, searching the broadphase once for several of them, land
// where Bullet's own ray test does, on a box turned every way and on a
// sphere; a ray that meets nothing finds nothing.
TEST(VehicleRaycaster, WheelRaysHitWhatBulletsOwnRayTestHits) {
    TestWorld w;
    RegisterPhysicsTypes(w.types);
    GameObject& slab = w.world().CreateGameObject("Slab");
    slab.transform().SetLocalPosition(vec3(0, 0.2f, 0));
    slab.transform().SetLocalEulerAngles(vec3(12, 33, -7));
    slab.AddComponent<BoxCollider>()->SetSize(vec3(4, 0.6f, 3));
    GameObject& ball = w.world().CreateGameObject("Ball");
    ball.transform().SetLocalPosition(vec3(6, 0.5f, 0));
    ball.AddComponent<SphereCollider>()->SetRadius(0.8f);
    GameObject& car = w.world().CreateGameObject("Car");
    car.transform().SetLocalPosition(vec3(3, 3, 0));
    car.AddComponent<BoxCollider>()->SetSize(vec3(1.8f, 0.8f, 4));
    car.AddComponent<Rigidbody>()->isKinematic = true;
    w.Step(1, 0.02f);

    PhysicsWorld& physics = w.world().GetSystem<PhysicsWorld>();
    VehicleRaycaster raycaster(physics, *car.GetComponent<Rigidbody>()->body());
    // The rays stay clear of the car, at x 2.1 to 3.9, which Bullet's test would report too. The
    // fifth meets the ball at y = 0.5 + sqrt(0.64 - 0.13), about 1.21, a fraction near 0.45; the
    // last passes beyond the ball's edge at x 6.8.
    const std::pair<btVector3, btVector3> rays[] = {
        {{0, 2, 0}, {0, -1, 0}},       {{1.2f, 2, 0.8f}, {1.2f, -1, 0.8f}}, {{-1.5f, 2, -1}, {-1.2f, -1, -0.7f}},
        {{0.5f, 1, 3}, {0.2f, 0, -3}}, {{6.3f, 3, 0.2f}, {6.3f, -1, 0.2f}}, {{10, 2, 0}, {10, -1, 0}},
    };
    for (const auto& [from, to] : rays) {
        SCOPED_TRACE(testing::Message() << "from " << from.x() << "," << from.y() << "," << from.z());
        btCollisionWorld::ClosestRayResultCallback expected(from, to);
        physics.dynamics().rayTest(from, to, expected);
        btVehicleRaycaster::btVehicleRaycasterResult got;
        const bool hit = raycaster.castRay(from, to, got) != nullptr;
        ASSERT_EQ(hit, expected.hasHit());
        // After a miss on both sides there is no hit data to compare.
        if (!hit) continue;
        EXPECT_FLOAT_EQ(got.m_distFraction, expected.m_closestHitFraction);
        EXPECT_NEAR(got.m_hitPointInWorld.distance(expected.m_hitPointWorld), 0, 1e-5f);
        EXPECT_NEAR(got.m_hitNormalInWorld.dot(expected.m_hitNormalWorld.normalized()), 1, 1e-5f);
    }
}

}  // namespace
}  // namespace sr::test
