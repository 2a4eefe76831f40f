#include "kits/vehicle/DestroyWhenFar.h"

#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void DestroyWhenFar::Reflect(TypeBuilder<DestroyWhenFar>& t) {
    t.field("clearDistance", &DestroyWhenFar::clearDistance).state("removed", &DestroyWhenFar::removed_);
}

void DestroyWhenFar::Update() {
    if (removed_) return;
    TrafficManager* manager = TrafficManager::Instance();
    if (!manager || !manager->player) return;
    vec3 offset = transform().position() - manager->player->transform().position();
    if (glm::dot(offset, offset) <= clearDistance * clearDistance) return;
    removed_ = true;
    if (GetComponent<Vehicle>()) --manager->vehicleCount;
    else --manager->pedestrianCount;
    world().Destroy(&gameObject());
}

}  // namespace sr
