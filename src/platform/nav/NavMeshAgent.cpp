/*
 * Keeps one agent of the Detour crowd in step with a game object. Before a crowd step it notices
 * transforms moved from outside and sends the current settings; after the step it reads position,
 * velocity and path state back, turns aside for obstacles and writes the transform. A crowdIndex_
 * below zero means the agent is in no crowd. The destination can outlive that index, which lets an
 * agent resume its walk after it has been detached and attached again.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

// A transform moved further than this since the crowd last placed it was
// moved by someone else.
constexpr float kMovedEpsilon = 1e-3f;
// Slower than this an agent keeps its heading.
constexpr float kTurnMinSpeed = 0.1f;

vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Acceleration and angularSpeed are declared without a lower limit, so the code that uses them
// clamps them at 0 itself.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed, NumberRange::AtLeast(0))
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance, NumberRange::AtLeast(0))
        .field("radius", &NavMeshAgent::radius, NumberRange::AtLeast(0))
        .field("height", &NavMeshAgent::height, NumberRange::AtLeast(0))
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped)
        .state("destination", &NavMeshAgent::destination_)
        .state("remainingDistance", &NavMeshAgent::remainingDistance_)
        .state("velocity", &NavMeshAgent::velocity_)
        .state("desiredVelocity", &NavMeshAgent::desiredVelocity_)
        .state("pathPending", &NavMeshAgent::pathPending_)
        .state("hasPath", &NavMeshAgent::hasPath_)
        .method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    system_ = &world().GetSystem<NavMeshSystem>();
    system_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Looks the system up again and accepts that there may be none, in which case there is nothing
    // to leave.
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->Unregister(*this);
}

bool NavMeshAgent::SetDestination(vec3 target) {
    if (!system_ || !system_->navMesh() || crowdIndex_ < 0) {
        Log::Warn("{}: SetDestination on a NavMeshAgent that is not on a navmesh", gameObject().Path());
        return false;
    }
    return RequestTarget(target);
}

void NavMeshAgent::ResetPath() {
    // The crowd's own target has to go as well as the flags, or the agent would walk on with no
    // destination recorded. Outside a crowd only the flags are cleared.
    if (dtCrowd* crowd = system_ ? system_->currentCrowd() : nullptr; crowd && crowdIndex_ >= 0)
        crowd->resetMoveTarget(crowdIndex_);
    ClearPath();
}

bool NavMeshAgent::Warp(vec3 position) {
    // Place comes before ResetPath, so a warp to a spot with no navmesh near it leaves both the
    // agent and its path as they were.
    if (!system_ || !system_->navMesh() || !Place(position)) return false;
    ResetPath();
    return true;
}

void NavMeshAgent::Attach(NavMeshSystem& system) {
    system_ = &system;
    if (crowdIndex_ >= 0) return;
    // A destination kept by Detach is asked for again, because a newly added crowd agent has no
    // target. It is snapped anew, so it may shift slightly on a different mesh. If the agent can't
    // be placed, the destination is dropped and a later attach doesn't resume it.
    const bool resume = hasDestination_;
    const vec3 goal = destination_;
    if (!Place(transform().position())) {
        if (!warnedOffMesh_)
            Log::Warn("{}: NavMeshAgent is not near the navmesh; it stays put until warped", gameObject().Path());
        warnedOffMesh_ = true;
        ClearPath();
        return;
    }
    if (resume && !RequestTarget(goal)) ClearPath();
}

void NavMeshAgent::Detach(bool keepDestination) {
    if (dtCrowd* crowd = system_ ? system_->currentCrowd() : nullptr; crowd && crowdIndex_ >= 0)
        crowd->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    // The crowd no longer drives the agent, so its motion readings go to rest. With
    // keepDestination, hasDestination_, destination_ and the last remainingDistance_ stay.
    velocity_ = desiredVelocity_ = vec3(0);
    pathPending_ = hasPath_ = false;
    if (!keepDestination) ClearPath();
}

void NavMeshAgent::ClearPath() {
    hasDestination_ = arrived_ = pathPending_ = hasPath_ = false;
    remainingDistance_ = std::numeric_limits<float>::infinity();
}

// Puts the agent at the nearest navmesh point by removing it from the crowd and adding it again.
// The new crowd agent has no target, so callers that want to walk on must call RequestTarget
// afterwards.
bool NavMeshAgent::Place(vec3 position) {
    dtCrowd* crowd = system_ ? system_->currentCrowd() : nullptr;
    NavMeshData* nav = system_ ? system_->currentNavMesh() : nullptr;
    if (!crowd || !nav) return false;
    dtPolyRef ref = 0;
    float nearest[3] = {};
    nav->query().findNearestPoly(&position.x, &kSearchExtents.x, crowd->getFilter(0), &ref, nearest);
    // Tested before the old agent is removed, so a failed search changes nothing.
    if (!ref) return false;
    if (crowdIndex_ >= 0) crowd->removeAgent(crowdIndex_);
    const dtCrowdAgentParams params = Parameters();
    crowdIndex_ = crowd->addAgent(nearest, &params);
    if (crowdIndex_ < 0) {
        Log::Warn("{}: the navmesh crowd is full ({} agents)", gameObject().Path(), NavMeshSystem::kMaxAgents);
        return false;
    }
    warnedOffMesh_ = false;
    nextPosition_ = ToVec(nearest);
    if (updatePosition) transform().SetPosition(nextPosition_);
    // Read back from the transform rather than copied from nextPosition_, so that BeforeCrowdStep
    // compares like with like, also when updatePosition is off and the two differ.
    lastWritten_ = transform().position();
    return true;
}

// Needs a crowd, a navmesh and a valid crowdIndex_, which callers make sure of first. On failure
// no field changes, so the earlier destination stands.
bool NavMeshAgent::RequestTarget(vec3 target) {
    dtCrowd* crowd = system_->currentCrowd();
    dtPolyRef ref = 0;
    float nearest[3] = {};
    system_->currentNavMesh()->query().findNearestPoly(&target.x, &kSearchExtents.x, crowd->getFilter(0), &ref,
                                                       nearest);
    if (!ref || !crowd->requestMoveTarget(crowdIndex_, ref, nearest)) return false;
    destination_ = ToVec(nearest);
    hasDestination_ = pathPending_ = true;
    hasPath_ = arrived_ = false;
    remainingDistance_ = glm::distance(nextPosition_, destination_);
    return true;
}

dtCrowdAgentParams NavMeshAgent::Parameters() const {
    const bool holding = isStopped || arrived_;
    dtCrowdAgentParams p{};
    p.radius = std::clamp(radius, 0.05f, NavMeshSystem::kMaxAgentRadius);
    p.height = std::max(height, 0.1f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    // Holding sets the top speed to 0 but leaves the crowd's target alone, so the agent can walk
    // on later. The braking cap below is the square root of 2 * acceleration * distance: at
    // acceleration 8, 1 m before the stopping distance allows 4 m/s, and 0.25 m allows 2 m/s.
    p.maxSpeed = holding ? 0 : std::max(speed, 0.0f);
    // Brakes in time to stand still at the stopping distance.
    if (hasPath_ && std::isfinite(remainingDistance_))
        p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2 * p.maxAcceleration *
                                                    std::max(remainingDistance_ - stoppingDistance, 0.0f)));
    // Others within the query range are avoided and pushed away from; the
    // push is kept gentle, so walking head on at someone standing still (a
    // body, a bystander) slows an agent little while avoidance takes it round.
    p.collisionQueryRange = p.radius * kCollisionQueryRadii;
    // Both ranges grow with the radius: at 0.5 m others are looked for within 6 m and the path is
    // optimised over 15 m.
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = kSeparationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Shortcuts by line of sight ignore area costs and would cut across the
    // dear areas the path went round.
    if (!system_ || system_->UniformAreaCosts()) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // Avoidance samples velocities up to the top speed: nothing to sample while holding still.
    if (!holding) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    // The same filter 0 that Place, RequestTarget and SteerRound search with, so they pick
    // polygons the crowd is willing to cross.
    p.queryFilterType = 0;
    return p;
}

void NavMeshAgent::BeforeCrowdStep(dtCrowd& crowd) {
    if (crowdIndex_ < 0) return;
    // Compares with the position last written, so the crowd's own moves don't count. With
    // updatePosition off the transform may go anywhere without dragging the agent along.
    if (updatePosition && glm::distance(transform().position(), lastWritten_) > kMovedEpsilon) {
        const bool resume = hasDestination_;
        const vec3 goal = destination_;
        if (!Place(transform().position())) {
            Log::Warn("{}: NavMeshAgent was moved off the navmesh", gameObject().Path());
            Detach();
            return;
        }
        if (resume && !RequestTarget(goal)) ClearPath();
    }
    // Sent before each step, so changes to the public fields and the braking for the latest
    // remaining distance take effect at once.
    const dtCrowdAgentParams params = Parameters();
    crowd.updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::AfterCrowdStep(dtCrowd& crowd, float dt, const std::vector<NavObstacleSteering::Circle>& obstacles) {
    if (crowdIndex_ < 0) return;
    const dtCrowdAgent* a = crowd.getAgent(crowdIndex_);
    if (!a || !a->active) return;
    // Runs before nextPosition_ is updated, which therefore still holds the place before this
    // step. SteerRound edits the same crowd agent that `a` points to, so the reads below already
    // see the turned position and velocity.
    if (!obstacles.empty()) SteerRound(crowd, nextPosition_, dt, obstacles);
    nextPosition_ = ToVec(a->npos);
    velocity_ = ToVec(a->vel);
    desiredVelocity_ = ToVec(a->dvel);
    if (hasDestination_) {
        switch (a->targetState) {
            case DT_CROWDAGENT_TARGET_REQUESTING:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
                pathPending_ = true;
                hasPath_ = false;
                remainingDistance_ = glm::distance(nextPosition_, destination_);
                break;
            case DT_CROWDAGENT_TARGET_VALID:
                pathPending_ = false;
                hasPath_ = true;
                remainingDistance_ = PathLeft(crowd);
                break;
            default:
                // Reached when the path request failed or the target is gone. Clearing the path
                // also clears hasDestination_, so the warning isn't repeated every step.
                Log::Warn("{}: NavMeshAgent found no path to its destination", gameObject().Path());
                ClearPath();
                break;
        }
        // Worked out anew after each step: with stoppingDistance 2 and 1.9 m left the agent holds,
        // and if it is pushed out to 2.5 m it sets off again.
        arrived_ = hasPath_ && remainingDistance_ <= std::max(stoppingDistance, kArrivalTolerance);
    }
    if (updatePosition) {
        transform().SetPosition(nextPosition_);
        lastWritten_ = transform().position();
    }
    if (updateRotation) TurnToward(velocity_, dt);
}

void NavMeshAgent::SteerRound(dtCrowd& crowd, vec3 from, float dt,
                              const std::vector<NavObstacleSteering::Circle>& obstacles) {
    dtCrowdAgent* a = crowd.getEditableAgent(crowdIndex_);
    const vec3 to = ToVec(a->npos);
    const float lookAhead = glm::length(ToVec(a->vel)) * NavObstacleSteering::kLookAheadSeconds;
    const vec3 steered = NavObstacleSteering::Step(from, to, radius, height, lookAhead, obstacles);
    // A change under a hundredth of a millimetre means no obstacle turned it, and the crowd's
    // result stands.
    if (glm::distance(steered, to) < 1e-5f) return;
    // Along the navmesh to the turned place, which the crowd then carries on from.
    a->corridor.movePosition(&steered.x, &system_->currentNavMesh()->query(), crowd.getFilter(0));
    // The corridor moves over the surface and halts at navmesh edges, so the place reached can
    // differ from the one asked for. The velocity is taken from the distance really covered: 0.05
    // m in 0.02 s gives 2.5 m/s, with the vertical part set to 0.
    const vec3 at = ToVec(a->corridor.getPos());
    const vec3 travel = dt > 0 ? (at - from) / dt : vec3(0);
    for (int i = 0; i < 3; ++i) {
        a->npos[i] = at[i];
        a->vel[i] = i == 1 ? 0 : travel[i];
    }
}

// Adds up the legs from corner to corner, then a straight line to the target if the end isn't
// among the corners. Legs of 3 m and 4 m with the target 5 m past the last corner give 12 m.
float NavMeshAgent::PathLeft(dtCrowd& crowd) const {
    const dtCrowdAgent* a = crowd.getAgent(crowdIndex_);
    float left = 0;
    vec3 from = ToVec(a->npos);
    for (int i = 0; i < a->ncorners; ++i) {
        const vec3 corner = ToVec(&a->cornerVerts[i * 3]);
        left += glm::distance(from, corner);
        from = corner;
    }
    // The corners reach only a few turns ahead: the rest is at least as far
    // as a straight line.
    if (a->ncorners == 0 || !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END))
        left += glm::distance(from, ToVec(a->targetPos));
    return left;
}

void NavMeshAgent::TurnToward(vec3 travel, float dt) {
    const vec2 flat(travel.x, travel.z);
    if (glm::length(flat) < kTurnMinSpeed) return;
    // With x as the first argument, heading 0 looks along +z and 90 along +x; flat.y holds the z
    // part.
    const float heading = glm::degrees(std::atan2(flat.x, flat.y));
    const float yaw = transform().eulerAngles().y;
    // Takes the short way round: from yaw 170 to heading -170 the difference of -340 becomes +20.
    // At 120 degrees per second and a dt of 0.05 s the step is limited to 6, giving yaw 176.
    const float turn = std::remainder(heading - yaw, 360.0f);
    const float step = std::max(angularSpeed, 0.0f) * dt;
    transform().SetEulerAngles(vec3(0, yaw + std::clamp(turn, -step, step), 0));
}

}  // namespace sr
