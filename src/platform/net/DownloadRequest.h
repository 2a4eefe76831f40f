#pragma once

#include "platform/net/TransferProgress.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace sr {

// One fetch through the download cache, worked on a thread of its own and
// polled from the main thread: progress 0 to 1, then done with either an
// error text or the cached file. Destroying it gives the transfer up and
// waits for its thread.
class DownloadRequest {
public:
    using Work = std::function<void(DownloadRequest&)>;

    DownloadRequest(std::string address, unsigned version);
    ~DownloadRequest();
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    const std::string& address() const { return address_; }
    unsigned version() const { return version_; }
    float progress() const { return transfer_.fraction.load(); }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Read once done: empty on success.
    const std::string& error() const { return error_; }
    // Read once done without an error: the file in the cache.
    const std::filesystem::path& file() const { return file_; }
    // Read once done: whether the file was already in the cache.
    bool fromCache() const { return fromCache_; }

    // --- for the cache that runs it ---
    void Start(Work work);
    TransferProgress& transfer() { return transfer_; }
    void Succeed(std::filesystem::path file, bool fromCache);
    void Fail(std::string error);

private:
    std::string address_;
    unsigned version_;
    TransferProgress transfer_;
    std::atomic<bool> done_{false};
    std::string error_;
    std::filesystem::path file_;
    bool fromCache_ = false;
    std::thread thread_;
};

}  // namespace sr
