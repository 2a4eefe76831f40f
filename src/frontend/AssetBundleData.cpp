/*
 * Lists the scene-file fields of a bundle entry by name; the assetbundle and www pointers are
 * run-time state and stay unlisted.
 */
#include "frontend/AssetBundleData.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace sr {

void AssetBundleData::Reflect(TypeBuilder<AssetBundleData>& t) {
    t.field("bundleName", &AssetBundleData::bundleName)
        .field("url", &AssetBundleData::url)
        .field("prefabName", &AssetBundleData::prefabName)
        .field("sha256", &AssetBundleData::sha256);
}

}  // namespace sr
