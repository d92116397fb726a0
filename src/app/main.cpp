#include <cstdio>
#include <cstring>
#include <string>

#include "app/AppInfo.h"

namespace {

void PrintUsage() {
    std::printf(
        "Usage: figurio [options]\n"
        "  --version          print the version and exit\n"
        "  --help             print this text and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--version") {
            std::printf("figurio %s\n", std::string(figurio::AppVersion()).c_str());
            return 0;
        }
        if (argument == "--help") {
            PrintUsage();
            return 0;
        }
    }
    std::fprintf(stderr, "figurio: the window is not built yet; try --version\n");
    return 1;
}
