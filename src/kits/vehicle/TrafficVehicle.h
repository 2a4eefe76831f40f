#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <utility>

namespace sr {

class GameObject;
class Vehicle;

// Which lane of a road a traffic vehicle keeps to, seen along the road's own
// direction (from each node toward its next neighbour).
enum class LaneSide {
    Center = 1,
    Right = 2,
    Left = 3,
};

template <>
struct EnumNames<LaneSide> {
    static constexpr std::pair<std::string_view, LaneSide> values[] = {
        {"Center", LaneSide::Center}, {"Right", LaneSide::Right}, {"Left", LaneSide::Left}};
};

// Drives its Vehicle along the way-node graph while the vehicle's status is
// Traffic: toward `nextNode`, shifted half a lane width to its lane side;
// on reaching it, on along the chain in the direction it came, and back the
// other way where the chain ends. It slows behind anything that moves (a
// car, a body, a character) in front of it and stops `stopDistance` short.
class TrafficVehicle : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "TrafficVehicle";
    static void Reflect(TypeBuilder<TrafficVehicle>& t);

    LaneSide laneSide = LaneSide::Right;
    std::string status = "NextPoint";  // "NextPoint": along next links, "PreviousPoint": along previous links
    Ref<GameObject> currentNode;
    Ref<GameObject> nextNode;

    float cruiseSpeed = 9;      // m/s
    float reachDistance = 4;    // metres from a lane point that count as there
    float lookAhead = 14;       // metres sensed in front
    float stopDistance = 5;     // metres kept to what stands in front
    float sensorHeight = 0.7f;  // over the origin

    // Metres to the nearest thing in front that it waits for; lookAhead when clear.
    float gapAhead() const { return gap_; }
    // The point it is driving to, world space.
    vec3 LanePoint() const;

    void FixedUpdate() override;

private:
    void Advance();
    float SenseAhead(const Vehicle& self) const;

    float gap_ = 0;
};

}  // namespace sr
