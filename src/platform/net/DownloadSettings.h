#pragma once

#include <cstdint>
#include <string>

namespace sr {

// Limits on every download. A body larger than maxBytes is refused (at once
// when the server announces its length, else as soon as it passes it);
// a transfer that moves no byte for stallSeconds is given up.
struct DownloadSettings {
    std::int64_t maxBytes = 64 * 1024 * 1024;
    long connectTimeoutSeconds = 10;
    long stallSeconds = 15;
    long maxRedirects = 5;

    std::string TooLargeMessage() const {
        std::string text("the download is larger than the limit of ");
        text.append(std::to_string(maxBytes)).append(" bytes");
        return text;
    }
};

}  // namespace sr
