/*
 * Gives the art tests their data from disk: JSON assets parsed from a folder, and PNG files
 * decoded to RGBA with their place in the doll frame. Asset paths and sprite paths are relative to
 * the resources root and have no extension, whereas ReadPicture takes a complete file path. A
 * missing folder yields an empty list, broken JSON throws, and a picture that cannot be read
 * yields nullopt.
 */
#include "art/ArtStore.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace figurio::arttest {

std::filesystem::path ResourcesRoot() { return std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"; }

std::vector<Asset> LoadFolder(const std::string& pFolder) {
    std::vector<Asset> assets;
    std::filesystem::path root = ResourcesRoot() / pFolder;
    if (!std::filesystem::exists(root)) return assets;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes every run visit the assets alike.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream input(file);
        // With exceptions off, a parse error comes back as a discarded value, so the throw below
        // can name the file.
        nlohmann::json data = nlohmann::json::parse(input, nullptr, false);
        if (data.is_discarded()) throw std::runtime_error("not JSON: " + file.string());
        std::string relative = std::filesystem::relative(file, ResourcesRoot()).replace_extension().generic_string();
        assets.push_back({relative, std::move(data)});
    }
    return assets;
}

bool SpriteExists(const std::string& pResourcePath) {
    // Without the empty check, an empty path would ask for a file called just ".png".
    return !pResourcePath.empty() && std::filesystem::is_regular_file(ResourcesRoot() / (pResourcePath + ".png"));
}

std::optional<Picture> ReadPicture(const std::filesystem::path& pFile) {
    FILE* file = std::fopen(pFile.c_str(), "rb");
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Picture picture;
    // With no error handlers given, libpng reports a failure by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return std::nullopt;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // These four steps turn palette, grey and 16-bit files into 8-bit RGBA, opaque where the file
    // has no alpha; the four-byte pixel size below relies on it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    picture.width = int(png_get_image_width(png, info));
    picture.height = int(png_get_image_height(png, info));
    picture.rgba.resize(size_t(picture.width) * size_t(picture.height) * 4);
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) rows[size_t(y)] = picture.rgba.data() + size_t(y) * size_t(picture.width) * 4;
    png_read_image(png, rows.data());
    // Also reads the chunks after the pixels, so text stored there is found too.
    png_read_end(png, info);
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(texts[i].key, "figurio:frame") == 0 &&
            std::sscanf(texts[i].text, "%d %d %d %d", &picture.frameX, &picture.frameY, &picture.frameWidth,
                        &picture.frameHeight) == 4)
            picture.hasFrame = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return picture;
}

}  // namespace figurio::arttest
