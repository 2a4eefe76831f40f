#pragma once

#include <atomic>
#include <cstdint>

namespace sr {

// What a transfer on a worker thread shares with the thread that waits for
// it: how far it has come, and whether it should give up.
struct TransferProgress {
    std::atomic<float> fraction{0};
    std::atomic<bool> cancelled{false};

    // Known total size in bytes, or 0 when the source does not tell.
    void Report(std::int64_t done, std::int64_t total) {
        if (total > 0) fraction.store(static_cast<float>(static_cast<double>(done) / static_cast<double>(total)));
    }
};

}  // namespace sr
