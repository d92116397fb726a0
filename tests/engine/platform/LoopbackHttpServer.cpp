/*
 * Answers HTTP requests with prepared replies, including deliberately broken ones. Route stores a
 * reply by path, the accept thread starts a thread for each connection, and Serve reads the
 * request, counts it and sends the reply. The routes and counts are shared between the test and
 * the connection threads under one mutex. Every wait for a socket is short, so that the threads
 * notice the stop flag and the destructor can join them.
 */
#include "engine/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace engine::testing {
namespace {

// The longest a poll waits before its loop looks at the stop flag again, so it also sets how
// quickly the destructor can finish.
constexpr int POLL_MILLISECONDS = 20;

const char* Reason(int pStatus) {
    switch (pStatus) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// One send may take only part of the bytes, so the rest is sent again until nothing is left.
// MSG_NOSIGNAL turns a closed peer into a false result, where a SIGPIPE would end the whole test
// process.
bool SendAll(int pSocket, std::string_view pBytes) {
    while (!pBytes.empty()) {
        const ssize_t sent = ::send(pSocket, pBytes.data(), pBytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        pBytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listener, 16) != 0) {
        throw std::runtime_error("loopback server cannot listen");
    }
    // Binding to port 0 lets the system choose, so the real port has to be read back for Url.
    socklen_t length = sizeof(address);
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, because the loop uses the listener at once.
    _acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stopping.store(true);
    // The accept thread is joined first, since it adds to _connections and must not do so while
    // the loop below walks them.
    _acceptor.join();
    for (std::thread& connection : _connections) {
        connection.join();
    }
    ::close(_listener);
}

void LoopbackHttpServer::Route(const std::string& pPath, Reply pReply) {
    std::lock_guard lock(_mutex);
    _routes[pPath] = std::move(pReply);
}

std::string LoopbackHttpServer::Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

int LoopbackHttpServer::Requests(const std::string& pPath) const {
    std::lock_guard lock(_mutex);
    const auto found = _requests.find(pPath);
    return found == _requests.end() ? 0 : found->second;
}

int LoopbackHttpServer::TotalRequests() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [path, count] : _requests) {
        total += count;
    }
    return total;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!Stopping()) {
        pollfd waiting{_listener, POLLIN, 0};
        // A timeout and an error both go back to the stop check.
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) {
            continue;
        }
        const int socket = ::accept(_listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        // Finished threads stay in the list until the destructor joins them.
        _connections.emplace_back([this, socket] { Serve(socket); });
    }
}

void LoopbackHttpServer::Serve(int pSocket) {
    std::string request;
    char buffer[4096];
    // The header may arrive in several pieces, so reading goes on until the blank line that ends
    // it, up to a size limit.
    while (!Stopping() && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd waiting{pSocket, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) {
            continue;
        }
        const ssize_t read = ::recv(pSocket, buffer, sizeof(buffer), 0);
        if (read <= 0) {
            break;
        }
        request.append(buffer, static_cast<size_t>(read));
    }
    // In "GET /file HTTP/1.1" the spaces are at 3 and 9, so the path is the 9 - 3 - 1 = 5
    // characters from index 4.
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = pathStart == std::string::npos ? std::string::npos : request.find(' ', pathStart + 1);
    if (pathEnd == std::string::npos) {
        ::close(pSocket);
        return;
    }
    const std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);
    Reply reply;
    {
        std::lock_guard lock(_mutex);
        // Counted before anything is sent, so a test can see that a silent request has arrived.
        // The reply is copied under the lock, which is then free during slow sends.
        ++_requests[path];
        const auto found = _routes.find(path);
        if (found != _routes.end()) {
            reply = found->second;
        } else {
            reply.status = 404;
            reply.body = "no such path";
        }
    }
    if (reply.silent) {
        while (!Stopping()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
        }
        ::close(pSocket);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    if (!reply.unannounced) {
        head += "Content-Length: " + std::to_string(reply.announcedLength.value_or(reply.body.size())) + "\r\n";
    }
    if (!reply.location.empty()) {
        head += "Location: " + reply.location + "\r\n";
    }
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    bool open = SendAll(pSocket, head);
    const size_t limit = std::min(reply.body.size(), reply.resetAfter.value_or(reply.body.size()));
    // With no piece size the whole body is one step. The minimum of 1 keeps the step above zero
    // for an empty body.
    const size_t piece = reply.pieceBytes == 0 ? std::max<size_t>(limit, 1) : reply.pieceBytes;
    for (size_t sent = 0; open && sent < limit && !Stopping(); sent += piece) {
        open = SendAll(pSocket, std::string_view(reply.body).substr(sent, std::min(piece, limit - sent)));
        // No pause follows the last piece.
        if (reply.pause.count() > 0 && sent + piece < limit) {
            std::this_thread::sleep_for(reply.pause);
        }
    }
    if (reply.resetAfter) {
        // A zero linger time makes close send a reset instead of an orderly end.
        linger abort{1, 0};
        ::setsockopt(pSocket, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    } else {
        ::shutdown(pSocket, SHUT_WR);
    }
    ::close(pSocket);
}

}  // namespace engine::testing
