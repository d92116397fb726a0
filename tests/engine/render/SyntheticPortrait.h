/*
 * Computes the picture one pixel at a time, with no input but its size and the choice of backdrop.
 * For each pixel a gradient colour is set first, then each ellipse in a fixed table is shaded,
 * outlined and laid over the result in table order. Colour and alpha stay floats until the end,
 * when they are rounded into straight-alpha RGBA bytes.
 */
#pragma once

// A stand-in for a composed doll picture, shared by codec tests and benchmarks: a gradient
// backdrop, shaded ellipses with anti-aliased edges and dark outlines, and hair strands with
// a faint painted grain. Deterministic, so sizes and timings compare across runs.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine::testing {

// One ellipse of the picture. Centre and radii are fractions of the side, so the same table serves
// every size; a centre may lie outside the picture, as the shoulders' does at cy = 1.08.
struct PortraitShape {
    float cx, cy, rx, ry;   // in units of the picture size
    float r, g, b;          // base colour, 0..255
    float shade;            // how much darker the rim is than the centre, 0..1
    bool strands;           // hair-like stripes with grain
    bool outline;
};

inline Texture MakeSyntheticPortrait(int pSize, bool pTransparentBackground) {
    // Order matters: later shapes cover earlier ones, so the back hair comes first and the fringe
    // last, over the face.
    const PortraitShape shapes[] = {
        {0.50f, 0.42f, 0.36f, 0.40f, 110, 62, 40, 0.5f, true, true},     // hair behind
        {0.50f, 1.08f, 0.44f, 0.32f, 196, 58, 92, 0.4f, false, true},    // shoulders
        {0.50f, 0.74f, 0.09f, 0.12f, 232, 188, 160, 0.3f, false, false}, // neck
        {0.50f, 0.47f, 0.25f, 0.30f, 246, 206, 182, 0.25f, false, true}, // face
        {0.40f, 0.48f, 0.055f, 0.035f, 252, 252, 252, 0.1f, false, true},
        {0.60f, 0.48f, 0.055f, 0.035f, 252, 252, 252, 0.1f, false, true},
        {0.40f, 0.48f, 0.026f, 0.030f, 60, 120, 190, 0.6f, false, false},  // irises
        {0.60f, 0.48f, 0.026f, 0.030f, 60, 120, 190, 0.6f, false, false},
        {0.40f, 0.48f, 0.011f, 0.012f, 20, 20, 30, 0.0f, false, false},
        {0.60f, 0.48f, 0.011f, 0.012f, 20, 20, 30, 0.0f, false, false},
        {0.50f, 0.63f, 0.07f, 0.022f, 200, 80, 90, 0.3f, false, true},    // mouth
        {0.50f, 0.27f, 0.30f, 0.13f, 120, 70, 45, 0.4f, true, true},       // fringe
    };
    Texture texture(pSize, pSize);
    const float size = static_cast<float>(pSize);
    for (int y = 0; y < pSize; ++y) {
        uint8_t* row = texture.Row(y);
        for (int x = 0; x < pSize; ++x) {
            const float u = (x + 0.5f) / size;
            const float v = (y + 0.5f) / size;
            float r = 120 + 130 * v;
            float g = 170 + 50 * v;
            float b = 220 - 20 * v;
            float a = pTransparentBackground ? 0.0f : 1.0f;
            for (const PortraitShape& s : shapes) {
                const float dx = (u - s.cx) / s.rx;
                const float dy = (v - s.cy) / s.ry;
                const float n = std::sqrt(dx * dx + dy * dy);
                // n is 1 on the rim, so this turns the excess into rough pixels using the shorter
                // radius. For the face at size 400, n = 1.01 gives 0.01 * 0.25 * 400 = 1 pixel
                // outside.
                const float distance = (n - 1.0f) * std::min(s.rx, s.ry) * size;  // pixels, < 0 inside
                // Coverage falls from 1 to 0 across one pixel centred on the rim, where it is 0.5.
                const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                float light = 1.0f - s.shade * std::min(n, 1.0f) * std::min(n, 1.0f);
                if (s.strands) {
                    const float wave = std::sin(u * 140.0f + std::sin(v * 9.0f) * 4.0f);
                    // Hashing the coordinates gives grain that looks random yet repeats exactly;
                    // unsigned overflow simply wraps.
                    const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
                    light *= 0.88f + 0.12f * wave + 0.02f * static_cast<float>(hash % 5) / 4.0f;
                }
                float sr = s.r * light;
                float sg = s.g * light;
                float sb = s.b * light;
                if (s.outline) {
                    // Full strength from 0.5 to 2.5 pixels inside the rim, fading to nothing at
                    // 3.5 inside and 0.5 outside.
                    const float ring = std::clamp(2.0f - std::abs(distance + 1.5f), 0.0f, 1.0f);
                    sr += (40 - sr) * ring;
                    sg += (25 - sg) * ring;
                    sb += (30 - sb) * ring;
                }
                // Source-over with straight alpha, hence the division. Half coverage on a clear
                // backdrop gives alpha 0.5 and the shape's full colour.
                const float outA = coverage + a * (1.0f - coverage);
                if (outA > 0.0f) {
                    r = (sr * coverage + r * a * (1.0f - coverage)) / outA;
                    g = (sg * coverage + g * a * (1.0f - coverage)) / outA;
                    b = (sb * coverage + b * a * (1.0f - coverage)) / outA;
                }
                a = outA;
            }
            uint8_t* p = row + x * 4;
            // Pixels that no shape touched still hold the gradient colour, which must not remain
            // under zero alpha.
            const bool clear = a <= 0.0f;
            p[0] = clear ? 0 : static_cast<uint8_t>(std::clamp(r, 0.0f, 255.0f) + 0.5f);
            p[1] = clear ? 0 : static_cast<uint8_t>(std::clamp(g, 0.0f, 255.0f) + 0.5f);
            p[2] = clear ? 0 : static_cast<uint8_t>(std::clamp(b, 0.0f, 255.0f) + 0.5f);
            p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return texture;
}

}  // namespace engine::testing
