#pragma once

#include "mission/VehicleDriver.h"
#include "platform/core/Ref.h"

#include <vector>

namespace sr {

class GameObject;

// Drives its vehicle through a mission's own points, in order, to the last
// one, and stops there (a getaway van making for the harbour gate). It
// slows for the turn at each point and brakes to stand at the goal; a fail
// volume at the goal ends the mission if the vehicle gets there. It starts
// when its object comes on, so a vehicle inside a wave sets off with it.
class RouteDriver : public VehicleDriver {
public:
    static constexpr std::string_view kTypeName = "RouteDriver";
    static void Reflect(TypeBuilder<RouteDriver>& t);

    std::vector<Ref<GameObject>> route;  // the points, in driving order; the last is the goal
    float cruiseSpeed = 16;              // m/s on the straight
    float cornerSpeed = 7;               // m/s through a right-angle turn
    float reachDistance = 5;             // metres from a point that count as there

    bool arrived() const { return arrived_; }
    // The route point driven to now (its place in `route`).
    int next() const { return next_; }

    void FixedUpdate() override;

private:
    // The point of `route` at `index`, skipping none; nullptr past the end or for an empty entry.
    GameObject* Point(std::size_t index) const;
    float SpeedFor(float distance) const;

    int next_ = 0;
    bool arrived_ = false;
};

}  // namespace sr
