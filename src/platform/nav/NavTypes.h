#pragma once

namespace sr {

class TypeRegistry;

// The navigation components: NavMeshAgent, NavigationStatic.
void RegisterNavTypes(TypeRegistry& types);

}  // namespace sr
