/*
 * Gathers the strings stored under "_text" in the prefab JSON files below the assets' Resources
 * folder, and fails for one that contains "colour" in any letter case. The file name travels with
 * the text, so a failure points to its source.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace figurio {
namespace {

struct ShownText {
    std::string file;
    std::string text;
};

// A "_text" that is not a string is searched like any other value; numbers, booleans and null end
// the recursion.
void CollectTexts(const nlohmann::json& pNode, const std::string& pFile, std::vector<ShownText>& pOut) {
    if (pNode.is_object()) {
        for (const auto& [key, value] : pNode.items()) {
            if (key == "_text" && value.is_string()) {
                pOut.push_back({pFile, value.get<std::string>()});
            } else {
                CollectTexts(value, pFile, pOut);
            }
        }
    } else if (pNode.is_array()) {
        for (const nlohmann::json& item : pNode) {
            CollectTexts(item, pFile, pOut);
        }
    }
}

// Every label the ready-made views show.
std::vector<ShownText> PrefabTexts() {
    std::vector<ShownText> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".prefab.json")) {
            continue;
        }
        std::ifstream in(entry.path());
        CollectTexts(nlohmann::json::parse(in), name, texts);
    }
    return texts;
}

// The titles the colour panel shows say "Color" ("Pick a Color", "Pick 2 Colors!"), so every
// other text on screen spells it that way too.
TEST(PrefabTexts, SpellColorTheWayThePanelTitlesDo) {
    const std::vector<ShownText> texts = PrefabTexts();
    // Without this floor, a renamed key or suffix would leave the loop empty and the test passing.
    ASSERT_GT(texts.size(), 20u);
    for (const ShownText& shown : texts) {
        std::string lower = shown.text;
        for (char& c : lower) {
            // std::tolower is undefined for negative values, which UTF-8 bytes become where char
            // is signed.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(lower.find("colour"), std::string::npos) << shown.file << ": " << shown.text;
    }
}

}  // namespace
}  // namespace figurio
