/*
 * Acts as the driver of the Vehicle on the same object. Each fixed step turns the direction to the
 * lane point into steering and the sensed gap ahead into a wanted speed, then hands throttle,
 * steering and brake to SetControls. currentNode and nextNode together describe the stretch being
 * driven: LanePoint reads the road's direction from the pair, and Advance moves both on when the
 * point is reached.
 */
#include "kits/vehicle/TrafficVehicle.h"

#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/WayNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr float kFullLock = 30;        // degrees off the target that is full steering
constexpr float kSlowTurn = 0.35f;     // share of cruise speed kept in the sharpest turn
constexpr std::string_view kNext = "NextPoint";
constexpr std::string_view kPrevious = "PreviousPoint";

WayNode* NodeOf(GameObject* o) { return o ? o->GetComponent<WayNode>() : nullptr; }

// Drops the height, so slopes and the car's height over the nodes affect neither distances nor
// angles.
vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

// Something a driver waits for: another car, a body, a walking character.
bool Blocks(const Collider& c) {
    GameObject& o = c.gameObject();
    return o.GetComponentInParent<Vehicle>() || o.GetComponentInParent<Rigidbody>() ||
           o.GetComponentInParent<CharacterController>();
}

}  // namespace

void TrafficVehicle::Reflect(TypeBuilder<TrafficVehicle>& t) {
    t.field("laneSide", &TrafficVehicle::laneSide)
        .field("status", &TrafficVehicle::status)
        .field("currentNode", &TrafficVehicle::currentNode)
        .field("nextNode", &TrafficVehicle::nextNode)
        .field("cruiseSpeed", &TrafficVehicle::cruiseSpeed)
        .field("reachDistance", &TrafficVehicle::reachDistance)
        .field("lookAhead", &TrafficVehicle::lookAhead)
        .field("stopDistance", &TrafficVehicle::stopDistance)
        .field("sensorHeight", &TrafficVehicle::sensorHeight)
        .state("gapAhead", &TrafficVehicle::gap_);
}

// Without a next node this is the car's own position. On a road from (0, 0, 0) to (0, 0, 5) with a
// lane width of 4, the right lane's point is (2, 0, 5).
vec3 TrafficVehicle::LanePoint() const {
    GameObject* to = nextNode.get();
    if (!to) return transform().position();
    vec3 target = to->transform().position();
    GameObject* from = currentNode.get();
    WayNode* fromNode = NodeOf(from);
    if (!from || laneSide == LaneSide::Center) return target;
    // The road runs from each node toward its next neighbour.
    vec3 road = Flat(target - from->transform().position());
    // The side is measured along the road's links, not the car's travel, so a car driving along
    // previous links keeps to the same strip of road.
    if (!(fromNode && fromNode->next == to)) road = -road;
    // Two nodes at the same spot give no direction, and normalizing a zero vector would produce
    // NaN.
    if (glm::dot(road, road) < 1e-6f) return target;
    vec3 right = glm::normalize(glm::cross(vec3(0, 1, 0), glm::normalize(road)));
    WayNode* toNode = NodeOf(to);
    float half = (toNode ? toNode->laneWidth : 0) * 0.5f;
    return target + right * (laneSide == LaneSide::Right ? half : -half);
}

// In a chain A, B, C, a car reaching C from B finds no next node, so it takes B again and status
// becomes PreviousPoint. The node pair and status change together or not at all.
void TrafficVehicle::Advance() {
    GameObject* from = currentNode.get();
    GameObject* at = nextNode.get();
    WayNode* node = NodeOf(at);
    if (!node) return;
    // Keep the direction it came in; turn back where the chain ends.
    bool alongNext = !(from && node->next == from);
    // When the node arrived at isn't linked back to the one left, the links can't tell the
    // direction, so the stored status decides.
    if (from && node->previous != from && node->next != from) alongNext = status == kNext;
    GameObject* onward = alongNext ? node->next.get() : node->previous.get();
    // A link from a node to itself counts as an end too; following it would leave the car aiming
    // at the point it has just reached.
    if (!onward || onward == at) {
        alongNext = !alongNext;
        onward = alongNext ? node->next.get() : node->previous.get();
    }
    if (!onward) return;
    status = std::string(alongNext ? kNext : kPrevious);
    currentNode = at;
    nextNode = onward;
}

