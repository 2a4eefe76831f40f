/*
 * Fetches bundles through the cache and keeps the loaded ones registered with the world's scene
 * manager. The check given to the cache parses the file into a slot shared with the request, whose
 * first successful assetBundle call passes the bundle to Keep. Unloading a bundle comes back
 * through the callback set there to Forget, which undoes the registration.
 */
#include "platform/content/AssetBundleSystem.h"

#include "platform/content/AssetBundle.h"
#include "platform/content/BundleError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace sr {

AssetBundleSystem::AssetBundleSystem(World& world) : world_(world) {}

AssetBundleSystem::~AssetBundleSystem() {
    // Callers may hold bundles longer than this system lives; without this, a later Unload would
    // call Forget on a destroyed object.
    for (const auto& bundle : loaded_) bundle->SetOnUnload({});
}

void AssetBundleSystem::UseCache(DownloadCache cache) { cache_.emplace(std::move(cache)); }

std::shared_ptr<AssetBundleRequest> AssetBundleSystem::GetAssetBundle(const std::string& address, unsigned version,
                                                                      const std::string& expectedSha256) {
    auto opened = std::make_shared<std::shared_ptr<AssetBundle>>();
    if (!cache_) {
        auto failed = std::make_shared<DownloadRequest>(address, version);
        failed->Fail("download of " + address + " failed: this run keeps no download cache");
        return std::make_shared<AssetBundleRequest>(*this, failed, opened);
    }
    // Gives an empty string on success and the BundleError text otherwise. The slot is captured by
    // value, so it lives as long as the check does.
    auto check = [opened, address](const std::filesystem::path& file) -> std::string {
        try {
            *opened = std::make_shared<AssetBundle>(BundleArchive::ReadFile(file, address), address);
            return {};
        } catch (const BundleError& e) {
            return e.what();
        }
    };
    return std::make_shared<AssetBundleRequest>(*this, cache_->Fetch(address, version, expectedSha256, check), opened);
}

bool AssetBundleSystem::ClearCache() {
    if (!cache_) return true;
    bool cleared = cache_->Clear();
    Log::Info("content bundles: download cache {} {}", cache_->folder().string(), cleared ? "cleared" : "not fully cleared");
    return cleared;
}

std::shared_ptr<AssetBundle> AssetBundleSystem::FindLoaded(std::string_view name) const {
    for (const auto& bundle : loaded_)
        if (bundle->name() == name) return bundle;
    return nullptr;
}

void AssetBundleSystem::Keep(const std::shared_ptr<AssetBundle>& bundle) {
    // Must come before the new bundle is registered: Forget removes bundle files by name, so
    // unloading the earlier one afterwards would withdraw the new one's files too.
    if (auto earlier = FindLoaded(bundle->name())) earlier->Unload();
    loaded_.push_back(bundle);
    bundle->SetOnUnload([this](AssetBundle& b) { Forget(b); });
    for (const TemplateRef& scene : bundle->scenes()) world_.sceneManager().AddScene(scene);
    world_.sceneManager().templates().AddBundleFiles(bundle->name(), bundle->documents());
}

void AssetBundleSystem::Forget(AssetBundle& bundle) {
    for (const TemplateRef& scene : bundle.scenes()) world_.sceneManager().RemoveScene(scene->name());
    world_.sceneManager().templates().RemoveBundleFiles(bundle.name());
    // Goes last because it may release the final hold on the bundle, whose scenes and name are
    // read above. Matching is by address, not by name.
    std::erase_if(loaded_, [&](const std::shared_ptr<AssetBundle>& b) { return b.get() == &bundle; });
}

}  // namespace sr
