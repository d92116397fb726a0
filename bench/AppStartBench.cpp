// Start-up of the real app, as a user meets it: a new process, headless, its frames on the
// real clock at 60 a second as in a window, with a data folder of saved dolls, each with its
// 1080 x 1080 picture and the list thumbnail the app stores when it saves one.
//   BM_ColdStart/N: from the process start to the first drawn frame of the home screen
//   (home_ms), to the first frame that shows the pictures of every card in view (cards_ms, the
//   iteration's time) and to the first that shows every doll's card (filled_ms); the last two
//   also from the home screen's first frame on (*_after_home_ms). Before the home screen come
//   the start-up scene and the intro's 0.2 second pause.
//   BM_ColdStartWithoutThumbnails/N: the same for a library saved before thumbnails were
//   stored with the pictures; each run starts without them.
//   BM_HomeMemoryAfterFill/N: the resident memory of a run that stays on the home screen for
//   400 frames, at its end (rss_after_fill_MB) and at its peak (peak_rss_MB).
// The page cache is warm: the files were just written, and a benchmark cannot drop it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Doll.h"
#include "data/DollThumbnailCache.h"
#include "data/FileManager.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Guid.h"
#include "engine/render/ImageResize.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int PICTURE_SIZE = 1080;
constexpr int DISTINCT_PICTURES = 10;
constexpr int MEMORY_FRAMES = 400;
constexpr auto START_TIMEOUT = std::chrono::seconds(30);

// A picture with the broad flat areas and soft edges of a doll portrait, so that it encodes
// and decodes like one.
engine::Texture PortraitPicture(int pSeed) {
    engine::Texture picture(PICTURE_SIZE, PICTURE_SIZE);
    const float centre = PICTURE_SIZE / 2.0f;
    for (int y = 0; y < PICTURE_SIZE; ++y) {
        for (int x = 0; x < PICTURE_SIZE; ++x) {
            const float dx = (x - centre) / 300.0f;
            const float dy = (y - centre * 0.9f) / 380.0f;
            const float face = dx * dx + dy * dy;
            engine::Color32 colour{static_cast<uint8_t>(200 + pSeed % 40), 214, 230, 255};
            if (face < 1) {
                colour = {static_cast<uint8_t>(240 - face * 40), static_cast<uint8_t>(200 - face * 30), 170, 255};
            }
            if (y < 300 + (x % 97) / 4 && face < 1.6f) {
                colour = {90, static_cast<uint8_t>(50 + pSeed % 60), 40, 255};
            }
            picture.SetPixel(x, y, colour);
        }
    }
    return picture;
}

std::string Bytes(const std::vector<uint8_t>& pBytes) { return std::string(pBytes.begin(), pBytes.end()); }

// A data folder of pCount saved dolls. Each doll has its own picture file and thumbnail, with
// the bytes of one of ten portraits, so every file is still read and decoded on its own.
class SavedDolls {
public:
    explicit SavedDolls(int pCount)
        : _root(fs::temp_directory_path() / ("figurio-start-bench-" + engine::Guid::NewGuid())) {
        engine::DataFolders::SetDataRoot(_root);
        fs::create_directories(figurio::FileManager::ScreenshotsFolder());
        fs::create_directories(figurio::FileManager::DollDataFolder());
        fs::create_directories(figurio::DollThumbnailCache::Folder());
        std::vector<std::string> pictures;
        std::vector<std::string> thumbnails;
        for (int i = 0; i < DISTINCT_PICTURES; ++i) {
            const engine::Texture picture = PortraitPicture(i);
            pictures.push_back(Bytes(engine::PngEncoder::Encode(picture).Value()));
            const engine::ImageSize small = engine::ImageResize::FitWithin({PICTURE_SIZE, PICTURE_SIZE},
                                                                           figurio::DollThumbnailCache::LIST_SIDE);
            thumbnails.push_back(Bytes(
                engine::PngEncoder::Encode(engine::ImageResize::AreaResize(picture, small.width, small.height)).Value()));
        }
        figurio::FileManager files;
        for (int i = 0; i < pCount; ++i) {
            figurio::Doll doll;
            doll.SetId(engine::Guid::NewGuid());
            doll.SetDollName("Doll " + std::to_string(i + 1));
            doll.SetDollGender(i % 2 == 0 ? figurio::Doll::Gender::Female : figurio::Doll::Gender::Male);
            doll.SetPicture(figurio::FileManager::PicturePath(doll.Id()));
            (void)engine::Files::WriteAtomically(doll.Picture(), pictures[static_cast<size_t>(i % DISTINCT_PICTURES)]);
            (void)engine::Files::WriteAtomically(
                figurio::DollThumbnailCache::ThumbnailPath(doll.Picture(), figurio::DollThumbnailCache::LIST_SIDE),
                thumbnails[static_cast<size_t>(i % DISTINCT_PICTURES)]);
            (void)files.SaveDoll(doll);
        }
        engine::DataFolders::SetDataRoot({});
    }
    ~SavedDolls() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    const fs::path& Root() const { return _root; }
    fs::path ThumbnailsFolder() const { return _root / "Cache"; }

private:
    fs::path _root;
};

