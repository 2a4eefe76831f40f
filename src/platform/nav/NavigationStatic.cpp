#include "platform/nav/NavigationStatic.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

void NavigationStatic::Reflect(TypeBuilder<NavigationStatic>&) {}

}  // namespace sr
