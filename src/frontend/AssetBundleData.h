#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class AssetBundle;
class AssetBundleRequest;
template <class T>
class TypeBuilder;

// One downloadable content bundle on a bundle screen: where it comes from
// and which object templates to make from it.
struct AssetBundleData {
    static constexpr std::string_view kTypeName = "AssetBundleData";
    static void Reflect(TypeBuilder<AssetBundleData>& t);

    std::string bundleName;               // a label for people; nothing reads it
    std::string url;                      // http://, https:// or a file address beside the game
    std::vector<std::string> prefabName;  // templates to make when the bundles hold templates
    // The archive's expected SHA-256 (64 hex digits); when set, a download
    // that does not match is an error and is not kept. Empty: unchecked.
    std::string sha256;

    // Run-time.
    std::shared_ptr<AssetBundle> assetbundle;  // the bundle once downloaded
    std::shared_ptr<AssetBundleRequest> www;   // its download request
};

}  // namespace sr
