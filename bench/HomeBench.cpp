// Home screen figures: what one card's picture costs a worker (its stored thumbnail read, or
// the doll picture read, decoded and shrunk the first time), what opening the saved-doll panel
// costs (the full picture), and what choosing the cards that hold pictures costs a frame of a
// scrolling list. The picture is a 1080 x 1080 portrait of flat shapes, as doll pictures are.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DollThumbnailCache.h"
#include "engine/core/Log.h"
#include "engine/core/TextFolding.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Guid.h"
#include "engine/render/PngEncoder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "harness/UiHarness.h"
#include "shell/home/DollAvatarButtonLoaded.h"
#include "shell/home/DollCardPictures.h"
#include "shell/home/DollListOrder.h"
#include "shell/home/DollListPopulator.h"

namespace {

namespace fs = std::filesystem;

// A temp folder holding one doll-like picture, removed at the end.
class PictureFile {
public:
    PictureFile() : _folder(fs::temp_directory_path() / ("figurio-bench-" + engine::Guid::NewGuid())) {
        fs::create_directories(_folder);
        engine::DataFolders::SetDataRoot(_folder);
        engine::Texture picture(1080, 1080);
        for (int y = 0; y < 1080; ++y) {
            for (int x = 0; x < 1080; ++x) {
                const int64_t dx = x - 540;
                const int64_t faceY = y - 520;
                const int64_t bodyY = y - 1080;
                engine::Color32 colour{0xDD, 0xF1, 0xEE, 0xFF};
                if (dx * dx + bodyY * bodyY < 350 * 350) {
                    colour = {0xFF, 0x7A, 0x6B, 0xFF};
                } else if (dx * dx * 235 * 235 + faceY * faceY * 205 * 205 < int64_t{205} * 205 * 235 * 235) {
                    colour = {0xF6, 0xD3, 0xB8, 0xFF};
                } else if (dx * dx + (y - 430) * (y - 430) < 260 * 260) {
                    colour = {0x3B, 0x2A, 0x20, 0xFF};
                }
                picture.SetPixel(x, y, colour);
            }
        }
        _path = (_folder / "DollPicture-bench.png").string();
        (void)engine::PngEncoder::EncodeFile(_path, picture);
    }
    ~PictureFile() {
        engine::DataFolders::SetDataRoot({});
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    const std::string& Path() const { return _path; }

private:
    fs::path _folder;
    std::string _path;
};

// A list button on a later fill: the thumbnail comes from the cache.
void BM_ListButtonThumbnail(benchmark::State& pState) {
    PictureFile file;
    engine::LogSettings::SetEchoToStandardError(false);
    (void)figurio::DollListPopulator::LoadPicture(file.Path(), figurio::DollListPopulator::THUMBNAIL_SIDE);
    for (auto _ : pState) {
        engine::SpritePtr sprite = figurio::DollListPopulator::LoadPicture(file.Path(), figurio::DollListPopulator::THUMBNAIL_SIDE);
        benchmark::DoNotOptimize(sprite);
    }
    engine::LogSettings::SetEchoToStandardError(true);
}
BENCHMARK(BM_ListButtonThumbnail)->Unit(benchmark::kMillisecond);

// A list button the first time its doll is listed: decode, shrink, store the thumbnail.
void BM_ListButtonThumbnailFirstFill(benchmark::State& pState) {
    PictureFile file;
    engine::LogSettings::SetEchoToStandardError(false);
    for (auto _ : pState) {
        pState.PauseTiming();
        std::error_code ignored;
        fs::remove_all(figurio::DollThumbnailCache::Folder(), ignored);
        pState.ResumeTiming();
        engine::SpritePtr sprite = figurio::DollListPopulator::LoadPicture(file.Path(), figurio::DollListPopulator::THUMBNAIL_SIDE);
        benchmark::DoNotOptimize(sprite);
    }
    engine::LogSettings::SetEchoToStandardError(true);
}
BENCHMARK(BM_ListButtonThumbnailFirstFill)->Unit(benchmark::kMillisecond);

void BM_SavedDollPanelPicture(benchmark::State& pState) {
    PictureFile file;
    engine::LogSettings::SetEchoToStandardError(false);
    for (auto _ : pState) {
        engine::SpritePtr sprite = figurio::DollListPopulator::LoadPicture(file.Path(), 0);
        benchmark::DoNotOptimize(sprite);
    }
    engine::LogSettings::SetEchoToStandardError(true);
}
BENCHMARK(BM_SavedDollPanelPicture)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What the list spends a frame, while it scrolls, on choosing which cards hold pictures: every
// card's place against the view. The pictures themselves are the placeholder, so nothing is
// decoded; the view moves each time, as in a scroll.
void BM_CardPicturesWhileScrolling(benchmark::State& pState) {
    engine::LogSettings::SetEchoToStandardError(false);
    engine::UiHarness ui(1080, 1920);
    engine::Canvas* canvas = ui.CreateCanvas();
    const int cards = static_cast<int>(pState.range(0));
    auto pictures = std::make_shared<figurio::DollCardPictures>(figurio::DollListPopulator::THUMBNAIL_SIDE);
    pictures->SetMissingPicture(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4), "missing"));
    engine::GameObject* content = engine::UiHarness::CreateRect("Content", &canvas->GetGameObject(), {0, 0, 1080, 1920});
    for (int i = 0; i < cards; ++i) {
        const float x = (i % 2) * 520.0f;
        const float y = 1920.0f - 644.0f * static_cast<float>(i / 2 + 1);
        engine::GameObject* card = engine::UiHarness::CreateRect("Card", content, {x, y, 480, 600});
        auto* button = card->AddComponent<figurio::DollAvatarButtonLoaded>();
        button->SetDollImage(engine::UiHarness::CreateRect("Picture", card, {22, 142, 436, 436})->AddComponent<engine::Image>());
        pictures->Add(*button, "");
    }
    ui.RunFrame();
    float offset = 0;
    for (auto _ : pState) {
        offset = offset > 644.0f * cards / 2 ? 0 : offset + 37;
        pictures->Update(engine::Rect{0, 1920.0f - 1730.0f - offset, 1080, 1730});
    }
    benchmark::DoNotOptimize(pictures->ShownCount());
    engine::LogSettings::SetEchoToStandardError(true);
}
BENCHMARK(BM_CardPicturesWhileScrolling)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// 2,000 names in several scripts, as a large library has them.
std::vector<figurio::DollListOrder::Card> NamedCards(size_t pCount) {
    const char* stems[] = {"Zoë", "émile", "Maya", "Σοφία", "Алёна", "さくら", "Leo", "Ｍａｙａ"};
    std::vector<figurio::DollListOrder::Card> cards;
    for (size_t i = 0; i < pCount; ++i) {
        cards.push_back({i, engine::TextFolding::Fold(std::string(stems[i % 8]) + " " + std::to_string(i))});
    }
    return cards;
}

// What a keystroke in the search field costs before layout: folding the query and looking for
// it in every folded name, with the cards put in name order.
void BM_SearchTwoThousandNames(benchmark::State& pState) {
    const std::vector<figurio::DollListOrder::Card> cards = NamedCards(2000);
    for (auto _ : pState) {
        const std::string needle = engine::TextFolding::FoldQuery("ZOE 1");
        const std::vector<size_t> order = figurio::DollListOrder::Arrange(cards, figurio::DollListOrder::Kind::NameAToZ);
        size_t found = 0;
        for (size_t index : order) {
            found += cards[index].foldedName.find(needle) != std::string::npos ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchTwoThousandNames)->Unit(benchmark::kMicrosecond);

// What the fill spends folding the names of 2,000 records.
void BM_FoldTwoThousandNames(benchmark::State& pState) {
    for (auto _ : pState) {
        benchmark::DoNotOptimize(NamedCards(2000));
    }
}
BENCHMARK(BM_FoldTwoThousandNames)->Unit(benchmark::kMicrosecond);

}  // namespace
