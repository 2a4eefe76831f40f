/*
 * Gives one area its walking cost in the world's navmesh system on enable and sets it back to 1 on
 * disable, if a system is found.
 */
#include "platform/nav/NavAreaCost.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSystem.h"

namespace sr {

void NavAreaCost::Reflect(TypeBuilder<NavAreaCost>& t) {
    t.field("area", &NavAreaCost::area).field("cost", &NavAreaCost::cost);
}

void NavAreaCost::OnEnable() { world().GetSystem<NavMeshSystem>().SetAreaCost(area, cost); }

void NavAreaCost::OnDisable() {
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->SetAreaCost(area, 1);
}

}  // namespace sr
