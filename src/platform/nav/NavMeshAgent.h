#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavObstacleSteering.h"

#include <limits>
#include <string_view>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;

namespace sr {

class NavMeshSystem;

// Walks its object over the navmesh toward a destination, steering round
// the other agents, as one agent of the world's crowd. With updatePosition
// the crowd moves the object's transform; with updateRotation the object
// turns (about y only) toward where it travels, at angularSpeed. Moving the
// transform from code puts the agent where the transform now is.
class NavMeshAgent final : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "NavMeshAgent";
    static void Reflect(TypeBuilder<NavMeshAgent>& t);
    // How far from a destination or a placement the navmesh is looked for:
    // half extents of a box, metres.
    static constexpr vec3 kSearchExtents{2, 4, 2};
    // Within this of the end of its path an agent with stoppingDistance 0
    // counts as arrived.
    static constexpr float kArrivalTolerance = 0.05f;
    // How far round itself, in its own radii, an agent looks for others to
    // steer round and keep apart from.
    static constexpr float kCollisionQueryRadii = 12;
    // How hard others within that range push it away (DetourCrowd's
    // separation), in m/s at no distance, falling to 0 at the range's edge.
    static constexpr float kSeparationWeight = 1;

    float speed = 3.5f;          // top speed, m/s
    float stoppingDistance = 0;  // stops this far short of the destination
    float radius = 0.5f;
    float height = 2;
    float acceleration = 8;      // m/s²
    float angularSpeed = 120;    // degrees/s
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;      // holds still, keeping its path

    // Heads for the point of the navmesh nearest to `target`. False, with the
    // current path kept, when no navmesh is within kSearchExtents of it or
    // the agent is not on a navmesh.
    bool SetDestination(vec3 target);
    void ResetPath();
    // Puts the agent on the navmesh at the point nearest to `position` and
    // drops its path; false when there is no navmesh near it.
    bool Warp(vec3 position);

    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    vec3 destination() const { return destination_; }
    // Path length left to the destination; the straight distance while the
    // path is still being found; infinity without a destination.
    float remainingDistance() const { return remainingDistance_; }
    vec3 velocity() const { return velocity_; }
    vec3 desiredVelocity() const { return desiredVelocity_; }
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    // Where the crowd has the agent, which the transform follows only with updatePosition.
    vec3 nextPosition() const { return nextPosition_; }

    void OnEnable() override;
    void OnDisable() override;

    // --- used by NavMeshSystem ---------------------------------------------
    void Attach(NavMeshSystem& system);
    // Leaves the crowd; with keepDestination the agent heads on for it once
    // it is attached again (after a rebake).
    void Detach(bool keepDestination = false);
    void BeforeCrowdStep(dtCrowd& crowd);
    // Takes up where the crowd put it, turned aside for `obstacles`.
    void AfterCrowdStep(dtCrowd& crowd, float dt, const std::vector<NavObstacleSteering::Circle>& obstacles);

private:
    bool Place(vec3 position);
    bool RequestTarget(vec3 target);
    dtCrowdAgentParams Parameters() const;
    void ClearPath();
    float PathLeft(dtCrowd& crowd) const;
    void TurnToward(vec3 travel, float dt);
    void SteerRound(dtCrowd& crowd, vec3 from, float dt, const std::vector<NavObstacleSteering::Circle>& obstacles);

    NavMeshSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    vec3 lastWritten_{0};
    bool hasDestination_ = false;
    bool arrived_ = false;
    vec3 destination_{0};
    float remainingDistance_ = std::numeric_limits<float>::infinity();
    vec3 velocity_{0};
    vec3 desiredVelocity_{0};
    vec3 nextPosition_{0};
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool warnedOffMesh_ = false;  // said once, not at every rebake or new agent
};

}  // namespace sr
