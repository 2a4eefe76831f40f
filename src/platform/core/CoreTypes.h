#pragma once

namespace sr {

class TypeRegistry;

// The components platform/core offers to scene data: ScheduledCalls,
// PathMover, and GameObject's own operations.
void RegisterCoreTypes(TypeRegistry& types);

}  // namespace sr
