/*
 * Binds the names of a gun's three stats to the members that hold them.
 */
#include "shop/GunsSpecs.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

void GunsSpecs::Reflect(TypeBuilder<GunsSpecs>& t) {
    t.field("demage", &GunsSpecs::demage).field("stability", &GunsSpecs::stability).field("scope", &GunsSpecs::scope);
}

}  // namespace sr
