/*
 * Sets up a bare physics world for car tests and fills it with box colliders. Types are registered
 * when the rig is built, then a test lays the ground, adds cars and drives them by stepping the
 * shared world. The rig owns that world, so the references it hands out are good only while the
 * rig lives.
 */
#pragma once

#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace sr::test {

// Builds cars and roads in code the way the vehicle templates do: the body
// box sits above the root's origin so the centre of mass is low.
struct VehicleRig {
    TestWorld w;

    VehicleRig() {
        RegisterPhysicsTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterVehicleTypes(w.types);
    }

    GameObject& Box(std::string name, vec3 position, vec3 size, GameObject* parent = nullptr) {
        GameObject& o = w.world().CreateGameObject(std::move(name));
        if (parent) o.SetParent(parent, false);
        o.transform().SetLocalPosition(position);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    // The slab is 1 thick and centred at -0.5, so its top is exactly y = 0 and heights in the
    // tests read as heights above the road.
    GameObject& Ground() { return Box("Ground", vec3(0, -0.5f, 0), vec3(600, 1, 600)); }

    Vehicle& Car(std::string name, vec3 position, float mass = 1200, VehicleStatus status = VehicleStatus::Player) {
        GameObject& root = w.world().CreateGameObject(std::move(name));
        root.transform().SetLocalPosition(position);
        // Centred at 0.55 and 0.9 tall, the box spans 0.1 to 1.0 above the root.
        GameObject& body = Box("Body", vec3(0, 0.55f, 0), vec3(1.8f, 0.9f, 4.2f), &root);
        (void)body;
        // Spans x from -2.3 to -0.9, so it begins where the body's left side ends. As a trigger it
        // adds no solid shape to the car.
        GameObject& door = Box("Door", vec3(-1.6f, 0.8f, 0.3f), vec3(1.4f, 1.6f, 1.6f), &root);
        door.tag = "HandleTrigger";
        door.GetComponent<BoxCollider>()->SetTrigger(true);
        GameObject& doorPoint = w.world().CreateGameObject("DoorPoint");
        doorPoint.SetParent(&root, false);
        doorPoint.transform().SetLocalPosition(vec3(-1.8f, 0, 0.3f));
        auto* rb = root.AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->angularDrag = 0.3f;
        auto* v = root.AddComponent<Vehicle>();
        v->status = status;
        v->doorPoint = &doorPoint;
        v->doorVolume = door.GetComponent<BoxCollider>();
        return *v;
    }

    // Full-throttle (or any) controls held for `seconds`.
    void Hold(Vehicle& v, float seconds, float throttle, float steer = 0, float brake = 0, bool handbrake = false) {
        // Controls are set again before each step. A duration that is not a whole number of frames
        // rounds up, and zero seconds takes no step.
        for (float t = 0; t < seconds; t += TestWorld::kFrame) {
            v.SetControls(throttle, steer, brake, handbrake);
            w.Step();
        }
    }
};

}  // namespace sr::test
