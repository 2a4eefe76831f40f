/*
 * Adds Animator to the type registry, so it can be handled by type.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterAnimationTypes(TypeRegistry& types) { types.Register<Animator>(); }

}  // namespace sr
