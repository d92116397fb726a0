#include "engine/render/Compositor.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/render/BlendModes.h"
#include "engine/render/PlacedSpriteCache.h"
#include "engine/render/SpriteSampler.h"

namespace engine {

namespace {

constexpr int MIN_BAND_ROWS = 8;
constexpr int MAX_BAND_ROWS = 32;

// Layers are read row by row, a few hundred pixels at a time, which is too short a run for the
// processor's own prefetching to get going; asking for a row a little ahead hides the wait.
constexpr int PREFETCH_ROWS = 2;

void PrefetchRow(const uint32_t* pPixels, int pCount) {
    const char* bytes = reinterpret_cast<const char*>(pPixels);
    for (int offset = 0; offset < pCount * 4; offset += 64) {
        __builtin_prefetch(bytes + offset);
    }
}

// The pixels of a layer that cover target row columns [x, x + count).
struct SourceRun {
    const uint32_t* pixels = nullptr;
    int x = 0;
    int count = 0;
};

int DefaultThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace

Compositor::Compositor(int pThreadCount) { SetThreadCount(pThreadCount); }

Compositor::~Compositor() = default;

void Compositor::SetThreadCount(int pThreadCount) {
    const int count = pThreadCount <= 0 ? DefaultThreadCount() : pThreadCount;
    if (_pool && count == _threadCount) {
        return;
    }
    _pool.reset();
    _threadCount = count;
    _pool = std::make_unique<RenderThreadPool>(count);
    _scratch.assign(static_cast<size_t>(count), Scratch{});
}

void Compositor::Render(const DrawList& pCommands, RenderTarget& pTarget) {
    Render(pCommands, pTarget, pTarget.Bounds());
}

void Compositor::Render(const DrawList& pCommands, RenderTarget& pTarget, RectInt pRegion) {
    const RectInt region = Intersect(pRegion, pTarget.Bounds());
    if (region.IsEmpty() || pCommands.empty()) {
        return;
    }
    int rows = _bandHeight;
    if (rows <= 0) {
        // Bands short enough that a band of the target stays in cache while every layer is
        // drawn over it, and several bands per thread to even out partial layers.
        rows = std::clamp(region.height / (_threadCount * 4), MIN_BAND_ROWS, MAX_BAND_ROWS);
    }
    const int bands = (region.height + rows - 1) / rows;
    const auto drawBand = [&](int pBand, int pSlot) {
        const int top = region.y + pBand * rows;
        const RectInt band{region.x, top, region.width, std::min(rows, region.YMax() - top)};
        RenderRegion(pCommands, pTarget, band, _scratch[static_cast<size_t>(pSlot)]);
    };
    if (_threadCount == 1) {
        for (int band = 0; band < bands; ++band) {
            drawBand(band, 0);
        }
        return;
    }
    _pool->Run(bands, drawBand);
}

void Compositor::RenderRegion(const DrawList& pCommands, RenderTarget& pTarget, RectInt pRegion, Scratch& pScratch) {
    for (const DrawCommand& command : pCommands) {
        DrawCommandInRegion(command, pTarget, pRegion, pScratch);
    }
}

void Compositor::DrawCommandInRegion(const DrawCommand& pCommand, RenderTarget& pTarget, RectInt pRegion,
                                     Scratch& pScratch) {
    const RectInt area = Intersect(Intersect(pCommand.bounds, pRegion), pTarget.Bounds());
    if (area.IsEmpty() || !pCommand.sprite) {
        return;
    }
    const TintedSprite& sprite = *pCommand.sprite;
    // Straight pixels are only ever recorded for whole-pixel normal draws.
    assert(sprite.form == PixelForm::Premultiplied || (pCommand.integerPlacement && pCommand.blend == BlendMode::Normal));
    const ClipMask* mask = pCommand.mask.get();
    const uint8_t opacity = pCommand.opacity;

    // With a mask, coverage is the mask row, scaled by opacity when that is not full.
    const auto coverageFor = [&](int pY, int pX, int pCount) -> const uint8_t* {
        if (mask == nullptr) {
            return nullptr;
        }
        const uint8_t* row = mask->Row(pY) + (pX - mask->area.x);
        if (opacity == 255) {
            return row;
        }
        if (pScratch.coverage.size() < static_cast<size_t>(pCount)) {
            pScratch.coverage.resize(static_cast<size_t>(pCount));
        }
        for (int i = 0; i < pCount; ++i) {
            pScratch.coverage[static_cast<size_t>(i)] = static_cast<uint8_t>(DivideBy255(row[i] * opacity));
        }
        return pScratch.coverage.data();
    };

    // The row loop of the paths whose pixels already lie on target pixels: pRowAt(y) gives the
    // covered run of target row y.
    const auto blendRows = [&](RectInt pRows, auto pRowAt) {
        for (int y = pRows.y; y < pRows.YMax(); ++y) {
            if (y + PREFETCH_ROWS < pRows.YMax()) {
                const SourceRun ahead = pRowAt(y + PREFETCH_ROWS);
                PrefetchRow(ahead.pixels, ahead.count);
            }
            const SourceRun run = pRowAt(y);
            if (run.count <= 0) {
                continue;
            }
            uint32_t* target = pTarget.Row(y) + run.x;
            const uint8_t* coverage = coverageFor(y, run.x, run.count);
            if (sprite.form == PixelForm::Straight) {
                BlendModes::OverStraightRow(target, run.pixels, run.count, coverage, opacity);
            } else {
                BlendModes::BlendRow(pCommand.blend, target, run.pixels, run.count, coverage, opacity);
            }
        }
    };

    if (pCommand.integerPlacement) {
        blendRows(area, [&](int pY) {
            const int sourceY = pY - pCommand.offsetY;
            const TintedSprite::RowSpan span = sprite.spans[static_cast<size_t>(sourceY)];
            const int x0 = std::max(area.x, pCommand.offsetX + span.begin);
            const int x1 = std::min(area.XMax(), pCommand.offsetX + span.end);
            return x0 < x1 ? SourceRun{sprite.Row(sourceY) + (x0 - pCommand.offsetX), x0, x1 - x0} : SourceRun{};
        });
        return;
    }

    if (pCommand.placed) {
        const PlacedSprite& placed = *pCommand.placed;
        const RectInt rows = Intersect(area, placed.area);
        blendRows(rows, [&](int pY) {
            const SpriteSampler::ColumnSpan span = placed.Span(pY);
            const int x0 = std::max(rows.x, placed.area.x + span.begin);
            const int x1 = std::min(rows.XMax(), placed.area.x + span.end);
            return x0 < x1 ? SourceRun{placed.Row(pY) + (x0 - placed.area.x), x0, x1 - x0} : SourceRun{};
        });
        return;
    }

    if (pCommand.padEdges && sprite.width == 1 && sprite.height == 1) {
        // A padded one-pixel sprite (a solid fill) samples to its own colour everywhere it
        // covers, so one row of that colour serves every row of the area.
        if (pScratch.pixels.size() < static_cast<size_t>(area.width)) {
            pScratch.pixels.resize(static_cast<size_t>(area.width));
        }
        std::fill_n(pScratch.pixels.data(), area.width, sprite.pixels[0]);
        for (int y = area.y; y < area.YMax(); ++y) {
            BlendModes::BlendRow(pCommand.blend, pTarget.Row(y) + area.x, pScratch.pixels.data(), area.width,
                                 coverageFor(y, area.x, area.width), opacity);
        }
        return;
    }

    const size_t needed = static_cast<size_t>(area.width) * area.height;
    if (pScratch.pixels.size() < needed) {
        pScratch.pixels.resize(needed);
    }
    if (pScratch.spans.size() < static_cast<size_t>(area.height)) {
        pScratch.spans.resize(static_cast<size_t>(area.height));
    }
    // Only the columns the sprite reaches are blended: a rotated layer's bounding box is
    // mostly empty, and a transparent source leaves every blend mode's target as it is.
    SpriteSampler::Resample(sprite, pCommand.transform, area, pScratch.pixels.data(), pCommand.padEdges,
                            pScratch.spans.data());
    for (int y = area.y; y < area.YMax(); ++y) {
        const SpriteSampler::ColumnSpan span = pScratch.spans[static_cast<size_t>(y - area.y)];
        if (span.begin >= span.end) {
            continue;
        }
        const uint32_t* source = pScratch.pixels.data() + static_cast<size_t>(y - area.y) * area.width + span.begin;
        const int x = area.x + span.begin;
        BlendModes::BlendRow(pCommand.blend, pTarget.Row(y) + x, source, span.end - span.begin,
                             coverageFor(y, x, span.end - span.begin), opacity);
    }
}

}  // namespace engine
