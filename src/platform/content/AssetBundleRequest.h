#pragma once

#include "platform/net/DownloadRequest.h"

#include <memory>
#include <string>

namespace sr {

class AssetBundle;
class AssetBundleSystem;

// The download of one bundle through the cache: its progress (0 to 1),
// then either an error text or the bundle, checked and parsed on the
// download's own thread so that the main thread only has to take it.
class AssetBundleRequest {
public:
    // The bundle that a finished download's check opened, handed from the
    // download's thread to the main thread.
    using Slot = std::shared_ptr<std::shared_ptr<AssetBundle>>;

    AssetBundleRequest(AssetBundleSystem& system, std::shared_ptr<DownloadRequest> download, Slot opened);

    float progress() const { return download_->progress(); }
    bool isDone() const { return download_->isDone(); }
    // Once done: empty on success.
    const std::string& error() const { return download_->error(); }
    const DownloadRequest& download() const { return *download_; }
    // Once done without an error: the bundle, loaded on the first ask (its
    // scenes then open by name); nullptr before that or after an error.
    std::shared_ptr<AssetBundle> assetBundle();

private:
    AssetBundleSystem& system_;
    std::shared_ptr<DownloadRequest> download_;
    Slot opened_;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace sr