// The ray starts at the car's origin, so it is lengthened by frontAxle and the same length is
// taken off the hit. With a frontAxle of 1.5, a hit at 9 m is a gap of 7.5 m.
float TrafficVehicle::SenseAhead(const Vehicle& self) const {
    vec3 origin = transform().position() + transform().up() * sensorHeight;
    vec3 forward = transform().forward();
    // What it waits for: what moves, never its own parts nor the buildings
    // and ground the ray passes, which it sees through.
    auto waitsFor = [&self](const Collider& c) {
        return c.gameObject().GetComponentInParent<Vehicle>() != &self && Blocks(c);
    };
    RaycastHit hit;
    if (!Physics::Raycast(origin, forward, hit, lookAhead + self.frontAxle, Physics::kAllLayers, QueryTriggers::Ignore,
                          waitsFor))
        return lookAhead;
    return std::min(lookAhead, std::max(0.0f, hit.distance - self.frontAxle));
}

void TrafficVehicle::FixedUpdate() {
    Vehicle* vehicle = GetComponent<Vehicle>();
    if (!vehicle || vehicle->status != VehicleStatus::Traffic) return;
    // A car given just a current node picks its first target from status.
    if (!nextNode) {
        if (WayNode* node = NodeOf(currentNode.get())) nextNode = status == kPrevious ? node->previous : node->next;
    }
    // With nowhere to go it holds full brake, because the controls set earlier would otherwise
    // stay in force.
    if (!nextNode) {
        vehicle->SetControls(0, 0, 1, false);
        return;
    }
    vec3 toTarget = Flat(LanePoint() - transform().position());
    if (glm::length(toTarget) < reachDistance) {
        // Moves on by one node at most per step, then measures again so that this step already
        // steers for the new point.
        Advance();
        toTarget = Flat(LanePoint() - transform().position());
    }
    vec3 forward = Flat(transform().forward());
    float angle = 0;
    if (glm::dot(toTarget, toTarget) > 1e-6f && glm::dot(forward, forward) > 1e-6f) {
        vec3 f = glm::normalize(forward);
        vec3 d = glm::normalize(toTarget);
        angle = glm::degrees(std::atan2(glm::dot(glm::cross(f, d), vec3(0, 1, 0)), glm::dot(f, d)));
    }
    // Positive steering turns right, toward a target on the positive side.
    float steer = std::clamp(angle / kFullLock, -1.0f, 1.0f);

    gap_ = SenseAhead(*vehicle);
    // Falls from 1 at lookAhead to 0 at stopDistance: with 14 and 5, a gap of 9.5 m leaves half
    // the speed. The 0.1 floor guards the division when the two distances meet or cross.
    float room = std::clamp((gap_ - stopDistance) / std::max(lookAhead - stopDistance, 0.1f), 0.0f, 1.0f);
    // 45 degrees off the target halves the speed; from 58.5 degrees on, the kSlowTurn floor holds,
    // so the car can still creep round.
    float turning = std::clamp(1.0f - std::abs(angle) / 90.0f, kSlowTurn, 1.0f);
    float wanted = cruiseSpeed * room * turning;
    float speed = vehicle->forwardSpeed();
    float throttle = 0;
    float brake = 0;
    // Full throttle comes at 2 m/s below the wanted speed and full brake at about 3.3 m/s above
    // it. No room left means full brake whatever the speed.
    if (room <= 0) brake = 1;
    else if (wanted > speed) throttle = std::clamp((wanted - speed) * 0.5f, 0.0f, 1.0f);
    else brake = std::clamp((speed - wanted) * 0.3f, 0.0f, 1.0f);
    vehicle->SetControls(throttle, steer, brake, false);
}

}  // namespace sr
