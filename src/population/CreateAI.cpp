/*
 * Spawns pedestrians and traffic around its own object, working from the counts, caps and
 * templates of the shared TrafficManager. Each LateUpdate runs a pedestrian step, then a vehicle
 * step. The pedestrian step drops one person on a random navmesh point; the vehicle step waits out
 * a timer, searches for way nodes at the right distance and out of view, and passes each to
 * InstantiateVehicle. That makes its own checks, creates the vehicle above the ground and leaves
 * its heading, lane and route to PutInLane.
 */
#include "population/CreateAI.h"

#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/WayNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <optional>
#include <string>

namespace sr {

namespace {

constexpr int kWalkableAreas = 1;

// A null parent is allowed and skips the reparenting. The result is null when nothing was
// instantiated, so callers must test it before use.
GameObject* Create(World& world, const Template& source, vec3 position, GameObject* parent) {
    GameObject* created = world.Instantiate(source, position, quat(1, 0, 0, 0));
    if (created && parent) created->SetParent(parent, true);
    return created;
}

}  // namespace

void CreateAI::Reflect(TypeBuilder<CreateAI>& t) {
    t.field("nodeMask", &CreateAI::nodeMask)
        .field("InstantiateTime", &CreateAI::InstantiateTime)
        .field("vehicleTimer", &CreateAI::vehicleTimer)
        .field("createVehicles", &CreateAI::createVehicles)
        .field("createHumans", &CreateAI::createHumans)
        .field("VehicleParent", &CreateAI::VehicleParent)
        .field("padestrinParent", &CreateAI::padestrinParent)
        .state("AiVehicleCreated", &CreateAI::AiVehicleCreated)
        .state("AiHumanCreated", &CreateAI::AiHumanCreated)
        .field("offsetDistance", &CreateAI::offsetDistance)
        .state("randomWay", &CreateAI::randomWay)
        .field("range", &CreateAI::range);
}

// Without a traffic manager neither step runs, and the vehicle pause does not run down either.
void CreateAI::LateUpdate() {
    TrafficManager* manager = TrafficManager::Instance();
    if (!manager) return;
    if (createHumans) PedestrianStep(*manager);
    if (createVehicles) VehicleStep(*manager);
}

// A miss is ordinary: the sphere also reaches up and down, so a candidate 20 m above the nearest
// navmesh is beyond the 1 m reach. PedestrianStep then just draws again on the next frame.
bool CreateAI::RandomPoint(vec3 center, float radius, vec3& result) const {
    const vec3 candidate = center + Random::insideUnitSphere() * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(candidate, hit, kNavMeshReach, kWalkableAreas)) {
        result = hit.position;
        return true;
    }
    result = vec3(0);
    return false;
}

// The cap is tested first, so a full city costs no navmesh search.
void CreateAI::PedestrianStep(TrafficManager& manager) {
    if (manager.pedestrianCount >= manager.maxPedestrians || manager.pedestrianTemplates.empty()) return;
    vec3 point;
    if (!RandomPoint(transform().position(), range, point)) return;
    ++manager.pedestrianCount;
    if (const TemplateRef& chosen = Random::Element(manager.pedestrianTemplates))
        AiHumanCreated = Create(world(), *chosen, point, padestrinParent.get());
}