const SavedDolls& Dolls(int pCount) {
    static std::map<int, std::unique_ptr<SavedDolls>> made;
    std::unique_ptr<SavedDolls>& dolls = made[pCount];
    if (!dolls) {
        dolls = std::make_unique<SavedDolls>(pCount);
    }
    return *dolls;
}

std::string AppPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "figurio").string(); }

// The app, started with the arguments and a pipe for its report; its standard output and
// error go nowhere.
class AppRun {
public:
    explicit AppRun(std::vector<std::string> pArguments) {
        int report[2];
        if (pipe(report) != 0) {
            return;
        }
        _report = report[0];
        pArguments.insert(pArguments.begin(), AppPath());
        pArguments.push_back("--ready-fd");
        pArguments.push_back(std::to_string(report[1]));
        std::vector<char*> argv;
        for (std::string& argument : pArguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, report[0]);
        _started = Clock::now();
        if (posix_spawn(&_child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            _child = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(report[1]);
    }
    ~AppRun() {
        if (_child > 0) {
            kill(_child, SIGKILL);
            Wait();
        }
        if (_report >= 0) {
            close(_report);
        }
    }

    bool Started() const { return _child > 0; }
    // Milliseconds from the start to each report line, until all of pLines came or the report
    // ended; the lines' own text follows in pText.
    std::map<std::string, double> ReadUntil(const std::vector<std::string>& pLines, std::string* pText = nullptr) {
        std::map<std::string, double> times;
        std::string pending;
        const auto deadline = Clock::now() + START_TIMEOUT;
        while (Clock::now() < deadline) {
            pollfd wait{_report, POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t got = read(_report, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - _started).count();
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string line = pending.substr(0, end);
                times.emplace(line.substr(0, line.find(' ')), ms);
                if (pText != nullptr) {
                    *pText += line + "\n";
                }
            }
            bool all = true;
            for (const std::string& line : pLines) {
                all = all && times.contains(line);
            }
            if (all) {
                break;
            }
        }
        return times;
    }
    // Waits for the app to end; its exit status and peak memory.
    std::pair<int, rusage> Wait() {
        int status = 0;
        rusage usage{};
        if (_child > 0 && wait4(_child, &status, 0, &usage) == _child) {
            _child = -1;
        }
        return {status, usage};
    }

private:
    pid_t _child = -1;
    int _report = -1;
    Clock::time_point _started;
};

void ColdStart(benchmark::State& pState, bool pWithoutThumbnails) {
    const SavedDolls& dolls = Dolls(static_cast<int>(pState.range(0)));
    std::map<std::string, double> last;
    for (auto _ : pState) {
        if (pWithoutThumbnails) {
            std::error_code ignored;
            fs::remove_all(dolls.ThumbnailsFolder(), ignored);
        }
        AppRun app({"--headless", "--real-time", "--frames", "100000", "--data-dir", dolls.Root().string()});
        if (!app.Started()) {
            pState.SkipWithError("the app did not start");
            return;
        }
        last = app.ReadUntil({"home", "cards", "filled"});
        if (!last.contains("cards") || !last.contains("filled")) {
            pState.SkipWithError("the app did not show the list in time");
            return;
        }
        pState.SetIterationTime(last["cards"] / 1000.0);
    }
    pState.counters["home_ms"] = last["home"];
    pState.counters["cards_ms"] = last["cards"];
    pState.counters["filled_ms"] = last["filled"];
    // What the list itself takes, from the home screen's first frame on.
    pState.counters["cards_after_home_ms"] = last["cards"] - last["home"];
    pState.counters["filled_after_home_ms"] = last["filled"] - last["home"];
}

void BM_ColdStart(benchmark::State& pState) { ColdStart(pState, false); }
BENCHMARK(BM_ColdStart)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_ColdStartWithoutThumbnails(benchmark::State& pState) { ColdStart(pState, true); }
BENCHMARK(BM_ColdStartWithoutThumbnails)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_HomeMemoryAfterFill(benchmark::State& pState) {
    const SavedDolls& dolls = Dolls(static_cast<int>(pState.range(0)));
    double residentMegabytes = 0;
    double peakMegabytes = 0;
    for (auto _ : pState) {
        AppRun app({"--headless", "--frames", std::to_string(MEMORY_FRAMES), "--data-dir", dolls.Root().string()});
        std::string text;
        const std::map<std::string, double> lines = app.ReadUntil({"rss"}, &text);
        const auto [status, usage] = app.Wait();
        const size_t rss = text.find("rss ");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || rss == std::string::npos || !lines.contains("filled")) {
            pState.SkipWithError("the app did not fill the list and report its memory");
            return;
        }
        residentMegabytes = std::stod(text.substr(rss + 4)) / (1024.0 * 1024.0);
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    // What the home screen holds once the list is full, and the most the run ever held.
    pState.counters["rss_after_fill_MB"] = residentMegabytes;
    pState.counters["peak_rss_MB"] = peakMegabytes;
}
BENCHMARK(BM_HomeMemoryAfterFill)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
