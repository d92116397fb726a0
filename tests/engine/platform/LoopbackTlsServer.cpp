/*
 * Serves TLS on loopback with a certificate that it signs itself, so that tests can watch a client
 * refuse it. One thread accepts connections and handles them in turn, counting the handshakes
 * begun and the connections answered. The constructor makes the context and listener before it
 * starts that thread, and the destructor joins it before releasing them.
 */
#include "engine/platform/LoopbackTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::testing {
namespace {

SSL_CTX* MakeContext() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from a minute ago until an hour ahead, so a certificate made just now is not rejected
    // as not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name and the key signs itself, which makes the certificate
    // self-signed.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    // The context holds its own references to both, so releasing them here leaves it usable.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer() : _context(MakeContext()) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed structure leaves the port at 0, so the system picks one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(_listener, 4) != 0) {
        throw std::runtime_error("loopback TLS server cannot listen");
    }
    socklen_t length = sizeof(address);
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    _stopping.store(true);
    // The thread uses the listener and the context, so it has to end before either is released.
    _acceptor.join();
    ::close(_listener);
    SSL_CTX_free(static_cast<SSL_CTX*>(_context));
}

std::string LoopbackTlsServer::Url() const { return "https://127.0.0.1:" + std::to_string(_port); }

void LoopbackTlsServer::AcceptLoop() {
    while (!_stopping.load()) {
        pollfd waiting{_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int socket = ::accept(_listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        // One connection at a time, with a receive timeout so that a silent client cannot hold
        // the server past its test.
        timeval timeout{2, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        SSL* tls = SSL_new(static_cast<SSL_CTX*>(_context));
        SSL_set_fd(tls, socket);
        // Counted before the outcome is known, so refused handshakes are included.
        ++_handshakes;
        // A client that rejects the certificate breaks off here, and neither the reply nor the
        // second count is reached.
        if (SSL_accept(tls) == 1) {
            char request[4096];
            SSL_read(tls, request, sizeof(request));
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecret";
            // One less than the array size, to leave out the terminating null. The six bytes
            // announced are the word "secret".
            SSL_write(tls, reply, sizeof(reply) - 1);
            ++_completed;
            SSL_shutdown(tls);
        }
        SSL_free(tls);
        ::close(socket);
    }
}

}  // namespace engine::testing
