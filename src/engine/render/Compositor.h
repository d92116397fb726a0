#pragma once

#include <memory>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderThreadPool.h"
#include "engine/render/SpriteSampler.h"
#include "engine/render/TintCache.h"

namespace engine {

// Executes recorded draws into a render target. A large target is cut into horizontal
// bands drawn on a small thread pool; every band replays the same commands clipped to its
// rows, and a pixel's value never depends on the band that drew it, so any thread count
// gives the same bytes.
class Compositor {
public:
    // pThreadCount 0 means one thread per core.
    explicit Compositor(int pThreadCount = 0);
    ~Compositor();

    int ThreadCount() const { return _threadCount; }
    void SetThreadCount(int pThreadCount);
    int BandHeight() const { return _bandHeight; }
    // Rows per band; 0 picks a height from the target and the thread count.
    void SetBandHeight(int pRows) { _bandHeight = pRows; }

    TintCache& Cache() { return *_cache; }
    // Compositors that draw the same layers (the screen and an off-screen picture of them) can
    // share one cache, so a layer tinted for one is not tinted again for the other.
    const std::shared_ptr<TintCache>& SharedCache() const { return _cache; }
    void SetCache(std::shared_ptr<TintCache> pCache) { _cache = std::move(pCache); }

    void Render(const DrawList& pCommands, RenderTarget& pTarget);
    // Redraws only pRegion (target pixels); the rest of the target is left as it is.
    void Render(const DrawList& pCommands, RenderTarget& pTarget, RectInt pRegion);

    // Per-thread working memory of a band.
    struct Scratch {
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> coverage;
        std::vector<SpriteSampler::ColumnSpan> spans;
    };
    // Draws every command clipped to pRegion on the calling thread.
    static void RenderRegion(const DrawList& pCommands, RenderTarget& pTarget, RectInt pRegion, Scratch& pScratch);

private:
    static void DrawCommandInRegion(const DrawCommand& pCommand, RenderTarget& pTarget, RectInt pRegion,
                                    Scratch& pScratch);

    int _threadCount = 1;
    int _bandHeight = 0;
    std::unique_ptr<RenderThreadPool> _pool;
    std::vector<Scratch> _scratch;
    std::shared_ptr<TintCache> _cache = std::make_shared<TintCache>();
};

}  // namespace engine
