/*
 * Follows the route's points in order: each physics step first moves next_ past the points already
 * reached, then drives at the one that remains, at a speed that suits the turn waiting there. Once
 * the points run out arrived_ is set and the vehicle is held on every later step. An empty route
 * arrives at once.
 */
#include "mission/RouteDriver.h"

#include "kits/vehicle/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

// Degrees between two ground directions.
float Turn(vec3 a, vec3 b) {
    a = Flat(a);
    b = Flat(b);
    // Too short a direction cannot be normalized and counts as no turn. The clamp below keeps
    // rounding from pushing the cosine past 1, where acos gives NaN.
    if (glm::dot(a, a) < 1e-6f || glm::dot(b, b) < 1e-6f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

}  // namespace

void RouteDriver::Reflect(TypeBuilder<RouteDriver>& t) {
    t.base<VehicleDriver>()
        .field("route", &RouteDriver::route)
        .field("cruiseSpeed", &RouteDriver::cruiseSpeed)
        .field("cornerSpeed", &RouteDriver::cornerSpeed)
        .field("reachDistance", &RouteDriver::reachDistance)
        .state("next", &RouteDriver::next_)
        .state("arrived", &RouteDriver::arrived_);
}

GameObject* RouteDriver::Point(std::size_t index) const { return index < route.size() ? route[index].get() : nullptr; }

// FixedUpdate calls this after finding the current point, so now is not null.
float RouteDriver::SpeedFor(float distance) const {
    const auto at = static_cast<std::size_t>(next_);
    GameObject* now = Point(at);
    GameObject* after = Point(at + 1);
    // Into the goal: slow enough to stand still a little past reaching it.
    if (!after) return std::min(cruiseSpeed, ApproachSpeed(distance, 0));
    const vec3 here = now->transform().position();
    const float turn = Turn(here - transform().position(), after->transform().position() - here);
    // With a cruise of 20 and a corner speed of 8, a 45 degree bend gives 14; from 90 degrees on
    // it is 8.
    const float corner = glm::mix(cruiseSpeed, std::min(cornerSpeed, cruiseSpeed), std::clamp(turn / 90.0f, 0.0f, 1.0f));
    // The point counts as reached reachDistance early, so the corner speed has to be met there.
    return std::min(cruiseSpeed, ApproachSpeed(distance - reachDistance, corner));
}

void RouteDriver::FixedUpdate() {
    Vehicle* vehicle = TakeTheWheel();
    if (!vehicle) return;
    if (arrived_) {
        Hold(*vehicle);
        return;
    }
    // Loops so that several points within reach are passed in one step.
    while (next_ < static_cast<int>(route.size())) {
        GameObject* point = Point(static_cast<std::size_t>(next_));
        if (!point) {
            Log::Warn("'{}' route: point {} is missing; driving on to the next", gameObject().Path(), next_);
            ++next_;
            continue;
        }
        if (glm::length(Flat(point->transform().position() - transform().position())) >= reachDistance) break;
        ++next_;
    }
    GameObject* point = Point(static_cast<std::size_t>(next_));
    if (!point) {
        arrived_ = true;
        Hold(*vehicle);
        return;
    }
    const vec3 target = point->transform().position();
    DriveTo(*vehicle, target, SpeedFor(glm::length(Flat(target - transform().position()))));
}

}  // namespace sr
