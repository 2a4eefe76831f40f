#include "platform/nav/NavigationStatic.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

void NavigationStatic::Reflect(TypeBuilder<NavigationStatic>& t) { t.field("walkable", &NavigationStatic::walkable); }

}  // namespace sr
