/*
 * Runs AssetBundleManager against a loopback HTTP server, a temporary data folder and an engine
 * stepped frame by frame. A test routes replies on the server, builds a Screen, starts the manager
 * and runs frames until one of its two end actions is counted. It then compares what the manager
 * holds in memory with the stored files, the stored version numbers, the request counts and the
 * log. The data root and the preference store are shared by the whole process, so the fixture sets
 * them before a test and resets them after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "BundleWriter.h"
#include "content/AssetBundleManager.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/SolidPng.h"
#include "engine/resources/PreferenceStore.h"
#include "harness/EngineHarness.h"

namespace figurio {
namespace {

using engine::testing::LoopbackHttpServer;
using engine::testing::SolidPng;
using engine::testing::TempFolder;
using figurio::tools::BundleWriter;
using Reply = LoopbackHttpServer::Reply;
using Type = AssetBundleManager::AssetBundleType;

// The fixture uses a type's numeric value as an index into a four-element array, and ServerPath
// indexes SERVER_PATHS the same way, so the four values must be 0 to 3.
constexpr Type ALL_TYPES[] = {Type::Beards, Type::Hairstyles, Type::Outfits, Type::Sweaters};

// A small bundle of one type, as the bundle tool writes them: one picture and one data asset.
std::string BundleBytes(const TempFolder& pFolder, Type pType) {
    const std::string name(AssetBundleManager::TypeName(pType));
    // The red channel is 40 times the type's value, so values 0 to 3 give 0, 40, 80 and 120.
    // Together with the names, this makes the four bundles differ, and a file stored under the
    // wrong type would fail the byte comparison.
    const std::vector<BundleWriter::File> files = {
        {"Art/" + name + "/piece_Main.png", SolidPng({static_cast<uint8_t>(40 * static_cast<int>(pType)), 90, 200, 255})},
        {name + "/piece.json", R"({"type":"DataAsset"})"},
    };
    // Written beside the data folder and not inside it, so these working files do not appear in
    // the folder listings that the tests compare.
    const std::filesystem::path file = pFolder / ("made-" + name);
    EXPECT_TRUE(BundleWriter::WriteBundle(file, files).IsOk());
    return TempFolder::Read(file);
}

std::string ServerPath(Type pType) {
    return std::string(AssetBundleManager::SERVER_PATHS[static_cast<size_t>(pType)]);
}

// Owns the temporary folder and one ready bundle per type, and supplies the steps the tests share:
// ServeAll, MakeScreen, Start and RunUntilEnded, normally called in that order.
class AssetBundleManagerTest : public ::testing::Test {
protected:
    // Points the data root into the temporary folder and drops the shared preference store, so
    // that versions stored by an earlier test do not carry over. The misbehaving-server test also
    // calls this by hand between its cases.
    void SetUp() override {
        engine::DataFolders::SetDataRoot(_folder / "data");
        engine::PreferenceStore::ResetShared();
        for (Type type : ALL_TYPES) {
            _bundles[static_cast<size_t>(type)] = BundleBytes(_folder, type);
        }
    }
    void TearDown() override {
        // Background work has to end before the roots change, or a task still running could work
        // with a folder that is no longer set.
        engine::BackgroundTasks::Shared().WaitUntilIdle();
        engine::DataFolders::SetDataRoot({});
        engine::DataFolders::SetAssetsRoot({});
        engine::PreferenceStore::ResetShared();
    }

    // Gives each type a good reply. A test that wants one type to misbehave calls Route again for
    // that path afterwards, and the later reply is the one served.
    void ServeAll(LoopbackHttpServer& pServer) {
        for (Type type : ALL_TYPES) {
            pServer.Route(ServerPath(type), Reply{.body = Bundle(type)});
        }
    }
    const std::string& Bundle(Type pType) const { return _bundles[static_cast<size_t>(pType)]; }

    // A manager with its progress text and bar, as the list screen gives them.
    struct Screen {
        AssetBundleManager* manager;
        engine::Text* loading;
        engine::Text* number;
        engine::Slider* bar;
        // These two counters are how a test learns that a run has ended. They are counts and not
        // flags, so an action called twice would show as 2.
        int finished = 0;
        int failed = 0;
    };
    // Builds the manager and its widgets on new game objects. The tests create an EngineHarness
    // before they call this. No download starts here, so the Screen can still be returned by
    // value.
    Screen MakeScreen(const std::string& pBaseUrl) {
        Screen screen{};
        screen.manager = engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        screen.manager->SetContentServerBaseUrl(pBaseUrl);
        screen.loading = engine::GameObject::Create("LoadingText")->AddComponent<engine::Text>();
        screen.loading->SetText("Downloading new features");
        screen.number = engine::GameObject::Create("LoadingNumber")->AddComponent<engine::Text>();
        screen.bar = engine::GameObject::Create("LoadingBar")->AddComponent<engine::Slider>();
        return screen;
    }
    // Both actions capture the Screen by reference, so it must stay at the same address and
    // outlive the run. Copying it after Start would leave the counts in the old object.
    void Start(Screen& pScreen) {
        pScreen.manager->DownloadAllAssets(
            pScreen.loading, pScreen.number, pScreen.bar, [&pScreen] { ++pScreen.finished; },
            [&pScreen] { ++pScreen.failed; });
    }
    // Frames on the fake clock, each also a little real time, so that the requests' threads
    // get on; bounded, so a hang fails the test.
    bool RunUntilEnded(engine::EngineHarness& pHarness, Screen& pScreen, double pFrameSeconds = 1.0 / 60.0,
                       std::vector<std::string>* pNumbers = nullptr,
                       std::chrono::microseconds pRealFrame = std::chrono::microseconds(500)) {
        // With the default half millisecond of sleep per frame, the bound allows at least 10
        // seconds of real time and about 333 seconds on the fake clock (20000 / 60).
        for (int frame = 0; frame < 20000; ++frame) {
            pHarness.RunFrame(pFrameSeconds);
            // Records a text only when it differs from the last one recorded, so frames that show
            // the same percentage give one entry. This comes before the end check, so the text of
            // the final frame is included.
            if (pNumbers && (pNumbers->empty() || pNumbers->back() != pScreen.number->GetText())) {
                pNumbers->push_back(pScreen.number->GetText());
            }
            // Either action ends the run. A test that runs the same Screen again must first set
            // its counter back to 0, or this returns true after one frame.
            if (pScreen.finished + pScreen.failed > 0) {
                return true;
            }
            std::this_thread::sleep_for(pRealFrame);
        }
        return false;
    }
    // A type with no stored version reads as NO_VERSION, so the tests check "nothing stored" and
    // "forgotten again" in the same way.
    static int StoredVersion(Type pType) {
        return engine::PreferenceStore::Shared().GetInt(AssetBundleManager::VersionKey(pType),
                                                        AssetBundleManager::NO_VERSION);
    }
    std::filesystem::path BundlesFolder() const { return _folder / "data" / "AssetBundles"; }

    TempFolder _folder;
    // The exact bytes served for each type, indexed by the type's value and kept so that stored
    // files can be compared with them byte for byte.
    std::array<std::string, 4> _bundles;
};

TEST_F(AssetBundleManagerTest, AFirstRunDownloadsStoresAndLoadsEveryType) {
    LoopbackHttpServer server;
    ServeAll(server);
    engine::EngineHarness harness;
    engine::LogCapture log;
    // The base address ends in a slash here, while the server path starts with one. The next check
    // expects a single slash between them.
    Screen screen = MakeScreen(server.Url() + "/");
    EXPECT_EQ(screen.manager->Address(Type::Hairstyles), server.Url() + "/hairstyles");
    Start(screen);
    ASSERT_TRUE(RunUntilEnded(harness, screen));

    EXPECT_EQ(screen.finished, 1);
    EXPECT_EQ(screen.failed, 0);
    for (Type type : ALL_TYPES) {
        SCOPED_TRACE(AssetBundleManager::TypeName(type));
        EXPECT_EQ(server.Requests(ServerPath(type)), 1);
        engine::ContentBundlePtr bundle = screen.manager->GetAssetBundle(type);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->AssetCount(), 2u);
        EXPECT_EQ(StoredVersion(type), AssetBundleManager::BUNDLE_VERSION_DEV);
        EXPECT_EQ(TempFolder::Read(AssetBundleManager::StoredFile(type)), Bundle(type));
    }
    // An exact set, so a leftover partial or temporary file in the folder would fail the test as
    // surely as a missing bundle.
    EXPECT_EQ(TempFolder::Names(BundlesFolder()), (std::set<std::string>{"beards", "hairstyles", "outfits", "sweaters"}));
    EXPECT_EQ(screen.number->GetText(), "100%");
    EXPECT_FLOAT_EQ(screen.bar->Value(), 1.0f);
    EXPECT_EQ(screen.loading->GetText(), "Downloading new features") << "the loading text is left as it was";
    // One line per type. The 2 in the text is the picture plus the data asset that BundleBytes
    // puts into each bundle.
    EXPECT_EQ(log.Count("bundle count:2"), 4u);
    EXPECT_EQ(log.Count("Download finished"), 4u);
    EXPECT_TRUE(log.Contains("Returning bundle. Null? False"));
}

// Three runs share one server, whose request total tells them apart: 4 after the first, still 4
// after the second, and 8 once the stored versions are out of date. Each run has its own scope, so
// its harness is gone before the next one is made.
TEST_F(AssetBundleManagerTest, ASecondRunSendsNoRequestAndARaisedVersionDownloadsAgain) {
    LoopbackHttpServer server;
    ServeAll(server);
    {
        engine::EngineHarness harness;
        Screen screen = MakeScreen(server.Url());
        Start(screen);
        ASSERT_TRUE(RunUntilEnded(harness, screen));
        ASSERT_EQ(screen.finished, 1);
    }
    engine::PreferenceStore::ResetShared();  // as the next start of the app reads it
    {
        engine::EngineHarness harness;
        Screen screen = MakeScreen(server.Url());
        Start(screen);
        ASSERT_TRUE(RunUntilEnded(harness, screen));
        EXPECT_EQ(screen.finished, 1);
        EXPECT_EQ(server.TotalRequests(), 4) << "stored files of the current version are not fetched again";
        for (Type type : ALL_TYPES) {
            EXPECT_NE(screen.manager->GetAssetBundle(type), nullptr);
        }
    }
    // Files stored by an older version of the app.
    for (Type type : ALL_TYPES) {
        // Only the version numbers change and the files stay in place, so the four new requests
        // must come from the version check and not from missing files.
        engine::PreferenceStore::Shared().SetInt(AssetBundleManager::VersionKey(type),
                                                 AssetBundleManager::BUNDLE_VERSION_DEV - 1);
    }
    {
        engine::EngineHarness harness;
        Screen screen = MakeScreen(server.Url());
        Start(screen);
        ASSERT_TRUE(RunUntilEnded(harness, screen));
        EXPECT_EQ(screen.finished, 1);
        EXPECT_EQ(server.TotalRequests(), 8);
        for (Type type : ALL_TYPES) {
            EXPECT_EQ(StoredVersion(type), AssetBundleManager::BUNDLE_VERSION_DEV);
        }
    }
}

// All four types fail, yet the failure action is counted once. The manager goes through the whole
// list before it reports.
TEST_F(AssetBundleManagerTest, AFirstRunWithoutNetworkFailsOnceAfterTheLastType) {
    std::string url;
    {
        // Starting a server and letting it go gives a well-formed address at which nothing listens
        // any more, with no need for a fixed port number.
        LoopbackHttpServer gone;
        url = gone.Url();
    }
    engine::EngineHarness harness;
    engine::LogCapture log;
    Screen screen = MakeScreen(url);
    Start(screen);
    ASSERT_TRUE(RunUntilEnded(harness, screen));
    EXPECT_EQ(screen.failed, 1);
    EXPECT_EQ(screen.finished, 0);
    EXPECT_TRUE(screen.manager->DownloadError());
    for (Type type : ALL_TYPES) {
        EXPECT_EQ(StoredVersion(type), AssetBundleManager::NO_VERSION);
        EXPECT_EQ(screen.manager->GetAssetBundle(type), nullptr);
        EXPECT_TRUE(log.Contains(std::string(AssetBundleManager::TypeName(type)) + " bundle not downloaded"));
    }
    EXPECT_TRUE(TempFolder::Names(BundlesFolder()).empty()) << "no file is left for an aborted request";
}

// One type's server misbehaves; that type fails and stays empty, the later ones still come.
TEST_F(AssetBundleManagerTest, ATypeThatFailsLeavesItsEntryEmptyAndTheOthersLoad) {
    const std::string good = Bundle(Type::Hairstyles);
    struct Case {
        const char* name;
        Reply reply;
        const char* logged;
    };
    // Packs the given entries as they are, which allows archives that the normal bundle path is
    // not used for here. The same file name serves each call, because the bytes are read back
    // before the next call overwrites it.
    const auto hostile = [&](std::vector<BundleWriter::ArchiveEntry> pEntries) {
        const std::filesystem::path file = _folder / "hostile";
        EXPECT_TRUE(BundleWriter::WriteArchive(file, pEntries).IsOk());
        return TempFolder::Read(file);
    };
    // From a folder inside AssetBundles, two steps up lead to the data folder, where the last
    // check of the loop would find a stray file. The manifest lists the same name, so the path is
    // the only odd thing about the archive.
    const std::vector<BundleWriter::File> escaping = {{"../../escape.png", SolidPng({1, 1, 1, 255})}};
    std::vector<BundleWriter::ArchiveEntry> escapingEntries{BundleWriter::Manifest(escaping)};
    escapingEntries.push_back({escaping[0].name, escaping[0].bytes});
    const std::vector<BundleWriter::File> link = {{"Art/Hairstyles/link.png", "/etc/passwd"}};
    std::vector<BundleWriter::ArchiveEntry> linkEntries{BundleWriter::Manifest(link)};
    // The mode is the Unix one for a symbolic link with permissions 777, and for a link entry the
    // stored bytes are the target path. The manager must refuse the entry and not follow it.
    linkEntries.push_back({link[0].name, link[0].bytes, false, 0120777});
    // 3 MiB of zeros (3145728 bytes), three times the 1 MiB total that the loop sets as the limit.
    // The file's name and manifest are in order, so the size is what gets it refused.
    const std::vector<BundleWriter::File> bomb = {{"Art/Hairstyles/zeros.png", std::string(3u << 20, '\0')}};
    std::vector<BundleWriter::ArchiveEntry> bombEntries{BundleWriter::Manifest(bomb)};
    bombEntries.push_back({bomb[0].name, bomb[0].bytes, true});

    // The cases fail at different stages. The first four fail as downloads: two by status, one by
    // a reset connection and one by missing bytes. In the fifth, the transfer is complete by its
    // announced length, but ten bytes of the archive's end are lost, and a zip keeps its directory
    // there. The rest arrive whole and are refused for their content.
    const std::vector<Case> cases = {
        {"404", Reply{.status = 404, .body = "missing"}, "404"},
        {"500", Reply{.status = 500, .body = "broken"}, "500"},
        {"reset mid-body", Reply{.body = good, .pieceBytes = 64, .resetAfter = good.size() / 2}, "not downloaded"},
        {"body cut short of the announced length", Reply{.body = good.substr(0, 100), .announcedLength = good.size()},
         "not downloaded"},
        {"body longer than announced, cut to a broken bundle",
         Reply{.body = good + "trailing", .announcedLength = good.size() - 10}, "bundle refused"},
        {"a web page instead of a bundle", Reply{.body = "<html>maintenance</html>"}, "not a zip archive"},
        {"entry escaping the folder", Reply{.body = hostile(escapingEntries)}, "unsafe path"},
        {"link entry", Reply{.body = hostile(linkEntries)}, "link"},
        {"zip bomb", Reply{.body = hostile(bombEntries)}, "unpack past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the preference store and the folders between cases within one test. The
        // temporary folder itself is kept, so a hairstyles file left by one case would still be
        // there in the next.
        TearDown();
        SetUp();
        LoopbackHttpServer server;
        ServeAll(server);
        server.Route("/hairstyles", c.reply);
        engine::EngineHarness harness;
        engine::LogCapture log;
        Screen screen = MakeScreen(server.Url());
        // Applies to all four types. The good bundles are far below 1 MiB, so only the oversized
        // one reaches the limit.
        screen.manager->SetBundleLimits(engine::ContentBundle::Limits{.maxTotalBytes = 1u << 20});
        Start(screen);
        ASSERT_TRUE(RunUntilEnded(harness, screen));
        EXPECT_EQ(screen.failed, 1);
        EXPECT_EQ(screen.finished, 0);
        EXPECT_TRUE(log.Contains(c.logged)) << "the log says why";
        EXPECT_EQ(screen.manager->GetAssetBundle(Type::Hairstyles), nullptr);
        EXPECT_EQ(StoredVersion(Type::Hairstyles), AssetBundleManager::NO_VERSION);
        // Beards come before the failing type in ALL_TYPES, outfits and sweaters after it, so this
        // covers both sides of the failure.
        for (Type other : {Type::Beards, Type::Outfits, Type::Sweaters}) {
            EXPECT_NE(screen.manager->GetAssetBundle(other), nullptr);
            EXPECT_EQ(StoredVersion(other), AssetBundleManager::BUNDLE_VERSION_DEV);
        }
        EXPECT_EQ(TempFolder::Names(BundlesFolder()), (std::set<std::string>{"beards", "outfits", "sweaters"}))
            << "a failed or refused download is not kept";
        EXPECT_EQ(TempFolder::Names(_folder / "data"), (std::set<std::string>{"AssetBundles", "preferences.json"}))
            << "nothing is written outside the bundles' folder";
    }
}

// The server accepts the hairstyles request and sends nothing, so no connection error ends it. The
// manager has to give up by its own clock and go on with outfits and sweaters.
TEST_F(AssetBundleManagerTest, TenSecondsWithoutProgressFailTheTypeAndTheNextIsStillTried) {
    LoopbackHttpServer server;
    ServeAll(server);
    server.Route("/hairstyles", Reply{.silent = true});
    engine::EngineHarness harness;
    engine::LogCapture log;
    Screen screen = MakeScreen(server.Url());
    Start(screen);
    // At a quarter of a second per frame, 10 seconds pass in 40 frames, so the test is short in
    // real time. The good replies are held to the same clock, which leaves each at least 20
    // milliseconds of real sleep to make progress.
    ASSERT_TRUE(RunUntilEnded(harness, screen, 0.25));
    EXPECT_EQ(screen.failed, 1);
    EXPECT_TRUE(log.Contains("No progress for 10 seconds"));
    EXPECT_EQ(screen.manager->GetAssetBundle(Type::Hairstyles), nullptr);
    EXPECT_EQ(server.Requests("/outfits"), 1);
    EXPECT_NE(screen.manager->GetAssetBundle(Type::Sweaters), nullptr);
    EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::StoredFile(Type::Hairstyles)));
}

TEST_F(AssetBundleManagerTest, ASlowTrickleFinishesAndShowsWholePercentagesOnTheWay) {
    LoopbackHttpServer server;
    ServeAll(server);
    const std::string& beards = Bundle(Type::Beards);
    // Dividing by 8 and adding 1 gives at most eight pieces: 800 bytes would go out as seven
    // pieces of 101 and one of 93. At the default half millisecond per frame, one 40 millisecond
    // pause would last some 80 frames, or 1.3 seconds on the fake clock, so the run below sleeps
    // longer per frame.
    server.Route("/beards", Reply{.body = beards, .pieceBytes = beards.size() / 8 + 1, .pause = std::chrono::milliseconds(40)});
    engine::EngineHarness harness;
    Screen screen = MakeScreen(server.Url());
    Start(screen);
    std::vector<std::string> numbers;
    // Frames that take about as long as they say, so the pauses count as the short waits they are.
    ASSERT_TRUE(RunUntilEnded(harness, screen, 1.0 / 60.0, &numbers, std::chrono::milliseconds(10)));
    EXPECT_EQ(screen.finished, 1);
    ASSERT_GE(numbers.size(), 4u) << "progress is shown while it runs";
    // One or two digits, so 0% to 99% without fractions. 100% is skipped before the match.
    const std::regex whole("[0-9]{1,2}%");
    int previous = -1;
    // Leaves out the last entry, which is checked separately after the loop.
    for (size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i].empty() || numbers[i] == "100%") {
            continue;  // before the first frame, and the other types' ends
        }
        EXPECT_TRUE(std::regex_match(numbers[i], whole)) << numbers[i];
        const int percent = std::stoi(numbers[i]);
        // Percentages may not fall within one type, but they start again for the next. In 12%,
        // 50%, 100%, 0% the 50 is compared with 12, while the 0 follows a 100% and is only
        // remembered. The starting value of -1 lets any first percentage pass.
        if (i > 0 && numbers[i - 1] != "100%") {
            EXPECT_GE(percent, previous);
        }
        previous = percent;
    }
    EXPECT_EQ(numbers.back(), "100%");
    EXPECT_EQ(TempFolder::Read(AssetBundleManager::StoredFile(Type::Beards)), beards);
}

// One type fails in the first run and its route is then repaired. Retry must empty the manager,
// fetch only the failed type and load the other three from their files.
TEST_F(AssetBundleManagerTest, RetryUnloadsTheBundlesAndDownloadsWhatFailed) {
    LoopbackHttpServer server;
    ServeAll(server);
    server.Route("/outfits", Reply{.status = 500, .body = "broken"});
    engine::EngineHarness harness;
    Screen screen = MakeScreen(server.Url());
    Start(screen);
    ASSERT_TRUE(RunUntilEnded(harness, screen));
    ASSERT_EQ(screen.failed, 1);
    // Held across the retry to show that unloading empties the bundle itself: the pointer stays
    // usable, but the bundle lists no assets.
    engine::ContentBundlePtr before = screen.manager->GetAssetBundle(Type::Beards);
    ASSERT_NE(before, nullptr);

    server.Route("/outfits", Reply{.body = Bundle(Type::Outfits)});
    // Without this, RunUntilEnded would still see the first run's failure and stop at once.
    screen.failed = 0;
    // Takes no arguments, so the manager must have kept the widgets and actions given to it by
    // Start. The second result is counted in the same Screen.
    screen.manager->OnRetrybuttonPressed();
    EXPECT_EQ(screen.manager->GetAssetBundle(Type::Beards), nullptr) << "unloaded at once";
    EXPECT_TRUE(before->GetAllAssetNames().empty());
    ASSERT_TRUE(RunUntilEnded(harness, screen));
    EXPECT_EQ(screen.finished, 1);
    EXPECT_EQ(server.Requests("/outfits"), 2);
    EXPECT_EQ(server.Requests("/beards"), 1) << "stored types load from their files";
    for (Type type : ALL_TYPES) {
        EXPECT_NE(screen.manager->GetAssetBundle(type), nullptr);
    }
}

// Covers three states in one load: beards and outfits stored and current, hairstyles absent,
// sweaters stored but damaged.
TEST_F(AssetBundleManagerTest, StoredBundlesLoadAtStartWithoutTheNetwork) {
    engine::EngineHarness harness;
    std::filesystem::create_directories(BundlesFolder());
    for (Type type : {Type::Beards, Type::Outfits}) {
        // Write takes a path below the temporary folder, so the full stored path is cut down to
        // its relative part. The file and its version are set together, as a finished download
        // leaves them.
        _folder.Write(AssetBundleManager::StoredFile(type).lexically_relative(_folder.Path()), Bundle(type));
        engine::PreferenceStore::Shared().SetInt(AssetBundleManager::VersionKey(type),
                                                 AssetBundleManager::BUNDLE_VERSION_DEV);
    }
    // A stored file that is not a bundle (any more): refused, forgotten, fetched next time.
    _folder.Write(AssetBundleManager::StoredFile(Type::Sweaters).lexically_relative(_folder.Path()), "damaged");
    engine::PreferenceStore::Shared().SetInt(AssetBundleManager::VersionKey(Type::Sweaters),
                                             AssetBundleManager::BUNDLE_VERSION_DEV);

    Screen screen = MakeScreen("http://127.0.0.1:1");
    bool done = false;
    screen.manager->LoadStoredBundles([&] { done = true; });
    // Checked before any frame runs: loading is still under way when the call returns, and its end
    // is reported through the action.
    EXPECT_TRUE(screen.manager->IsLoadingStoredBundles());
    ASSERT_TRUE(harness.RunUntil(
        [&] {
            // A short real sleep at each check gives the loading work time to get on, since frames
            // on the fake clock pass almost at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done;
        },
        5000));
    EXPECT_NE(screen.manager->GetAssetBundle(Type::Beards), nullptr);
    EXPECT_NE(screen.manager->GetAssetBundle(Type::Outfits), nullptr);
    EXPECT_EQ(screen.manager->GetAssetBundle(Type::Hairstyles), nullptr);
    EXPECT_EQ(screen.manager->GetAssetBundle(Type::Sweaters), nullptr);
    EXPECT_EQ(StoredVersion(Type::Sweaters), AssetBundleManager::NO_VERSION);
    EXPECT_FALSE(std::filesystem::exists(AssetBundleManager::StoredFile(Type::Sweaters)));
}

// Two types are switched to local files, one installed and one not, while the other two still come
// from the server. An override replaces the download completely: the missing file leads to an
// empty entry and a log line, not to a request.
TEST_F(AssetBundleManagerTest, ALocalOverrideLoadsFromTheInstalledFolder) {
    LoopbackHttpServer server;
    ServeAll(server);
    const std::filesystem::path installed = _folder / "installed";
    // Lies directly under the assets root under the type's plain name. TearDown clears that root
    // again, so the override folder does not reach the next test.
    _folder.Write("installed/beards", Bundle(Type::Beards));
    engine::DataFolders::SetAssetsRoot(installed);
    engine::EngineHarness harness;
    engine::LogCapture log;
    Screen screen = MakeScreen(server.Url());
    screen.manager->SetLocalOverride(Type::Beards, true);
    screen.manager->SetLocalOverride(Type::Hairstyles, true);  // not installed
    Start(screen);
    ASSERT_TRUE(RunUntilEnded(harness, screen));
    EXPECT_EQ(server.Requests("/beards"), 0);
    EXPECT_EQ(server.Requests("/hairstyles"), 0);
    EXPECT_NE(screen.manager->GetAssetBundle(Type::Beards), nullptr);
    EXPECT_EQ(screen.manager->GetAssetBundle(Type::Hairstyles), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load AssetBundle!"));
    EXPECT_EQ(screen.finished, 1) << "a missing local bundle is no download error";
}

TEST_F(AssetBundleManagerTest, BothActionsMustBeGiven) {
    LoopbackHttpServer server;
    engine::EngineHarness harness;
    engine::LogCapture log;
    Screen screen = MakeScreen(server.Url());
    // Called directly, because Start always passes both actions. The empty last argument must make
    // the manager refuse the whole call and log it.
    screen.manager->DownloadAllAssets(screen.loading, screen.number, screen.bar, [] {}, {});
    // A few frames give a request that was started by mistake the chance to show up in the counts
    // below.
    harness.RunFrames(5);
    EXPECT_FALSE(screen.manager->IsDownloading());
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_TRUE(log.Contains("needs both"));
}

}  // namespace
}  // namespace figurio
