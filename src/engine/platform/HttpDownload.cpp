/*
 * Runs one libcurl transfer on a worker thread, writes the body to a part file and renames that
 * file over the target at the end. The owner's thread and the worker share state through atomics,
 * plus one mutex for the error text and one for the multi handle. Start launches Run, libcurl
 * calls OnBody and OnProgress from inside it, and its return paths go through Finish, which
 * publishes the outcome.
 */
#include "engine/platform/HttpDownload.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void InitialiseCurl() {
    // Downloads may be started from several threads; call_once makes the later ones wait until
    // libcurl's global setup has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// How long a thread waits on the sockets before it looks at the abort flag again.
constexpr int POLL_MILLISECONDS = 100;

}  // namespace

HttpDownload::HttpDownload(std::string pUrl, std::filesystem::path pFile, Options pOptions)
    : _url(std::move(pUrl)),
      _file(std::move(pFile)),
      _partFile(_file.string() + ".download"),
      _options(pOptions) {}

std::unique_ptr<HttpDownload> HttpDownload::Start(const std::string& pUrl, const std::filesystem::path& pFile,
                                                  const Options& pOptions) {
    InitialiseCurl();
    std::unique_ptr<HttpDownload> download(new HttpDownload(pUrl, pFile, pOptions));
    // The thread starts only after the constructor has returned, so Run sees every member
    // initialised. The raw pointer stays valid because the destructor joins the thread.
    download->_thread = std::thread([raw = download.get()] { raw->Run(); });
    return download;
}

HttpDownload::~HttpDownload() {
    Abort();
    if (_thread.joinable()) {
        _thread.join();
    }
}

float HttpDownload::Progress() const {
    if (_done.load()) {
        return _networkError.load() || _errorStatus.load() ? 0.0f : 1.0f;
    }
    const int64_t total = _announced.load();
    if (total <= 0) {
        return 0.0f;
    }
    // The last bit is kept back until the file is in place, so the caller never reads a file
    // that is still being written.
    const double share = static_cast<double>(_received.load()) / static_cast<double>(total);
    // With 990 of 1000 bytes received the share is 0.99 and 0.98 is returned; 1 is returned only
    // after Finish has set _done without an error.
    return static_cast<float>(share < 0.98 ? share : 0.98);
}

std::string HttpDownload::Error() const {
    std::lock_guard lock(_errorMutex);
    return _error;
}

void HttpDownload::Abort() {
    if (_done.load()) {
        return;
    }
    _aborted.store(true);
    // The flag is set before the lock is taken: if Run has not published its handle yet, its loop
    // still sees the flag. The lock keeps Run from destroying the handle between the test and the
    // wakeup.
    std::lock_guard lock(_multiMutex);
    if (_multi) {
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
    }
}

size_t HttpDownload::OnBody(char* pData, size_t pSize, size_t pCount, void* pSelf) {
    auto* self = static_cast<HttpDownload*>(pSelf);
    const size_t bytes = pSize * pCount;
    if (self->_aborted.load()) {
        return 0;  // libcurl then fails the transfer with a write error
    }
    // Tested before writing, so the file never grows past the cap: with a cap of 100 and 90
    // received, a block of 20 is refused whole.
    if (self->_received.load() + bytes > self->_options.maxBytes) {
        self->_overCap.store(true);
        return 0;
    }
    if (std::fwrite(pData, 1, bytes, self->_out) != bytes) {
        return 0;
    }
    self->_received.fetch_add(bytes);
    return bytes;
}

int HttpDownload::OnProgress(void* pSelf, int64_t pTotal, int64_t, int64_t, int64_t) {
    auto* self = static_cast<HttpDownload*>(pSelf);
    // libcurl passes 0 while it does not know the size; Progress then stays at 0.
    if (pTotal > 0) {
        self->_announced.store(pTotal);
    }
    return self->_aborted.load() ? 1 : 0;
}

// _done is stored last, so a caller who sees it set also finds the flags and the text final and a
// failed part file already dealt with.
void HttpDownload::Finish(bool pNetworkError, bool pErrorStatus, std::string pError) {
    std::error_code ignored;
    if (pNetworkError || pErrorStatus) {
        std::filesystem::remove(_partFile, ignored);
    }
    {
        std::lock_guard lock(_errorMutex);
        _error = std::move(pError);
    }
    _networkError.store(pNetworkError);
    _errorStatus.store(pErrorStatus);
    _done.store(true);
}

void HttpDownload::Run() {
    _out = std::fopen(_partFile.c_str(), "wb");
    if (!_out) {
        Finish(true, false, "Cannot write " + _partFile.string());
        return;
    }
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts over HTTPS never drops to plain HTTP on a redirect.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, _url.starts_with("https://") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, _options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds);
    // Refuses a body whose announced size is too large before it is read; OnBody counts the bytes
    // for those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxBytes));
    // Makes a status of 400 or more fail the transfer, so the server's error page is not stored as
    // the body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpDownload::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // libcurl leaves the progress callback uncalled unless this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpDownload::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard lock(_multiMutex);
        _multi = multi;
    }

    int running = 1;
    while (running > 0 && !_aborted.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            break;
        }
        if (running > 0) {
            curl_multi_poll(multi, nullptr, 0, POLL_MILLISECONDS, nullptr);
        }
    }
    // Stays in place when no finished message turns up, for example after the loop broke off on a
    // multi error, so such a transfer counts as failed.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    if (!_aborted.load()) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
            }
        }
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    _responseCode.store(status);
    {
        std::lock_guard lock(_multiMutex);
        // Cleared under the lock before the cleanup below, so that Abort cannot wake a destroyed
        // handle.
        _multi = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    // Buffered data may reach the disk only here, so closing can fail although each fwrite
    // succeeded.
    const bool flushed = std::fclose(_out) == 0;
    _out = nullptr;

    // Abort is tested first, since a stopped transfer may also carry a libcurl error or a status.
    if (_aborted.load()) {
        Finish(true, false, "Request aborted");
        return;
    }
    if (code == CURLE_HTTP_RETURNED_ERROR || status >= 400) {
        Finish(false, true, "HTTP/1.1 " + std::to_string(status) + " error");
        return;
    }
    if (code != CURLE_OK || !flushed) {
        std::string text = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        // A refusal by OnBody reaches this point as a plain write error; _overCap tells it from a
        // failed disk write.
        if (_overCap.load() || code == CURLE_FILESIZE_EXCEEDED) {
            text = "Response larger than " + std::to_string(_options.maxBytes) + " bytes";
        }
        Finish(true, false, text);
        return;
    }
    std::error_code renamed;
    // The part file lies in the target's folder, so this is a rename within one directory and
    // replaces an existing target in one step.
    std::filesystem::rename(_partFile, _file, renamed);
    if (renamed) {
        Finish(true, false, "Cannot store " + _file.string() + ": " + renamed.message());
        return;
    }
    Finish(false, false, "");
}

}  // namespace engine
