#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// One GET request whose response body goes into a file, on a thread of its own (libcurl), so
// that the frame loop only polls it. The body is written to a temporary file beside the target
// and renamed over it once the whole response has come; a request that fails or is aborted
// removes what it wrote and leaves the target as it was.
//
// The response is outside input: HTTPS peers and host names are always verified (nothing turns
// that off), only http and https are spoken (and a request begun over https stays on it),
// redirects are followed a bounded number of times, and a body larger than the cap, announced
// or not, fails the request.
class HttpDownload {
public:
    struct Options {
        uint64_t maxBytes = uint64_t{256} << 20;
        long maxRedirects = 5;
        long connectTimeoutSeconds = 30;
    };

    // Starts the request; the folder of pFile must exist.
    static std::unique_ptr<HttpDownload> Start(const std::string& pUrl, const std::filesystem::path& pFile,
                                               const Options& pOptions);
    static std::unique_ptr<HttpDownload> Start(const std::string& pUrl, const std::filesystem::path& pFile) {
        return Start(pUrl, pFile, Options{});
    }
    // Aborts a request still running.
    ~HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    // The share of the body received, 0 to 1: 0 while the size is not known, 1 once the file
    // is complete and in place.
    float Progress() const;
    bool IsDone() const { return _done.load(); }
    // Set once done: the transfer failed (no connection, reset, timeout, cap, abort).
    bool NetworkError() const { return _networkError.load(); }
    // Set once done: the server answered with a status of 400 or more.
    bool ErrorStatus() const { return _errorStatus.load(); }
    long ResponseCode() const { return _responseCode.load(); }
    uint64_t BytesReceived() const { return _received.load(); }
    // The error's text; empty when there is none.
    std::string Error() const;
    // Stops the transfer and removes the partial file; it then counts as a network error.
    void Abort();

private:
    HttpDownload(std::string pUrl, std::filesystem::path pFile, Options pOptions);
    void Run();
    void Finish(bool pNetworkError, bool pErrorStatus, std::string pError);
    static size_t OnBody(char* pData, size_t pSize, size_t pCount, void* pSelf);
    static int OnProgress(void* pSelf, int64_t pTotal, int64_t pNow, int64_t, int64_t);

    const std::string _url;
    const std::filesystem::path _file;
    const std::filesystem::path _partFile;
    const Options _options;

    std::atomic<bool> _done{false};
    std::atomic<bool> _networkError{false};
    std::atomic<bool> _errorStatus{false};
    std::atomic<bool> _aborted{false};
    std::atomic<bool> _overCap{false};
    std::atomic<long> _responseCode{0};
    std::atomic<uint64_t> _received{0};
    std::atomic<int64_t> _announced{0};
    mutable std::mutex _errorMutex;
    std::string _error;
    void* _multi = nullptr;  // the CURLM of the running request, for waking it on abort
    std::mutex _multiMutex;
    std::FILE* _out = nullptr;
    std::thread _thread;
};

}  // namespace engine
