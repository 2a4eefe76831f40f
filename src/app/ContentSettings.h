#pragma once

#include "platform/net/DownloadSettings.h"

#include <filesystem>

namespace sr {

// The download side of assets/config/settings.json, all optional:
//   "bundleSizeLimitBytes" (64 MiB), "downloadConnectTimeoutSeconds" (10),
//   "downloadStallSeconds" (15)
// Each must be a whole number of at least 1; anything else is a DataError
// naming the file and the key. A missing file gives the defaults.
struct ContentSettings {
    static constexpr const char* kFile = "config/settings.json";

    static DownloadSettings Load(const std::filesystem::path& assetsRoot);
};

}  // namespace sr
