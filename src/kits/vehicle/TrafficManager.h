#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <vector>

namespace sr {

class GameObject;

// The scene's one traffic manager: the templates a spawner makes traffic
// and pedestrians from, how many of each are alive and how many may be.
// Spawners raise the live counts; DestroyWhenFar lowers them. Reachable
// from anywhere through Instance().
class TrafficManager : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "TrafficManager";
    static void Reflect(TypeBuilder<TrafficManager>& t);

    std::vector<TemplateRef> vehicleTemplates;
    std::vector<TemplateRef> pedestrianTemplates;
    int vehicleCount = 0;     // live traffic vehicles
    int pedestrianCount = 0;  // live pedestrians
    int maxVehicles = 8;
    int maxPedestrians = 8;
    Ref<GameObject> player;   // distances for removal are measured from it

    // The current world's manager, or nullptr when its scene has none.
    static TrafficManager* Instance();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sr
