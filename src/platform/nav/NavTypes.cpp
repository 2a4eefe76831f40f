/*
 * Adds the four navigation components to the given registry; a new component type needs its own
 * line here or registration elsewhere.
 */
#include "platform/nav/NavTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavAreaCost.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationStatic.h"

namespace sr {

void RegisterNavTypes(TypeRegistry& types) {
    types.Register<NavMeshAgent>();
    types.Register<NavMeshObstacle>();
    types.Register<NavigationStatic>();
    types.Register<NavAreaCost>();
}

}  // namespace sr
