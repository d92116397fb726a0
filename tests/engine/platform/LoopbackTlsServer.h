#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace engine::testing {

// A TLS server on 127.0.0.1 with a freshly made self-signed certificate for "127.0.0.1", which
// answers any request that gets through the handshake with a small HTTP reply. No client that
// verifies certificates gets through: that is what it is for.
class LoopbackTlsServer {
public:
    LoopbackTlsServer();
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    // "https://127.0.0.1:<port>".
    std::string Url() const;
    int Handshakes() const { return _handshakes.load(); }
    int Completed() const { return _completed.load(); }

private:
    void AcceptLoop();

    void* _context = nullptr;  // SSL_CTX
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _handshakes{0};
    std::atomic<int> _completed{0};
    std::thread _acceptor;
};

}  // namespace engine::testing
