#include "engine/ui/UiRenderer.h"

#include <iterator>
#include <vector>

#include "engine/core/ChangeTracker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiBlur.h"

namespace engine {

UiRenderer::UiRenderer(int pThreadCount) : _compositor(pThreadCount) { _compositor.SetCache(TintCache::ForScreen()); }

namespace {

bool SameMask(const ClipMaskPtr& pA, const ClipMaskPtr& pB) {
    if (pA == pB) {
        return true;
    }
    if (!pA || !pB) {
        return false;
    }
    return pA->area == pB->area && pA->coverage == pB->coverage;
}

bool SameDraw(const DrawCommand& pA, const DrawCommand& pB) {
    return pA.sprite == pB.sprite && pA.transform == pB.transform && pA.blend == pB.blend &&
           pA.opacity == pB.opacity && pA.bounds == pB.bounds && pA.integerPlacement == pB.integerPlacement && pA.padEdges == pB.padEdges && pA.offsetX == pB.offsetX &&
           pA.offsetY == pB.offsetY && SameMask(pA.mask, pB.mask);
}

bool Overlap(const RectInt& pA, const RectInt& pB) { return !Intersect(pA, pB).IsEmpty(); }

// The rectangles the draws between the common first and last draws of two lists cover: a
// changed, added or removed layer in the middle touches only that stretch. When the stretch
// pairs draw for draw, each changed pair gives its own rectangle (overlapping ones merged), so
// two small changes far apart (a layer on the stage and a handle under it) redraw two small
// areas rather than everything between them; otherwise the stretch's union.
std::vector<RectInt> ChangedBounds(const DrawList& pBefore, const DrawList& pAfter) {
    size_t head = 0;
    while (head < pBefore.size() && head < pAfter.size() && SameDraw(pBefore[head], pAfter[head])) {
        ++head;
    }
    size_t tail = 0;
    while (tail < pBefore.size() - head && tail < pAfter.size() - head &&
           SameDraw(pBefore[pBefore.size() - 1 - tail], pAfter[pAfter.size() - 1 - tail])) {
        ++tail;
    }
    std::vector<RectInt> regions;
    if (pBefore.size() == pAfter.size()) {
        for (size_t i = head; i < pBefore.size() - tail; ++i) {
            if (!SameDraw(pBefore[i], pAfter[i])) {
                regions.push_back(Union(pBefore[i].bounds, pAfter[i].bounds));
            }
        }
    } else {
        RectInt changed;
        for (size_t i = head; i < pBefore.size() - tail; ++i) {
            changed = Union(changed, pBefore[i].bounds);
        }
        for (size_t i = head; i < pAfter.size() - tail; ++i) {
            changed = Union(changed, pAfter[i].bounds);
        }
        regions.push_back(changed);
    }
    // Merged until no two overlap, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < regions.size() && !merged; ++i) {
            for (size_t j = i + 1; j < regions.size(); ++j) {
                if (Overlap(regions[i], regions[j])) {
                    regions[i] = Union(regions[i], regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    std::erase_if(regions, [](const RectInt& pRegion) { return pRegion.IsEmpty(); });
    return regions;
}

}  // namespace

bool UiRenderer::Render(RenderTarget& pTarget, bool pForce) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    const bool sameSize = width == _renderedWidth && height == _renderedHeight && pTarget.Width() == width &&
                          pTarget.Height() == height;
    if (!pForce && ChangeTracker::Version() == _renderedVersion && sameSize) {
        return false;
    }
    if (pTarget.Width() != width || pTarget.Height() != height) {
        pTarget.Resize(width, height);
    }
    _passes.clear();
    for (const Canvas* canvas : Canvas::ActiveCanvases()) {
        RecordCanvas(*canvas, width, height);
    }
    RecordOverlay(width, height);
    std::vector<RectInt> changed;
    if (!pForce && sameSize && ChangedRegion(_renderedPasses, _passes, changed)) {
        _lastRedrawn = {};
        _lastRedrawnRegions.clear();
        for (RectInt region : changed) {
            region = Intersect(region, pTarget.Bounds());
            if (region.IsEmpty()) {
                continue;
            }
            pTarget.Clear(_clearColor, region);
            for (const Pass& pass : _passes) {
                _compositor.Render(pass.commands, pTarget, region);
            }
            _lastRedrawn = Union(_lastRedrawn, region);
            _lastRedrawnRegions.push_back(region);
        }
        if (!_lastRedrawnRegions.empty()) {
            ++_compositedFrames;
        }
    } else {
        pTarget.Clear(_clearColor);
        ExecutePasses(pTarget);
        _lastRedrawn = pTarget.Bounds();
        _lastRedrawnRegions = {_lastRedrawn};
        ++_compositedFrames;
    }
    std::swap(_renderedPasses, _passes);
    _renderedVersion = ChangeTracker::Version();
    _renderedWidth = width;
    _renderedHeight = height;
    return true;
}

bool UiRenderer::ChangedRegion(const std::vector<Pass>& pBefore, const std::vector<Pass>& pAfter,
                               std::vector<RectInt>& pRegions) const {
    // A blur spreads any change beneath it; frames with one are redrawn whole.
    if (pBefore.size() != 1 || pAfter.size() != 1) {
        return false;
    }
    pRegions = ChangedBounds(pBefore.front().commands, pAfter.front().commands);
    return true;
}

void UiRenderer::RenderCanvas(const Canvas& pCanvas, RenderTarget& pTarget) {
    std::vector<Pass> saved = std::move(_passes);
    _passes.clear();
    RecordCanvas(pCanvas, pTarget.Width(), pTarget.Height());
    ExecutePasses(pTarget);
    _passes = std::move(saved);
}

void UiRenderer::RecordCanvas(const Canvas& pCanvas, int pWidth, int pHeight) {
    const float scale = pCanvas.ScaleFactorAt(pWidth, pHeight);
    // Canvas space is y-up from the bottom-left; target pixels are y-down from the top-left.
    _canvasToTarget = Matrix2D{scale, 0, 0, -scale, 0, static_cast<float>(pHeight)};
    Painter painter(_compositor.Cache(), pWidth, pHeight);
    if (_passes.empty()) {
        _passes.emplace_back();
    }
    if (pCanvas.IsActiveAndEnabled()) {
        // What lies beneath a blur must be on the target before it can be blurred, so the
        // draws so far end a pass that the blur closes.
        CanvasPainter::Paint(pCanvas.GetGameObject(), painter, _canvasToTarget,
                             [this](const UiBlur& pBlur, RectInt pRegion, Painter& pPainter) {
                                 DrawList commands = pPainter.TakeCommands();
                                 Pass& pass = _passes.back();
                                 pass.commands.insert(pass.commands.end(), std::make_move_iterator(commands.begin()),
                                                      std::make_move_iterator(commands.end()));
                                 pass.blur = &pBlur;
                                 pass.blurRegion = pRegion;
                                 _passes.emplace_back();
                             });
    }
    DrawList commands = painter.TakeCommands();
    DrawList& last = _passes.back().commands;
    last.insert(last.end(), std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end()));
}

void UiRenderer::RecordOverlay(int pWidth, int pHeight) {
    const ImmediateGui& gui = ImmediateGui::Shared();
    const EventSystem* events = EventSystem::Current();
    const std::optional<FocusNavigator::Ring> ring = events ? events->Navigator().CurrentRing() : std::nullopt;
    if (gui.IsEmpty() && !ring) {
        return;
    }
    Painter painter(_compositor.Cache(), pWidth, pHeight);
    // The ring goes under the debug readout, over every canvas: the last draws of the frame,
    // so a moved ring redraws only where it was and where it is.
    if (ring) {
        FocusRing::Paint(painter, *ring);
    }
    gui.Paint(painter);
    if (_passes.empty()) {
        _passes.emplace_back();
    }
    DrawList commands = painter.TakeCommands();
    DrawList& last = _passes.back().commands;
    last.insert(last.end(), std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end()));
}

void UiRenderer::ExecutePasses(RenderTarget& pTarget) {
    for (const Pass& pass : _passes) {
        _compositor.Render(pass.commands, pTarget);
        if (pass.blur != nullptr && !pass.blurRegion.IsEmpty()) {
            pass.blur->Apply(pTarget, pass.blurRegion);
        }
    }
}

}  // namespace engine
