/*
 * Declares the call through which RegisterAllTypes adds the advert types.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterAdsTypes(TypeRegistry& types);

}  // namespace sr
