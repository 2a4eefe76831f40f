/*
 * Makes PanelIntro known to the type registry, the only type registered here.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tween/PanelIntro.h"

namespace sr {

void RegisterTweenTypes(TypeRegistry& types) { types.Register<PanelIntro>(); }

}  // namespace sr
