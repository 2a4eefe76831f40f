#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace sr {

class GameObject;

// A point of the road network, on an object with a collider (spawners find
// nodes with sphere queries). Nodes chain through their previous and next
// neighbours; traffic drives along the chain in lanes `laneWidth` apart.
class WayNode : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "WayNode";
    static void Reflect(TypeBuilder<WayNode>& t);

    Ref<GameObject> previous;
    Ref<GameObject> next;
    float laneWidth = 4;           // metres
    std::string mode = "OneWay";   // "TwoWay" for roads with traffic both ways

    bool twoWay() const { return mode == "TwoWay"; }

    void Awake() override;
};

}  // namespace sr
