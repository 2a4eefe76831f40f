/*
 * Registers a cylinder with the world's navmesh system while enabled and computes its place from
 * the transform on each call, so moving needs no new registration.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSystem.h"

namespace sr {

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
    t.field("radius", &NavMeshObstacle::radius)
        .field("height", &NavMeshObstacle::height)
        .field("center", &NavMeshObstacle::center);
}

vec3 NavMeshObstacle::place() const { return transform().TransformPoint(center); }

float NavMeshObstacle::bottom() const { return transform().position().y; }

void NavMeshObstacle::OnEnable() { world().GetSystem<NavMeshSystem>().Register(*this); }

void NavMeshObstacle::OnDisable() {
    // Looks the system up without requiring it: if there is none, there is nothing to unregister
    // from.
    if (auto* system = world().FindSystem<NavMeshSystem>()) system->Unregister(*this);
}

}  // namespace sr
