#include "engine/ui/UiBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ChangeTracker.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/render/Blur.h"
#include "engine/render/RenderTarget.h"

namespace engine {

void UiBlur::SetInterpolation(float pValue) {
    pValue = Clamp01(pValue);
    if (pValue == _interpolation) {
        return;
    }
    _interpolation = pValue;
    ChangeTracker::MarkChanged();
}

void UiBlur::SetDownsample(int pValue) {
    pValue = std::clamp(pValue, 0, 4);
    if (pValue == _downsample) {
        return;
    }
    _downsample = pValue;
    ChangeTracker::MarkChanged();
}

void UiBlur::SetIterations(int pValue) {
    pValue = std::max(0, pValue);
    if (pValue == _iterations) {
        return;
    }
    _iterations = pValue;
    ChangeTracker::MarkChanged();
}

void UiBlur::Apply(RenderTarget& pTarget, RectInt pRegion) const {
    const int x0 = std::max(0, pRegion.x);
    const int y0 = std::max(0, pRegion.y);
    const int x1 = std::min(pTarget.Width(), pRegion.XMax());
    const int y1 = std::min(pTarget.Height(), pRegion.YMax());
    if (x1 <= x0 || y1 <= y0 || _iterations == 0 || _interpolation <= 0) {
        return;
    }
    const int width = x1 - x0;
    const int height = y1 - y0;
    const int factor = 1 << _downsample;
    const int smallWidth = std::max(1, (width + factor - 1) / factor);
    const int smallHeight = std::max(1, (height + factor - 1) / factor);

    // Shrink by averaging each factor x factor block (premultiplied, so clear pixels add no colour).
    std::vector<uint8_t> small(static_cast<size_t>(smallWidth) * smallHeight * 4);
    for (int sy = 0; sy < smallHeight; ++sy) {
        for (int sx = 0; sx < smallWidth; ++sx) {
            uint32_t sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int y = y0 + sy * factor; y < std::min(y1, y0 + (sy + 1) * factor); ++y) {
                const uint32_t* row = pTarget.Row(y);
                for (int x = x0 + sx * factor; x < std::min(x1, x0 + (sx + 1) * factor); ++x) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (row[x] >> (8 * c)) & 0xFF;
                    }
                    ++count;
                }
            }
            uint8_t* out = &small[(static_cast<size_t>(sy) * smallWidth + sx) * 4];
            for (int c = 0; c < 4; ++c) {
                out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    for (int i = 0; i < _iterations; ++i) {
        Blur::BlurPremultiplied(small.data(), small.data(), smallWidth, smallHeight, ITERATION_RADIUS);
    }

    // Grow back bilinearly and mix with the sharp picture.
    const auto mix = static_cast<uint32_t>(std::lround(_interpolation * 256));
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pTarget.Row(y);
        const float fy = std::clamp((static_cast<float>(y - y0) + 0.5f) / factor - 0.5f, 0.0f,
                                    static_cast<float>(smallHeight - 1));
        const int sy0 = static_cast<int>(fy);
        const int sy1 = std::min(smallHeight - 1, sy0 + 1);
        const float ty = fy - static_cast<float>(sy0);
        for (int x = x0; x < x1; ++x) {
            const float fx = std::clamp((static_cast<float>(x - x0) + 0.5f) / factor - 0.5f, 0.0f,
                                        static_cast<float>(smallWidth - 1));
            const int sx0 = static_cast<int>(fx);
            const int sx1 = std::min(smallWidth - 1, sx0 + 1);
            const float tx = fx - static_cast<float>(sx0);
            uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int pX, int pY) {
                    return static_cast<float>(small[(static_cast<size_t>(pY) * smallWidth + pX) * 4 + c]);
                };
                const float top = at(sx0, sy0) + (at(sx1, sy0) - at(sx0, sy0)) * tx;
                const float bottom = at(sx0, sy1) + (at(sx1, sy1) - at(sx0, sy1)) * tx;
                const auto blurred = static_cast<uint32_t>(std::lround(top + (bottom - top) * ty));
                const uint32_t sharp = (row[x] >> (8 * c)) & 0xFF;
                const uint32_t value = (sharp * (256 - mix) + blurred * mix + 128) >> 8;
                pixel |= std::min<uint32_t>(value, 255) << (8 * c);
            }
            // Rounding apart per channel must not leave a colour above its alpha.
            const uint32_t alpha = pixel >> 24;
            for (int c = 0; c < 3; ++c) {
                if (((pixel >> (8 * c)) & 0xFF) > alpha) {
                    pixel = (pixel & ~(0xFFu << (8 * c))) | (alpha << (8 * c));
                }
            }
            row[x] = pixel;
        }
    }
}

void UiBlur::OnEnable() { ChangeTracker::MarkChanged(); }

void UiBlur::OnDisable() { ChangeTracker::MarkChanged(); }

void UiBlur::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_interpolation", _interpolation);
    pVisitor.Property("_downsample", _downsample);
    pVisitor.Property("_iterations", _iterations);
}

}  // namespace engine
