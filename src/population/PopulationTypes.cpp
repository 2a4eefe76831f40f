#include "population/PopulationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "population/CreateAI.h"

namespace sr {

void RegisterPopulationTypes(TypeRegistry& types) { types.Register<CreateAI>(); }

}  // namespace sr
