/*
 * Exposes the starting spot to reflection; ScriptedStart runs the sequence that uses it.
 */
#include "mission/level_4.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void level_4::Reflect(TypeBuilder<level_4>& t) { t.field("helicopterPosition", &level_4::helicopterPosition); }

}  // namespace sr
