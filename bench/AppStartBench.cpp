// Start-up of the real app, as a user meets it: a new process, headless, with a data folder
// of 200 saved dolls, each with its 1080 x 1080 picture.
//   BM_ColdStartToHomeFrame: from the process start to the first drawn frame of the home screen.
//   BM_HomeMemoryAfterFill: the resident memory of a run that stays on the home screen long
//   enough for the list to fill (one doll button a frame), at its end (rss_after_fill_MB) and
//   at its peak (peak_rss_MB).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Doll.h"
#include "data/FileManager.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Guid.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

extern char** environ;

namespace {

constexpr int DOLL_COUNT = 200;
constexpr int PICTURE_SIZE = 1080;
// Enough frames for the list to add every button and settle.
constexpr int FILL_FRAMES = DOLL_COUNT + 120;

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

class SavedDolls {
public:
    SavedDolls() : _root(std::filesystem::temp_directory_path() / ("figurio-start-bench-" + engine::Guid::NewGuid())) {
        engine::DataFolders::SetDataRoot(_root);
        std::filesystem::create_directories(figurio::FileManager::ScreenshotsFolder());
        std::filesystem::create_directories(figurio::FileManager::DollDataFolder());
        figurio::FileManager files;
        for (int i = 0; i < DOLL_COUNT; ++i) {
            figurio::Doll doll;
            doll.SetId(engine::Guid::NewGuid());
            doll.SetDollName("Doll " + std::to_string(i + 1));
            doll.SetDollGender(i % 2 == 0 ? figurio::Doll::Gender::Female : figurio::Doll::Gender::Male);
            doll.SetPicture(figurio::FileManager::PicturePath(doll.Id()));
            // Ten distinct pictures are enough: every file is still read and decoded on its own.
            if (i < 10) {
                _pictures.push_back(PortraitPicture(i));
            }
            (void)engine::PngEncoder::EncodeFile(doll.Picture(), _pictures[static_cast<size_t>(i % 10)]);
            (void)files.SaveDoll(doll);
        }
        engine::DataFolders::SetDataRoot({});
    }
    ~SavedDolls() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
    std::vector<engine::Texture> _pictures;
};

const SavedDolls& Dolls() {
    static const SavedDolls dolls;
    return dolls;
}

std::string AppPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "figurio").string();
}

// Starts the app with the arguments; the child's standard output and error go nowhere.
pid_t Spawn(std::vector<std::string> pArguments, posix_spawn_file_actions_t& pActions) {
    std::vector<char*> argv;
    for (std::string& argument : pArguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &pActions, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return child;
}

void BM_ColdStartToHomeFrame(benchmark::State& pState) {
    const std::string app = AppPath();
    const std::string data = Dolls().Root().string();
    for (auto _ : pState) {
        int ready[2];
        if (pipe(ready) != 0) {
            pState.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        const auto started = std::chrono::steady_clock::now();
        const pid_t child =
            Spawn({app, "--headless", "--data-dir", data, "--ready-fd", std::to_string(ready[1])}, actions);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        char line[16];
        const ssize_t got = read(ready[0], line, sizeof line);
        const auto shown = std::chrono::steady_clock::now();
        // Read on to the end, so the app's last report never meets a closed pipe.
        for (char rest[256]; read(ready[0], rest, sizeof rest) > 0;) {
        }
        close(ready[0]);
        int status = 0;
        if (child > 0) {
            waitpid(child, &status, 0);
        }
        if (child <= 0 || got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            pState.SkipWithError("the app did not reach the home screen");
            return;
        }
        pState.SetIterationTime(std::chrono::duration<double>(shown - started).count());
    }
}
BENCHMARK(BM_ColdStartToHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HomeMemoryAfterFill(benchmark::State& pState) {
    const std::string app = AppPath();
    const std::string data = Dolls().Root().string();
    double residentMegabytes = 0;
    double peakMegabytes = 0;
    for (auto _ : pState) {
        int report[2];
        if (pipe(report) != 0) {
            pState.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, report[0]);
        const pid_t child = Spawn({app, "--headless", "--data-dir", data, "--frames", std::to_string(FILL_FRAMES),
                                   "--ready-fd", std::to_string(report[1])},
                                  actions);
        posix_spawn_file_actions_destroy(&actions);
        close(report[1]);
        std::string lines;
        char buffer[256];
        for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) {
            lines.append(buffer, static_cast<size_t>(got));
        }
        close(report[0]);
        int status = 0;
        rusage usage{};
        if (child <= 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            pState.SkipWithError("the app did not run its frames");
            return;
        }
        const size_t rss = lines.find("rss ");
        if (rss == std::string::npos) {
            pState.SkipWithError("the app did not report its memory");
            return;
        }
        residentMegabytes = std::stod(lines.substr(rss + 4)) / (1024.0 * 1024.0);
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    // What the home screen holds once the list is full, and the most the run ever held.
    pState.counters["rss_after_fill_MB"] = residentMegabytes;
    pState.counters["peak_rss_MB"] = peakMegabytes;
}
BENCHMARK(BM_HomeMemoryAfterFill)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
