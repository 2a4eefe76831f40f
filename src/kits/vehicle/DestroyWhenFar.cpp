/*
 * Compares the distance to the traffic manager's player with the limit on each update; past it,
 * the object is marked removed, uncounted and destroyed. OnDestroy takes the same uncount path for
 * other endings, and uncounted_ lets just the first of the two lower the count.
 */
#include "kits/vehicle/DestroyWhenFar.h"

#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void DestroyWhenFar::Reflect(TypeBuilder<DestroyWhenFar>& t) {
    t.field("clearDistance", &DestroyWhenFar::clearDistance)
        .field("counted", &DestroyWhenFar::counted)
        .state("removed", &DestroyWhenFar::removed_);
}

void DestroyWhenFar::Start() { vehicle_ = GetComponent<Vehicle>() != nullptr; }

void DestroyWhenFar::Update() {
    if (removed_) return;
    TrafficManager* manager = TrafficManager::Instance();
    if (!manager || !manager->player) return;
    vec3 offset = transform().position() - manager->player->transform().position();
    // Both sides are squared to spare a root: a limit of 150 compares against 22500, and exactly
    // 150 away still stays.
    if (glm::dot(offset, offset) <= clearDistance * clearDistance) return;
    removed_ = true;
    Uncount();
    world().Destroy(&gameObject());
}

void DestroyWhenFar::OnDestroy() { Uncount(); }

void DestroyWhenFar::Uncount() {
    if (!counted || uncounted_) return;
    uncounted_ = true;
    TrafficManager* manager = TrafficManager::Instance();
    if (!manager) return;
    if (vehicle_) --manager->vehicleCount;
    else --manager->pedestrianCount;
}

}  // namespace sr
