// figurio_art_tool: the pixel half of the art pipeline. The Node script renders SVG parts with
// rsvg-convert and hands this tool one JSON job per part (split, derive, trim, write).
//   figurio_art_tool job  <job.json> [<job.json> ...]
//   figurio_art_tool sheet <sheet.json>
#include "ArtJob.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: figurio_art_tool job|sheet <file.json> ...\n");
        return 2;
    }
    std::string command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::ifstream input(argv[i]);
        nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
        if (document.is_discarded()) {
            std::fprintf(stderr, "figurio_art_tool: %s is not JSON\n", argv[i]);
            return 1;
        }
        std::string error;
        bool ok = false;
        try {
            ok = command == "sheet" ? figurio::art::RunSheet(document, error) : figurio::art::RunJob(document, error);
        } catch (const std::exception& exception) {
            error = exception.what();
        }
        if (!ok) {
            std::fprintf(stderr, "figurio_art_tool: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
    }
    return 0;
}
