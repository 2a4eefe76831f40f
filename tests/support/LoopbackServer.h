#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sr::test {

// An http server on 127.0.0.1 for download tests, on a free port, started
// and stopped by the test that owns it. It serves `body` at /bundle, and a
// fault at each of the other paths:
//   /missing    404
//   /short      announces the whole body, sends half, then closes
//   /stall      sends a few bytes, then nothing for up to stallLimitSeconds
//   /wrong      a different body of the same size
//   /huge       an announced body of hugeBytes
//   /huge-chunked  hugeBytes in chunks, with no length announced
//   /redirect   302 to /bundle;  /redirect-loop  302 to itself
//   /redirect-file  302 to a file:// address
// and at resetUrl() a second listener that resets every connection.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const;
    std::string resetUrl() const;
    // Requests answered so far on the http listener.
    int requestCount() const { return requests_->load(); }

    std::string body = "bundle bytes";
    std::size_t hugeBytes = 4096;
    int stallLimitSeconds = 5;

private:
    void StartResetListener();

    std::unique_ptr<httplib::Server> server_;
    std::shared_ptr<std::atomic<int>> requests_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    int port_ = 0;
    std::thread thread_;
    int resetSocket_ = -1;
    int resetPort_ = 0;
    std::thread resetThread_;
};

}  // namespace sr::test
