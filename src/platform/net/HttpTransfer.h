#pragma once

#include "platform/net/DownloadSettings.h"
#include "platform/net/TransferProgress.h"

#include <cstdio>
#include <string>

namespace sr {

// One http or https GET on libcurl into an open file, run on the calling
// thread. Redirects are followed to http and https addresses only.
class HttpTransfer {
public:
    // Empty on success, else what went wrong, for the player's error panel
    // and the log.
    static std::string Run(const std::string& url, std::FILE* out, const DownloadSettings& settings,
                           TransferProgress& progress);
};

}  // namespace sr
