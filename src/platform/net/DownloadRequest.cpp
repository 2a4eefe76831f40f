/*
 * Runs the work on a thread and publishes its outcome: the results are written first and done_
 * last, so a poller that sees isDone can read them.
 */
#include "platform/net/DownloadRequest.h"

namespace sr {

DownloadRequest::DownloadRequest(std::string address, unsigned version)
    : address_(std::move(address)), version_(version) {}

DownloadRequest::~DownloadRequest() {
    // Set before the join, which would otherwise wait for the whole transfer.
    transfer_.cancelled.store(true);
    if (thread_.joinable()) thread_.join();
}

void DownloadRequest::Start(Work work) {
    thread_ = std::thread([this, work = std::move(work)] { work(*this); });
}

void DownloadRequest::Succeed(std::filesystem::path file, bool fromCache) {
    file_ = std::move(file);
    fromCache_ = fromCache;
    transfer_.fraction.store(1);
    done_.store(true, std::memory_order_release);
}

void DownloadRequest::Fail(std::string error) {
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

}  // namespace sr
