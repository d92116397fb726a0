#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::testing {

// A small HTTP/1.1 server on 127.0.0.1 (a port the system picks) for the download tests: one
// thread per connection, each answering one request by the reply set for its path. It serves
// only loopback, closes every connection when it is destroyed, and never runs longer than the
// test that owns it.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // The Content-Length sent; the body's own size when not set.
        std::optional<size_t> announcedLength;
        // Sends no Content-Length: the body ends when the connection closes.
        bool unannounced = false;
        // Sends the body in pieces of this many bytes with a pause between them (0: at once).
        size_t pieceBytes = 0;
        std::chrono::milliseconds pause{0};
        // Resets the connection after this many body bytes.
        std::optional<size_t> resetAfter;
        // Reads the request and then sends nothing until the server stops.
        bool silent = false;
        // For a redirect status: where to.
        std::string location;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& pPath, Reply pReply);
    // "http://127.0.0.1:<port>", without a trailing slash.
    std::string Url() const;
    int Requests(const std::string& pPath) const;
    int TotalRequests() const;

private:
    void AcceptLoop();
    void Serve(int pSocket);
    bool Stopping() const { return _stopping.load(); }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _routes;
    std::map<std::string, int> _requests;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

}  // namespace engine::testing
