#pragma once

#include "platform/content/AssetBundleRequest.h"
#include "platform/core/System.h"
#include "platform/net/DownloadCache.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sr {

class AssetBundle;
class World;

// The world's content bundles: fetching them through the download cache by
// address and version, and the ones loaded now, whose scenes the scene
// manager opens by name. A bundle loaded under a name already loaded
// replaces the earlier one.
class AssetBundleSystem : public System {
public:
    explicit AssetBundleSystem(World& world);
    ~AssetBundleSystem() override;

    // Where downloads are kept and what may be fetched. Until it is set
    // every request fails, saying so.
    void UseCache(DownloadCache cache);
    const DownloadCache* cache() const { return cache_ ? &*cache_ : nullptr; }

    // `expectedSha256`, when given, is the archive's own hash: a download
    // that does not match it is an error and is not kept.
    std::shared_ptr<AssetBundleRequest> GetAssetBundle(const std::string& address, unsigned version,
                                                       const std::string& expectedSha256 = {});
    // Removes every kept download; false when something could not be removed.
    bool ClearCache();

    const std::vector<std::shared_ptr<AssetBundle>>& loadedBundles() const { return loaded_; }
    std::shared_ptr<AssetBundle> FindLoaded(std::string_view name) const;

    // --- for the requests ---
    void Keep(const std::shared_ptr<AssetBundle>& bundle);

private:
    void Forget(AssetBundle& bundle);

    World& world_;
    std::optional<DownloadCache> cache_;
    std::vector<std::shared_ptr<AssetBundle>> loaded_;
};

}  // namespace sr
