/*
 * Adds AdsManager, the only type registered here, to the registry.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterAdsTypes(TypeRegistry& types) { types.Register<AdsManager>(); }

}  // namespace sr
