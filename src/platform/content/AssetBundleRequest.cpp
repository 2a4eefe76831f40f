/*
 * The first successful ask moves the bundle out of the shared slot and registers it; later asks
 * return the same one.
 */
#include "platform/content/AssetBundleRequest.h"

#include "platform/content/AssetBundleSystem.h"

namespace sr {

AssetBundleRequest::AssetBundleRequest(AssetBundleSystem& system, std::shared_ptr<DownloadRequest> download,
                                       Slot opened)
    : system_(system), download_(std::move(download)), opened_(std::move(opened)) {}

std::shared_ptr<AssetBundle> AssetBundleRequest::assetBundle() {
    // Tests isDone before the slot, which the download's thread fills.
    if (bundle_ || !isDone() || !error().empty() || !*opened_) return bundle_;
    bundle_ = std::move(*opened_);
    system_.Keep(bundle_);
    return bundle_;
}

}  // namespace sr
