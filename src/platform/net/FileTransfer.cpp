/*
 * Copies a regular file in 64 KiB blocks into a FILE the caller opened and still has to close,
 * checking for cancellation before each block.
 */
#include "platform/net/FileTransfer.h"

#include <fstream>
#include <vector>

namespace sr {

namespace fs = std::filesystem;

std::string FileTransfer::Run(const fs::path& source, std::FILE* out, const DownloadSettings& settings,
                              TransferProgress& progress) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return "no file " + source.string();
    auto total = static_cast<std::int64_t>(fs::file_size(source, ec));
    if (ec) return "cannot read " + source.string() + ": " + ec.message();
    if (total > settings.maxBytes)
        return settings.TooLargeMessage();
    std::ifstream in(source, std::ios::binary);
    if (!in) return "cannot open " + source.string();
    std::vector<char> buffer(1 << 16);
    std::int64_t done = 0;
    while (in) {
        if (progress.cancelled.load()) return "the download was cancelled";
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        auto got = static_cast<std::size_t>(in.gcount());
        // A size that is a multiple of the block, such as 131072, ends with an empty read.
        if (got == 0) break;
        // Checked again because the file may have grown since its size was taken.
        if (done + static_cast<std::int64_t>(got) > settings.maxBytes)
            return settings.TooLargeMessage();
        if (std::fwrite(buffer.data(), 1, got, out) != got) return "the downloaded file could not be written";
        done += static_cast<std::int64_t>(got);
        progress.Report(done, total);
    }
    // Reaching the end also sets failbit, so only badbit tells of a read error.
    if (in.bad()) return "cannot read " + source.string();
    if (std::fflush(out) != 0) return "the downloaded file could not be written";
    return {};
}

}  // namespace sr
