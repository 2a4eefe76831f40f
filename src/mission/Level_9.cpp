/*
 * Registers ShootPosition as a data field, which Spot() then hands to ScriptedStart.
 */
#include "mission/Level_9.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Level_9::Reflect(TypeBuilder<Level_9>& t) { t.field("ShootPosition", &Level_9::ShootPosition); }

}  // namespace sr
