/*
 * Runs HttpDownload against servers on loopback and checks what it reports and what it leaves on
 * disk. Each test starts a download into a temporary folder, waits for it to end and then reads
 * its state. Failures come in two kinds, a network error and an error status, and the tests check
 * which kind a reply leads to. The servers and folders are locals of the test and are declared
 * before the download, so they outlive it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/HttpDownload.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/platform/LoopbackTlsServer.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using testing::LoopbackHttpServer;
using testing::LoopbackTlsServer;
using testing::TempFolder;
using Reply = LoopbackHttpServer::Reply;

// Polls as the frame loop does, bounded so that a hang fails the test instead of stalling it.
void WaitUntilDone(HttpDownload& pDownload, std::chrono::seconds pLimit = std::chrono::seconds(20)) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + pLimit;
    while (!pDownload.IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(pDownload.IsDone()) << "the request did not end";
}

// Repeats the alphabet, so byte 26 is 'a' again. Unlike a body of one repeated character, this
// shows pieces that are lost or out of order, unless they are shifted by a multiple of 26.
std::string Body(size_t pSize) {
    std::string body(pSize, '\0');
    for (size_t i = 0; i < pSize; ++i) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    return body;
}

TEST(HttpDownloadTests, ABodyIsStoredWholeAndReportsFullProgress) {
    LoopbackHttpServer server;
    const std::string body = Body(300000);
    // 300000 bytes in pieces of 50000 make six sends with five pauses between them, so the body
    // cannot arrive all at once.
    server.Route("/file", Reply{.body = body, .pieceBytes = 50000, .pause = std::chrono::milliseconds(5)});
    TempFolder folder;
    auto download = HttpDownload::Start(server.Url() + "/file", folder / "file");
    WaitUntilDone(*download);
    EXPECT_FALSE(download->NetworkError()) << download->Error();
    EXPECT_FALSE(download->ErrorStatus());
    EXPECT_EQ(download->ResponseCode(), 200);
    EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(TempFolder::Read(folder / "file"), body);
    // Listing the whole folder, rather than looking for one name, catches a leftover under
    // whatever name it was given.
    EXPECT_EQ(TempFolder::Names(folder.Path()), (std::set<std::string>{"file"})) << "no temporary file is left";
}

// Each failing reply ends the request with the named kind of error and leaves no file at all.
TEST(HttpDownloadTests, FailedRequestsLeaveNoFile) {
    struct Case {
        const char* name;
        Reply reply;
        bool networkError;
        bool errorStatus;
        // Has a default so that the cases which need no cap can leave it out.
        HttpDownload::Options options{};
    };
    const std::string body = Body(200000);
    // The reset comes after 100000 of 200000 bytes, and the early close after 1000 of them. The
    // two caps are crossed differently: 200000 announced against 1000 can be refused from the
    // header, while without a Content-Length the limit of 150000 shows only as the body arrives.
    const Case cases[] = {
        {"404", Reply{.status = 404, .body = "missing"}, false, true},
        {"500", Reply{.status = 500, .body = "broken"}, false, true},
        {"reset mid-body", Reply{.body = body, .pieceBytes = 20000, .resetAfter = 100000}, true, false},
        {"closed before the announced end", Reply{.body = body.substr(0, 1000), .announcedLength = body.size()}, true,
         false},
        {"announced past the cap", Reply{.body = body}, true, false, HttpDownload::Options{.maxBytes = 1000}},
        {"unannounced past the cap", Reply{.body = body, .unannounced = true}, true, false,
         HttpDownload::Options{.maxBytes = 150000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.Route("/file", c.reply);
        TempFolder folder;
        auto download = HttpDownload::Start(server.Url() + "/file", folder / "file", c.options);
        WaitUntilDone(*download);
        // The two flags exclude each other in this table: a 404 is a complete answer from the
        // server, so it sets the error status but no network error.
        EXPECT_EQ(download->NetworkError(), c.networkError) << download->Error();
        EXPECT_EQ(download->ErrorStatus(), c.errorStatus) << download->Error();
        EXPECT_FALSE(download->Error().empty());
        // Progress reads 0 after a failure even where half of the body had arrived.
        EXPECT_FLOAT_EQ(download->Progress(), 0.0f);
        EXPECT_TRUE(TempFolder::Names(folder.Path()).empty()) << "no partial file is left";
    }
}

TEST(HttpDownloadTests, AnErrorStatusLeavesAStoredFileAsItWas) {
    LoopbackHttpServer server;
    server.Route("/file", Reply{.status = 500, .body = "broken"});
    TempFolder folder;
    // Stands for an earlier download at the same destination, which the body of the 500 reply must
    // not replace or truncate.
    folder.Write("file", "the old file");
    auto download = HttpDownload::Start(server.Url() + "/file", folder / "file");
    WaitUntilDone(*download);
    EXPECT_TRUE(download->ErrorStatus());
    EXPECT_EQ(TempFolder::Read(folder / "file"), "the old file");
}

TEST(HttpDownloadTests, ABodyLongerThanAnnouncedIsCutAtTheAnnouncedLength) {
    LoopbackHttpServer server;
    const std::string body = Body(5000);
    // Announces 5000 bytes but sends 105000. The surplus is all 'J', which Body never produces, so
    // any of it in the file would stand out. The request still counts as a success.
    server.Route("/file", Reply{.body = body + std::string(100000, 'J'), .announcedLength = body.size()});
    TempFolder folder;
    auto download = HttpDownload::Start(server.Url() + "/file", folder / "file");
    WaitUntilDone(*download);
    ASSERT_FALSE(download->NetworkError()) << download->Error();
    EXPECT_EQ(TempFolder::Read(folder / "file"), body) << "nothing past the announced length is written";
}

TEST(HttpDownloadTests, RedirectsAreFollowedAndBounded) {
    LoopbackHttpServer server;
    server.Route("/moved", Reply{.status = 302, .location = server.Url() + "/file"});
    server.Route("/file", Reply{.body = "here"});
    // Redirects to itself, so only the redirect limit can end the request.
    server.Route("/loop", Reply{.status = 302, .location = server.Url() + "/loop"});
    TempFolder folder;

    auto moved = HttpDownload::Start(server.Url() + "/moved", folder / "moved");
    WaitUntilDone(*moved);
    EXPECT_FALSE(moved->NetworkError()) << moved->Error();
    EXPECT_EQ(TempFolder::Read(folder / "moved"), "here");

    auto loop = HttpDownload::Start(server.Url() + "/loop", folder / "loop", HttpDownload::Options{.maxRedirects = 3});
    WaitUntilDone(*loop);
    EXPECT_TRUE(loop->NetworkError());
    EXPECT_EQ(server.Requests("/loop"), 4) << "the first request and three redirects";
    EXPECT_FALSE(std::filesystem::exists(folder / "loop"));
}

TEST(HttpDownloadTests, OnlyWebAddressesAreFetched) {
    TempFolder folder;
    // A real, readable file, so that a copy would appear if the file scheme were accepted.
    const std::string secret = folder.Write("secret", "local file").string();
    for (const std::string& url : {"file://" + secret, std::string("ftp://127.0.0.1:1/x"), std::string("gopher://x")}) {
        SCOPED_TRACE(url);
        auto download = HttpDownload::Start(url, folder / "copy");
        WaitUntilDone(*download);
        EXPECT_TRUE(download->NetworkError());
        EXPECT_FALSE(std::filesystem::exists(folder / "copy"));
    }
}

// The server signs its own certificate, so no authority vouches for it and the client has to
// refuse it during the handshake.
TEST(HttpDownloadTests, HttpsPeersMustShowATrustedCertificate) {
    LoopbackTlsServer server;
    TempFolder folder;
    auto download = HttpDownload::Start(server.Url() + "/file", folder / "file");
    WaitUntilDone(*download);
    EXPECT_TRUE(download->NetworkError());
    EXPECT_NE(download->Error().find("certificate"), std::string::npos) << download->Error();
    // Handshakes counts attempts and Completed counts connections that got a reply. Together they
    // tell a refused certificate from a server that was never reached.
    EXPECT_GE(server.Handshakes(), 1) << "the request reached the server";
    EXPECT_EQ(server.Completed(), 0) << "no request was sent over the untrusted connection";
    EXPECT_TRUE(TempFolder::Names(folder.Path()).empty());
}

TEST(HttpDownloadTests, AbortingASilentRequestEndsItPromptlyAndRemovesThePartialFile) {
    LoopbackHttpServer server;
    server.Route("/silent", Reply{.silent = true});
    TempFolder folder;
    auto download = HttpDownload::Start(server.Url() + "/silent", folder / "file");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until the server has counted the request, so that Abort meets a download that is
    // waiting for a reply and not one still connecting.
    while (server.Requests("/silent") == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(download->IsDone());
    EXPECT_FLOAT_EQ(download->Progress(), 0.0f);
    const auto start = std::chrono::steady_clock::now();
    download->Abort();
    // The silent reply lasts until the server stops, so within this limit only the abort can end
    // the request. The check below then asks for less than one second.
    WaitUntilDone(*download, std::chrono::seconds(2));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(download->NetworkError());
    EXPECT_TRUE(TempFolder::Names(folder.Path()).empty());
}

TEST(HttpDownloadTests, NoServerIsANetworkError) {
    std::string url;
    {
        // Lives only long enough to be given a port. Once its scope ends the listener is closed,
        // and the address is well formed but has no server behind it.
        LoopbackHttpServer gone;
        url = gone.Url() + "/file";
    }
    TempFolder folder;
    auto download = HttpDownload::Start(url, folder / "file");
    WaitUntilDone(*download);
    EXPECT_TRUE(download->NetworkError());
    EXPECT_FALSE(download->Error().empty());
    EXPECT_TRUE(TempFolder::Names(folder.Path()).empty());
}

}  // namespace
}  // namespace engine
