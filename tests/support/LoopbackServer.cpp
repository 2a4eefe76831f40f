#include "support/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace sr::test {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *server_;
    // Wraps a route so that it adds to the request count before its handler runs. Each hop counts:
    // a client that follows /redirect to /bundle adds 2.
    auto counted = [this](httplib::Server::Handler handler) {
        return [requests = requests_, handler](const httplib::Request& rq, httplib::Response& rs) {
            requests->fetch_add(1);
            handler(rq, rs);
        };
    };
    s.Get("/bundle", counted([this](const httplib::Request&, httplib::Response& rs) {
              rs.set_content(body, "application/zip");
          }));
    s.Get("/missing", counted([](const httplib::Request&, httplib::Response& rs) { rs.status = 404; }));
    s.Get("/short", counted([this](const httplib::Request&, httplib::Response& rs) {
              // The provider runs after this handler has returned, so it keeps its own copy of the
              // body. With the default 12 bytes it announces 12 and sends 6.
              std::string whole = body;
              rs.set_content_provider(whole.size(), "application/zip",
                                      [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write(whole.data(), whole.size() / 2);
                                          return false;  // close the connection mid-body
                                      });
          }));
    s.Get("/stall", counted([this](const httplib::Request&, httplib::Response& rs) {
              auto stopping = stopping_;
              int limit = stallLimitSeconds;
              // Announces 16 bytes more than the body but sends only 2, so the client is left
              // waiting for the rest. The wait wakes every 20 ms and ends at shutdown, at the time
              // limit or when the client has gone.
              rs.set_content_provider(body.size() + 16, "application/zip",
                                      [stopping, limit](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write("PK", 2);
                                          auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
                                          while (!stopping->load() && std::chrono::steady_clock::now() < until &&
                                                 sink.is_writable())
                                              std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                          return false;
                                      });
          }));
    s.Get("/wrong", counted([this](const httplib::Request&, httplib::Response& rs) {
              std::string other = body;
              // XOR with a nonzero value changes every byte and keeps the length, so a size check
              // passes and only the content differs: 'b' (0x62) becomes '8' (0x38).
              for (char& c : other) c = static_cast<char>(c ^ 0x5a);
              rs.set_content(other, "application/zip");
          }));
    s.Get("/huge", counted([this](const httplib::Request&, httplib::Response& rs) {
              rs.set_content(std::string(hugeBytes, 'x'), "application/zip");
          }));
    s.Get("/huge-chunked", counted([this](const httplib::Request&, httplib::Response& rs) {
              std::size_t total = hugeBytes;
              rs.set_chunked_content_provider("application/zip",
                                              [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                                                  // Called again until done. The default 4096 bytes go
                                                  // out as four chunks of 1024 and the fifth call ends
                                                  // the body; a total that is not a multiple rounds
                                                  // up, so 5000 sends 5120.
                                                  if (sent >= total) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  std::string chunk(1024, 'y');
                                                  sent += chunk.size();
                                                  return sink.write(chunk.data(), chunk.size());
                                              });
          }));
    s.Get("/redirect", counted([](const httplib::Request&, httplib::Response& rs) { rs.set_redirect("/bundle"); }));
    s.Get("/redirect-loop",
          counted([](const httplib::Request&, httplib::Response& rs) { rs.set_redirect("/redirect-loop"); }));
    s.Get("/redirect-file",
          counted([](const httplib::Request&, httplib::Response& rs) { rs.set_redirect("file:///etc/hostname"); }));

    // Binding here, before the thread starts, makes the port known to Url and lets a failure throw
    // from the constructor.
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server cannot bind 127.0.0.1");
    // The constructor then waits for the loop to be running, so that requests are answered and the
    // destructor's stop() has a loop to end.
    thread_ = std::thread([&s] { s.listen_after_bind(); });
    while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    StartResetListener();
}

void LoopbackServer::StartResetListener() {
    resetSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (resetSocket_ < 0 || ::bind(resetSocket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(resetSocket_, 4) != 0 || ::getsockname(resetSocket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("the loopback reset listener cannot bind 127.0.0.1");
    resetPort_ = ntohs(address.sin_port);
    resetThread_ = std::thread([socket = resetSocket_, stopping = stopping_] {
        while (!stopping->load()) {
            int client = ::accept(socket, nullptr, nullptr);
            // accept fails once the destructor shuts the socket down, which is how a thread
            // blocked here gets to leave.
            if (client < 0) return;
            char buffer[512];
            // Waits for the client to send something first, so the reset strikes after the request
            // has begun. What was read does not matter.
            [[maybe_unused]] auto got = ::recv(client, buffer, sizeof buffer, 0);
            linger abrupt{1, 0};  // closing now sends a reset, not a clean end
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
            ::close(client);
        }
    });
}

LoopbackServer::~LoopbackServer() {
    // Set before the joins: a stalled handler would otherwise hold up the server's thread until
    // its time limit.
    stopping_->store(true);
    server_->stop();
    if (thread_.joinable()) thread_.join();
    ::shutdown(resetSocket_, SHUT_RDWR);
    ::close(resetSocket_);
    if (resetThread_.joinable()) resetThread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackServer::resetUrl() const { return "http://127.0.0.1:" + std::to_string(resetPort_) + "/bundle"; }

}  // namespace sr::test
