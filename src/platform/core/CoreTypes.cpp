/*
 * Adds the scheduled-call and path-mover components to the registry the caller passes in.
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/PathMover.h"
#include "platform/core/ScheduledCalls.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterCoreTypes(TypeRegistry& types) {
    types.Register<ScheduledCalls>();
    types.Register<PathMover>();
}

}  // namespace sr
