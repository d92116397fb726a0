#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppInfo.h"
#include "app/RecordCommands.h"
#include "engine/platform/DataFolders.h"

namespace {

void PrintUsage() {
    std::printf(
        "Usage: figurio [options] [list | check FILE]\n"
        "  list               print the saved dolls, newest first: id, name, picture\n"
        "  check FILE         print a doll record in canonical form, or why it is unreadable\n"
        "  --data-dir DIR     keep dolls, settings and the log in DIR\n"
        "  --version          print the version and exit\n"
        "  --help             print this text and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data-dir" || argument.starts_with("--data-dir=")) {
            std::string folder = argument.size() > 10 ? argument.substr(11) : std::string();
            if (argument.size() == 10) {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "figurio: --data-dir needs a folder\n");
                    return 2;
                }
                folder = argv[++i];
            }
            engine::DataFolders::SetDataRoot(folder);
            continue;
        }
        if (argument == "list" || argument == "check") {
            const std::vector<std::string> command(argv + i, argv + argc);
            return figurio::RecordCommands::Run(command, std::cout, std::cerr).value_or(2);
        }
        if (argument == "--version") {
            std::printf("figurio %s\n", std::string(figurio::AppVersion()).c_str());
            return 0;
        }
        if (argument == "--help") {
            PrintUsage();
            return 0;
        }
    }
    engine::DataFolders::StartLogFile();
    std::fprintf(stderr, "figurio: the window is not built yet; try --version\n");
    return 1;
}
