/*
 * Times traffic on a closed square road built in code. Run fetches the two clocks, builds the
 * town, lets it settle for some untimed frames, and then measures each frame as a whole and the
 * physics step inside it. The clocks share their marks with Run, which resets them before each
 * frame. The difference between the two sums is reported as the cost of everything outside
 * physics, once in the log and once as a JSON line.
 */
#include "kits/vehicle/TrafficBench.h"

#include "kits/vehicle/DestroyWhenFar.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/WayNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace sr {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSide = 250;  // metres, the square the closed road runs round

// Stamps the clock on either side of the physics world's step (order 0).
template <int kOrder>
class StepClock : public System {
public:
    explicit StepClock(World&) {}
    int order() const override { return kOrder; }
    void FixedStep(World&) override { mark = Clock::now(); }
    Clock::time_point mark;
};
using BeforePhysics = StepClock<-1>;
using AfterPhysics = StepClock<1>;

// Walks the perimeter from the corner at (-125, -125), with the height fixed at 0.5. For example,
// 300 m gives side 1 with 50 m left over, so the point is (125, 0.5, -75).
vec3 PointOnSquare(float along) {
    float perimeter = 4 * kSide;
    // A full lap of 1000 m wraps to 0, which keeps side within 0 to 3 for distances that aren't
    // negative.
    along = std::fmod(along, perimeter);
    int side = static_cast<int>(along / kSide);
    float t = along - side * kSide;
    float h = kSide / 2;
    switch (side) {
        case 0: return vec3(-h + t, 0.5f, -h);
        case 1: return vec3(h, 0.5f, -h + t);
        case 2: return vec3(h - t, 0.5f, h);
        default: return vec3(-h, 0.5f, h - t);
    }
}

}  // namespace

void TrafficBench::BuildTown() {
    GameObject& ground = world_.CreateGameObject("Ground");
    // The slab is 1 m thick, so sinking its centre by half a metre puts the road surface at height
    // 0.
    ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(vec3(kSide + 100, 1, kSide + 100));

    GameObject& managerObject = world_.CreateGameObject("Traffic");
    auto* manager = managerObject.AddComponent<TrafficManager>();
    // The manager's own object stands in as the player at the origin. The road's corners are about
    // 177 m from there.
    manager->player = &managerObject;
    manager->maxVehicles = kCars;

    std::vector<GameObject*> nodes;
    // 1000 m of road over 200 nodes puts them 5 m apart.
    float spacing = 4 * kSide / kNodes;
    for (int i = 0; i < kNodes; ++i) {
        GameObject& n = world_.CreateGameObject("Node" + std::to_string(i));
        n.transform().SetLocalPosition(PointOnSquare(i * spacing));
        // As triggers the nodes don't push the cars, and the drivers' forward rays ignore them.
        n.AddComponent<SphereCollider>()->SetTrigger(true);
        n.AddComponent<WayNode>();
        nodes.push_back(&n);
    }
    for (int i = 0; i < kNodes; ++i) {
        auto* node = nodes[i]->GetComponent<WayNode>();
        // Adding kNodes before the modulo keeps the index from going negative: node 0 gets node
        // 199 as its previous one, which closes the ring.
        node->previous = nodes[(i + kNodes - 1) % kNodes];
        node->next = nodes[(i + 1) % kNodes];
    }
    for (int c = 0; c < kCars; ++c) {
        // Spreads the cars evenly: car 3 starts at node 30, and neighbours are ten nodes or 50 m
        // apart.
        int at = c * kNodes / kCars;
        GameObject& car = world_.CreateGameObject("AIVehicle " + std::to_string(c + 1));
        vec3 from = nodes[at]->transform().position();
        vec3 to = nodes[(at + 1) % kNodes]->transform().position();
        vec3 ahead = glm::normalize(to - from);
        // Up cross ahead points to the right of travel, so the car starts 2 m to that side of the
        // node line.
        vec3 right = glm::cross(vec3(0, 1, 0), ahead);
        car.transform().SetLocalPosition(vec3(from.x, 0.6f, from.z) + right * 2.0f);
        // By default quatLookAt aims local -Z along its argument; the negated direction therefore
        // turns the car's +Z the way it drives.
        car.transform().SetLocalRotation(glm::quatLookAt(-ahead, vec3(0, 1, 0)));
        GameObject& body = world_.CreateGameObject("Body");
        body.SetParent(&car, false);
        body.transform().SetLocalPosition(vec3(0, 0.55f, 0));
        body.AddComponent<BoxCollider>()->SetSize(vec3(1.8f, 0.9f, 4.2f));
        car.AddComponent<Rigidbody>()->mass = 1200;
        car.AddComponent<Vehicle>()->status = VehicleStatus::Traffic;
        auto* traffic = car.AddComponent<TrafficVehicle>();
        traffic->currentNode = nodes[at];
        traffic->nextNode = nodes[(at + 1) % kNodes];
        // This distance is far beyond the road's reach from the player, so no car on the road is
        // removed and the load stays constant.
        car.AddComponent<DestroyWhenFar>()->clearDistance = 1000;
        // No spawner runs here, so the count that DestroyWhenFar lowers has to be raised by hand.
        ++manager->vehicleCount;
    }
}

int TrafficBench::Run(std::optional<std::int64_t> frames) {
    world_.GetSystem<PhysicsWorld>();
    auto& before = world_.GetSystem<BeforePhysics>();
    auto& after = world_.GetSystem<AfterPhysics>();
    BuildTown();
    // An explicit 0 is kept: the timed loop is skipped and the times come out as zero.
    std::int64_t count = frames ? *frames : kDefaultFrames;
    constexpr std::int64_t kWarmUp = 60;  // settling on the springs, first starts
    for (std::int64_t i = 0; i < kWarmUp; ++i) world_.Frame(kFrame);

    double frameSeconds = 0;
    double physicsSeconds = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        Clock::time_point start = Clock::now();
        // With both marks at the start, a frame that runs no fixed step adds zero physics time
        // instead of the last step's interval again.
        before.mark = after.mark = start;
        world_.Frame(kFrame);
        Clock::time_point end = Clock::now();
        frameSeconds += std::chrono::duration<double>(end - start).count();
        physicsSeconds += std::chrono::duration<double>(after.mark - before.mark).count();
    }
    auto* manager = TrafficManager::Instance();
    int moving = 0;
    for (Vehicle* v : world_.FindObjectsOfType<Vehicle>()) moving += v->speed() > 1;
    // Turns summed seconds into milliseconds per frame: 2.4 s over 1200 frames becomes 2 ms. The
    // lower bound of 1 avoids dividing by zero.
    double perFrame = 1000.0 / std::max<std::int64_t>(count, 1);
    Log::Info("bench traffic: {} frames, {} cars on {} nodes, {} moving, {} live in the manager", count, kCars, kNodes,
              moving, manager ? manager->vehicleCount : 0);
    Log::Info("bench traffic: physics step {:.3f} ms per frame, kit and frame loop {:.3f} ms per frame",
              physicsSeconds * perFrame, (frameSeconds - physicsSeconds) * perFrame);
    const nlohmann::json line = {{"bench", kName},
                                 {"frames", count},
                                 {"physics_ms", physicsSeconds * perFrame},
                                 {"rest_ms", (frameSeconds - physicsSeconds) * perFrame},
                                 {"live", {{"cars", kCars}, {"moving", moving}}}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace sr
