#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <cstdint>

namespace sr {

class GameObject;
class TrafficManager;
class WayNode;

// Fills the city around itself (put it on an object that follows the
// player, such as the camera rig): a pedestrian per frame on the navmesh
// within `range` while the traffic manager's pedestrians are below their
// cap, and traffic at way nodes 50 to 90 m away that the camera cannot see,
// with a pause after each placement attempt. The traffic manager holds the
// templates, the live counts and the caps; DestroyWhenFar on the created
// objects gives the counts back.
class CreateAI : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CreateAI";
    static void Reflect(TypeBuilder<CreateAI>& t);

    static constexpr float kNodeSearchRadius = 300;  // metres
    static constexpr float kNearestNode = 50;        // nodes must be farther than this...
    static constexpr float kFarthestNode = 90;       // ...and nearer than this
    static constexpr float kNavMeshReach = 1;        // metres from a candidate to the navmesh
    static constexpr float kGroundLift = 0.5f;       // a new vehicle is dropped from this high

    std::uint32_t nodeMask = 0xFFFFFFFFu;  // layers searched for way nodes
    float InstantiateTime = 2;             // seconds of pause after each vehicle attempt
    float vehicleTimer = 0;                // pause left; nodes are searched only at 0
    bool createVehicles = true;
    bool createHumans = true;
    Ref<GameObject> VehicleParent;
    Ref<GameObject> padestrinParent;
    Ref<GameObject> AiVehicleCreated;  // the vehicle created last
    Ref<GameObject> AiHumanCreated;    // the pedestrian created last
    float offsetDistance = 25;         // metres around a node that must be free of vehicles
    int randomWay = 0;                 // the last lane draw on a two-way road (1 or 2)
    float range = 30;                  // metres: the pedestrian candidate sphere

    // A navmesh point near a random point within `range` of `center`
    // (walkable area only); false, with `result` zero, when there is none.
    bool RandomPoint(vec3 center, float radius, vec3& result) const;
    // One attempt to place a vehicle at `CurrentNode`.
    void InstantiateVehicle(WayNode& CurrentNode);

    void LateUpdate() override;

private:
    void PedestrianStep(TrafficManager& manager);
    void VehicleStep(TrafficManager& manager);
    void PutInLane(GameObject& vehicle, WayNode& node);

    TemplateRef lastVehicleTemplate_;
};

}  // namespace sr