void CreateAI::VehicleStep(TrafficManager& manager) {
    if (vehicleTimer != 0) {
        // Clamping to exactly 0 is what lets the test above end the pause. With 0.01 s left and a
        // 0.02 s frame the timer becomes 0, and the search starts on the next call.
        vehicleTimer = std::max(0.0f, vehicleTimer - Time::deltaTime());
        return;
    }
    const vec3 here = transform().position();
    const Camera* view = Camera::main();
    std::optional<FrustumPlanes> planes;  // worked out once a node is near enough to need them
    for (Collider* collider : Physics::OverlapSphere(here, kNodeSearchRadius, nodeMask)) {
        // Both limits are exclusive and measured to the node object's position, not to its
        // collider, which may touch the search sphere from farther off.
        const float distance = glm::distance(here, collider->gameObject().transform().position());
        if (!(distance > kNearestNode && distance < kFarthestNode)) continue;
        WayNode* node = collider->gameObject().GetComponent<WayNode>();
        if (!node || manager.vehicleTemplates.empty()) continue;
        // Without a camera nothing is in view.
        if (view && !planes) planes = view->CalculateFrustumPlanes();
        if (planes && Camera::TestPlanesAABB(*planes, collider->bounds())) continue;
        InstantiateVehicle(*node);
        // Set whether or not a vehicle was placed. The loop goes on, so one search can try several
        // nodes before the pause takes hold.
        vehicleTimer = InstantiateTime;
    }
}

void CreateAI::InstantiateVehicle(WayNode& CurrentNode) {
    TrafficManager* manager = TrafficManager::Instance();
    if (!manager) return;
    const vec3 at = CurrentNode.transform().position();
    const std::vector<Collider*> near = Physics::OverlapSphere(at, offsetDistance);
    // Only the tag on the collider's own object is looked at. With an offsetDistance of 25, a
    // tagged collider 20 m from the node blocks it.
    const bool blocked =
        std::any_of(near.begin(), near.end(), [](const Collider* c) { return c->gameObject().CompareTag("Vehicle"); });
    const auto& templates = manager->vehicleTemplates;
    if (templates.empty()) return;
    lastVehicleTemplate_ = Random::Element(templates);
    if (!lastVehicleTemplate_ || blocked) return;
    if (manager->vehicleCount >= manager->maxVehicles) return;
    RaycastHit ground;
    // Triggers are ignored so that the vehicle is set on something solid; a node with no ground
    // below it gets none.
    if (!Physics::Raycast(at, vec3(0, -1, 0), ground, Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Ignore))
        return;
    // Raised after the checks above, so a refused attempt takes no place under the cap.
    ++manager->vehicleCount;
    GameObject* vehicle = Create(world(), *lastVehicleTemplate_, ground.point + vec3(0, kGroundLift, 0), VehicleParent.get());
    if (!vehicle) return;
    AiVehicleCreated = vehicle;
    // The number is the live count, which can fall again, so names may repeat and cannot serve as
    // keys.
    vehicle->name = "AIVehicle " + std::to_string(manager->vehicleCount);
    PutInLane(*vehicle, CurrentNode);
}

// A vehicle without a TrafficVehicle stays on the node as created. For the others the turn must
// come before the sideways shift, which follows the body's own right.
void CreateAI::PutInLane(GameObject& vehicle, WayNode& node) {
    TrafficVehicle* traffic = vehicle.GetComponent<TrafficVehicle>();
    if (!traffic) return;
    Transform& body = vehicle.transform();
    auto face = [&body](const Ref<GameObject>& neighbour) {
        if (neighbour) body.LookAt(neighbour->transform().position());
    };
    float offset = 0;
    if (node.mode == "TwoWay") {
        // The upper end is left out, so this draws 1 or 2.
        randomWay = Random::Range(1, 3);
        if (randomWay == 1) {
            traffic->laneSide = LaneSide::Left;
            traffic->status = "NextPoint";
            face(node.previous);
            traffic->nextNode = node.next;
        } else {
            traffic->laneSide = LaneSide::Right;
            traffic->status = "PreviousPoint";
            face(node.next);
            traffic->nextNode = node.previous;
        }
        offset = node.laneWidth;
    } else {
        traffic->laneSide = LaneSide::Right;
        traffic->status = "PreviousPoint";
        face(node.next);
        traffic->nextNode = node.next;
        // Anywhere within half a lane width of the node: a laneWidth of 6 gives an offset between
        // -3 and 3.
        offset = Random::Range(-node.laneWidth, node.laneWidth) / 2;
    }
    traffic->currentNode = &node.gameObject();
    body.SetPosition(body.position() + body.right() * offset);
}

}  // namespace sr
