/*
 * Adds the population component types, CreateAI and AICharacterControl, to the registry the caller
 * passes in.
 */
#include "population/PopulationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "population/AICharacterControl.h"
#include "population/CreateAI.h"

namespace sr {

void RegisterPopulationTypes(TypeRegistry& types) {
    types.Register<CreateAI>();
    types.Register<AICharacterControl>();
}

}  // namespace sr
