/*
 * Makes the lock flag and its setter reachable through type reflection.
 */
#include "kits/shooter/LookLock.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

void LookLock::Reflect(TypeBuilder<LookLock>& t) {
    t.field("locked", &LookLock::locked).method("SetLocked", &LookLock::SetLocked);
}

}  // namespace sr
