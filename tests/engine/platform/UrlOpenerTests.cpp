/*
 * Tests which addresses UrlOpener accepts and how it hands them to an external program. Check runs
 * over a table of good and bad addresses, while Open runs against a small script that records its
 * arguments in a file the tests wait for and read. The program to start is set on the class and
 * not on an object, so one test's choice would carry over to the next; the tests that change it
 * set it again at their end.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, AcceptsOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& sample : {Case{"https://example.org/figurio?x=1&y=2#top", true}, Case{"http://example.org", true},
                               Case{"HTTPS://EXAMPLE.ORG/", true}, Case{"mailto:hello@example.org?subject=Hi", true},
                               Case{"https://example.org/a;b$(c)'d\"e`f", true},
                               Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                               Case{"ftp://example.org", false}, Case{"example.org", false},
                               Case{"-https://example.org", false}, Case{"--help", false}, Case{"", false},
                               Case{"https://", false}, Case{"https:///path", false}, Case{"mailto:", false},
                               Case{"https://example.org/a b", false}, Case{"https://example.org/\n--x", false},
                               Case{"https://example.org/\t", false}, Case{"https://example.org/\x7f", false}}) {
        EXPECT_EQ(UrlOpener::Check(sample.url).IsOk(), sample.ok) << sample.url;
    }
    // The prefix has 20 characters, so this is an otherwise acceptable address of 9020 characters,
    // refused for its length.
    EXPECT_TRUE(UrlOpener::Check("https://example.org/" + std::string(9000, 'a')).IsError());
}

class UrlOpenerLaunchTest : public ::testing::Test {
protected:
    // The script writes to a .part file and then renames it. The output file therefore appears
    // with its full content, and a test that sees it exist can read it at once.
    void SetUp() override {
        _output = _folder / "arguments.txt";
        // A stand-in opener that writes how many arguments it got and each one on its own line.
        _script = _folder.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + _output.string() +
                                                 ".part\"\nmv \"" + _output.string() + ".part\" \"" +
                                                 _output.string() + "\"\n");
        ::chmod(_script.c_str(), 0755);
        UrlOpener::SetProgram(_script.string());
    }
    void TearDown() override { UrlOpener::SetProgram(""); }

    // The stand-in runs on its own; wait for its file, without a time-based assertion.
    std::string WaitForOutput() {
        // At most 1000 waits of 10 ms, about ten seconds, so an opener that never runs makes the
        // comparison fail instead of hanging the test.
        for (int i = 0; i < 1000 && !std::filesystem::exists(_output); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return testing::TempFolder::Read(_output);
    }

    testing::TempFolder _folder;
    std::filesystem::path _output;
    std::filesystem::path _script;
};

TEST_F(UrlOpenerLaunchTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    // A shell that interpreted the address would run touch and create this file. The address
    // writes ${IFS} where a command needs a space, because Check refuses a real space.
    const std::string marker = (_folder / "pwned").string();
    const std::string url = "https://example.org/a;touch${IFS}" + marker + "$(touch${IFS}" + marker + ")'\"`x`&b=|c";
    ASSERT_TRUE(UrlOpener::Open(url).IsOk());
    // The first line is the argument count, the second the address with its quotes, dollar signs
    // and backticks unchanged.
    EXPECT_EQ(WaitForOutput(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(_folder / "pwned"));
}

TEST_F(UrlOpenerLaunchTest, RefusedAddressesStartNothing) {
    EXPECT_TRUE(UrlOpener::Open("file:///etc/passwd").IsError());
    // A good address afterwards proves the opener works, so the first one really started nothing.
    ASSERT_TRUE(UrlOpener::Open("mailto:a@example.org").IsOk());
    EXPECT_EQ(WaitForOutput(), "1\nmailto:a@example.org\n");
}

TEST(UrlOpenerMissingTest, ReportsAnOpenerThatCannotStart) {
    // One program is given as a path and the other as a bare name, so both ways of naming it have
    // to report the failure from Open itself.
    for (const char* program : {"/nonexistent/figurio-opener", "figurio-no-such-opener-program"}) {
        UrlOpener::SetProgram(program);
        const Status status = UrlOpener::Open("https://example.org");
        ASSERT_TRUE(status.IsError()) << program;
        EXPECT_NE(status.GetError().message.find(program), std::string::npos);
    }
    UrlOpener::SetProgram("");
    EXPECT_EQ(UrlOpener::Program(), UrlOpener::DEFAULT_PROGRAM);
}

}  // namespace
}  // namespace engine
