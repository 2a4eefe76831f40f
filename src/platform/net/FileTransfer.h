#pragma once

#include "platform/net/DownloadSettings.h"
#include "platform/net/TransferProgress.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace sr {

// Copies a file shipped beside the game into an open file, on the calling
// thread, with the same size limit and progress as a download.
class FileTransfer {
public:
    // Empty on success, else what went wrong.
    static std::string Run(const std::filesystem::path& source, std::FILE* out, const DownloadSettings& settings,
                           TransferProgress& progress);
};

}  // namespace sr
