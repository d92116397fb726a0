// Makes the four feature bundles from the built resource store, for a content server to serve:
//   figurio_bundle_tool <resources folder> <output folder>
// writes <output>/beards, hairstyles, outfits and sweaters.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BundleWriter.h"

namespace {

// One bundle to make: localName is both the output file's name, without an extension, and the
// prefix of its error messages. The folders are relative to the resources folder.
struct Family {
    const char* localName;
    std::vector<std::string> folders;
};

}  // namespace

// Returns 2 for wrong usage and 1 at the first family that fails. Bundles written before that stay
// in place, and later ones are not attempted.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    const std::filesystem::path out = argv[2];
    const std::vector<Family> families = {
        {"beards", {"Art/Beards", "Beards"}},
        {"hairstyles", {"Art/Hairstyles", "Hairstyles"}},
        {"outfits", {"Art/Outfits", "Outfits"}},
        {"sweaters", {"Art/Sweaters", "Sweaters"}},
    };
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (const Family& family : families) {
        // Both folders of a family must exist, since Collect reports a missing one as an error.
        auto files = figurio::tools::BundleWriter::Collect(resources, family.folders);
        if (files.IsError()) {
            std::fprintf(stderr, "%s: %s\n", family.localName, files.GetError().message.c_str());
            return 1;
        }
        if (auto written = figurio::tools::BundleWriter::WriteBundle(out / family.localName, files.Value());
            written.IsError()) {
            std::fprintf(stderr, "%s: %s\n", family.localName, written.GetError().message.c_str());
            return 1;
        }
    }
    return 0;
}
