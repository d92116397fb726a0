/*
 * Runs picture jobs and contact sheets described in JSON. A job loads its renders into a shared
 * Context, runs its steps in order, each storing one named plane that later steps can use, and
 * then builds its outputs from those planes and renders. Renders are premultiplied, but outputs
 * are turned back to straight alpha before they reach WritePng. A sheet is independent of Context:
 * it reads finished PNGs, puts trimmed ones back at their frame offset, composes each cell at
 * frame size and averages it down. Failures that the code detects itself return false with pError
 * set, while missing JSON keys throw.
 */
#include "ArtJob.h"

#include "ArtImage.h"
#include "PlaneOps.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace figurio::art {
namespace {

using nlohmann::json;

// State of one job. The renders need to share one size, because width and height come from the
// render loaded last and the pixel loops use one index for several planes.
struct Context {
    std::map<std::string, Image> images;
    std::map<std::string, Plane> planes;
    int width = 0, height = 0;
};

// The pointer leads into the map and stays valid while other planes are added, but storing a plane
// under the same name changes what it shows.
const Plane* FindPlane(Context& pContext, const std::string& pName, std::string& pError) {
    auto found = pContext.planes.find(pName);
    if (found == pContext.planes.end()) { pError = "unknown plane " + pName; return nullptr; }
    return &found->second;
}

// Combines two planes value by value. The loop runs over the size of pA, so pB must be at least as
// large; both are expected to have the same width.
template <class F>
Plane Map2(const Plane& pA, const Plane& pB, F pF) {
    Plane out(pA.width, pA.height);
    for (size_t i = 0; i < out.values.size(); ++i) out.values[i] = pF(pA.values[i], pB.values[i]);
    return out;
}

template <class F>
Plane Map1(const Plane& pA, F pF) {
    Plane out(pA.width, pA.height);
    for (size_t i = 0; i < out.values.size(); ++i) out.values[i] = pF(pA.values[i]);
    return out;
}

// Computes one plane and stores it under the step's "out" name. Required keys are read with at(),
// which throws when they are missing; unknown images, planes and ops return false instead, so a
// caller has to deal with both.
bool RunStep(Context& pContext, const json& pStep, std::string& pError) {
    std::string op = pStep.at("op");
    std::string name = pStep.at("out");
    auto plane = [&](const char* pKey) { return FindPlane(pContext, pStep.at(pKey).get<std::string>(), pError); };
    auto number = [&](const char* pKey, double pDefault) { return pStep.value(pKey, pDefault); };
    Plane result;
    if (op == "channel") {
        auto image = pContext.images.find(pStep.at("image"));
        if (image == pContext.images.end()) { pError = "unknown image in step " + name; return false; }
        std::string channel = pStep.value("ch", "a");
        // Colour channels come out premultiplied, as ReadPng stored them. Any "ch" other than r, g
        // or b selects alpha.
        result = channel == "r" ? image->second.r : channel == "g" ? image->second.g
               : channel == "b" ? image->second.b : image->second.a;
    } else if (op == "const") {
        result = Plane(pContext.width, pContext.height, float(number("v", 0.0)));
    } else if (op == "rect") {
        result = Plane(pContext.width, pContext.height);
        // Right and bottom are exclusive, and the loops clip to the frame: x = -10 with w = 30
        // gives right = 20 and fills columns 0 to 19.
        int left = int(number("x", 0)), top = int(number("y", 0));
        int right = left + int(number("w", 0)), bottom = top + int(number("h", 0));
        for (int y = std::max(0, top); y < std::min(pContext.height, bottom); ++y)
            for (int x = std::max(0, left); x < std::min(pContext.width, right); ++x) result.At(x, y) = 1.0f;
    } else if (op == "stripes") {
        result = Stripes(pContext.width, pContext.height, float(number("period", 8)), float(number("line", 2)),
                         float(number("angle", 45)));
    } else if (op == "sub" || op == "add" || op == "mul" || op == "min" || op == "max" || op == "div" ||
               op == "over") {
        const Plane* a = plane("a");
        const Plane* b = plane("b");
        if (!a || !b) return false;
        // Clamping keeps differences and sums inside 0..1 for inputs in that range; mul, min, max
        // and over stay there without it. For example, 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (op == "sub") result = Map2(*a, *b, [](float x, float y) { return std::max(0.0f, x - y); });
        if (op == "add") result = Map2(*a, *b, [](float x, float y) { return std::min(1.0f, x + y); });
        if (op == "mul") result = Map2(*a, *b, [](float x, float y) { return x * y; });
        if (op == "min") result = Map2(*a, *b, [](float x, float y) { return std::min(x, y); });
        if (op == "max") result = Map2(*a, *b, [](float x, float y) { return std::max(x, y); });
        if (op == "over") result = Map2(*a, *b, [](float x, float y) { return x + y * (1.0f - x); });
        // Division can undo premultiplication: a channel of 0.2 over an alpha of 0.5 gives 0.4.
        // Divisors up to 1e-5 yield 0, so clear pixels do not blow up.
        if (op == "div")
            result = Map2(*a, *b, [](float x, float y) { return y > 1e-5f ? std::clamp(x / y, 0.0f, 1.0f) : 0.0f; });
    } else {
        // The remaining ops take a single input. An unrecognised op also lands here, so it is
        // reported as unknown only after its "a" plane has been found.
        const Plane* a = plane("a");
        if (!a) return false;
        int radius = int(number("r", 1));
        if (op == "scale") { float k = float(number("k", 1)); result = Map1(*a, [k](float x) { return std::clamp(x * k, 0.0f, 1.0f); }); }
        else if (op == "invert") result = Map1(*a, [](float x) { return 1.0f - x; });
        else if (op == "blur") result = BoxBlur(*a, radius);
        else if (op == "shift") result = Shift(*a, int(number("dx", 0)), int(number("dy", 0)));
        else if (op == "dilate") result = MaxFilter(*a, radius);
        else if (op == "erode") result = MinFilter(*a, radius);
        else if (op == "open") result = MaxFilter(MinFilter(*a, radius), radius);
        else if (op == "fillholes") result = FillHoles(*a, float(number("t", 0.5)));
        else if (op == "side") result = Side(*a, pStep.value("left", true));
        else if (op == "disc") result = Disc(*a, float(number("scale", 0.5)), float(number("dx", 0)), float(number("dy", 0)));
        else if (op == "ramp") {
            std::string direction = pStep.value("dir", "d");
            // Only the first letter of "dir" reaches Ramp, so "d" and "down" act alike.
            result = Ramp(*a, direction[0], float(number("from", 0)), float(number("to", 1)));
        } else if (op == "threshold") {
            float t = float(number("t", 0.5)), w = float(number("w", 0.1));
            // A soft step centred on t and w wide: with t = 0.5 and w = 0.1, 0.45 gives 0, 0.5
            // gives 0.5 and 0.55 gives 1. As w is a divisor, it must not be zero.
            result = Map1(*a, [t, w](float x) { return std::clamp((x - t) / w + 0.5f, 0.0f, 1.0f); });
        } else { pError = "unknown op " + op; return false; }
    }
    // Stored only after the result is complete, so a step may use one name for both input and
    // output.
    pContext.planes[name] = std::move(result);
    return true;
}

// Colours in jobs are arrays of 0 to 255 values; a missing entry throws from at().
float Channel(const json& pColor, size_t pIndex) { return pColor.at(pIndex).get<float>() / 255.0f; }

// Icons: a square of the frame, box-filtered down to the icon size in premultiplied values.
bool WriteCrop(const std::string& pPath, const json& pCrop, const Plane& pRed, const Plane& pGreen,
               const Plane& pBlue, const Plane& pAlpha, std::string& pError) {
    // The crop array holds left, top, the side of the source square and the size of the icon, in
    // that order.
    int left = pCrop.at(0), top = pCrop.at(1), side = pCrop.at(2), size = pCrop.at(3);
    Plane red(size, size), green(size, size), blue(size, size), alpha(size, size);
    float step = float(side) / float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            int count = 0;
            // Each icon pixel averages a block of whole source pixels. With side 100 and size 40
            // the step is 2.5, so row 0 takes source rows 0 and 1, and row 1 takes rows 2 to 4.
            // The max keeps at least one sample when the icon is larger than its source square.
            for (int sy = int(y * step); sy < std::max(int(y * step) + 1, int((y + 1) * step)); ++sy)
                for (int sx = int(x * step); sx < std::max(int(x * step) + 1, int((x + 1) * step)); ++sx) {
                    int fx = left + sx, fy = top + sy;
                    // Sample returns 0 outside the frame, so a square reaching over the border
                    // gets clear pixels there.
                    float a = pAlpha.Sample(fx, fy);
                    sum[0] += pRed.Sample(fx, fy) * a;
                    sum[1] += pGreen.Sample(fx, fy) * a;
                    sum[2] += pBlue.Sample(fx, fy) * a;
                    sum[3] += a;
                    ++count;
                }
            float a = sum[3] / float(count);
            alpha.At(x, y) = a;
            // Back to straight colour, as WritePng expects. A block of one solid red and one clear
            // pixel has alpha 0.5 and red 0.5 / 0.5 = 1, so the clear pixel does not darken the
            // edge. Almost clear pixels keep colour 0 instead of dividing by nearly nothing.
            if (a > 1e-6f) {
                red.At(x, y) = sum[0] / float(count) / a;
                green.At(x, y) = sum[1] / float(count) / a;
                blue.At(x, y) = sum[2] / float(count) / a;
            }
        }
    // Trimming is off so that the icon keeps its exact size.
    return WritePng(pPath, red, green, blue, alpha, false, pError);
}

// Fills four straight-alpha planes from one of three sources, tried in this order: a stack of
// coloured layers, a render with an optional replacement alpha, or a single mask in one colour.
// The steps after that are shared, so a new source must also end in straight alpha.
bool WriteOutput(Context& pContext, const json& pOutput, std::string& pError) {
    std::string path = pOutput.at("path");
    bool trim = pOutput.value("trim", true);
    Plane red(pContext.width, pContext.height), green = red, blue = red, alpha = red;
    if (pOutput.contains("layers")) {
        // Premultiplied "over" of solid colours, bottom first, then back to straight alpha.
        for (const json& layer : pOutput.at("layers")) {
            const Plane* coverage = FindPlane(pContext, layer.at("alpha"), pError);
            if (!coverage) return false;
            float opacity = layer.value("opacity", 1.0f);
            const json& color = layer.at("color");
            for (size_t i = 0; i < alpha.values.size(); ++i) {
                // Red at 0.5 on top of blue at 0.5 gives red 0.5, blue 0.25 and alpha 0.75; the
                // division below turns that into red 0.667 and blue 0.333.
                float a = coverage->values[i] * opacity;
                red.values[i] = Channel(color, 0) * a + red.values[i] * (1 - a);
                green.values[i] = Channel(color, 1) * a + green.values[i] * (1 - a);
                blue.values[i] = Channel(color, 2) * a + blue.values[i] * (1 - a);
                alpha.values[i] = a + alpha.values[i] * (1 - a);
            }
        }
        for (size_t i = 0; i < alpha.values.size(); ++i) {
            float a = alpha.values[i];
            if (a > 1e-6f) { red.values[i] /= a; green.values[i] /= a; blue.values[i] /= a; }
        }
    } else if (pOutput.contains("image")) {
        auto image = pContext.images.find(pOutput.at("image"));
        if (image == pContext.images.end()) { pError = "unknown image for " + path; return false; }
        const Plane* coverage = &image->second.a;
        if (pOutput.contains("alpha")) {
            coverage = FindPlane(pContext, pOutput.at("alpha"), pError);
            if (!coverage) return false;
        }
        alpha = *coverage;
        for (size_t i = 0; i < alpha.values.size(); ++i) {
            float a = alpha.values[i];
            if (a <= 1e-6f) { alpha.values[i] = 0; continue; }
            // Divides by the chosen coverage, not by the render's own alpha, so that colour times
            // the new alpha gives the rendered value again: 0.3 under coverage 0.6 is stored as
            // 0.5. Where the coverage is smaller than the value, as with 0.3 / 0.2, the colour is
            // capped at 1.
            red.values[i] = std::min(1.0f, image->second.r.values[i] / a);
            green.values[i] = std::min(1.0f, image->second.g.values[i] / a);
            blue.values[i] = std::min(1.0f, image->second.b.values[i] / a);
        }
    } else {
        const Plane* coverage = FindPlane(pContext, pOutput.at("alpha"), pError);
        if (!coverage) return false;
        alpha = *coverage;
        // Without a "color" the mask is saved in white. The colour is straight already, so opacity
        // scales the alpha alone.
        json color = pOutput.value("color", json::array({255, 255, 255}));
        std::fill(red.values.begin(), red.values.end(), Channel(color, 0));
        std::fill(green.values.begin(), green.values.end(), Channel(color, 1));
        std::fill(blue.values.begin(), blue.values.end(), Channel(color, 2));
        float opacity = pOutput.value("opacity", 1.0f);
        if (opacity != 1.0f) for (float& a : alpha.values) a *= opacity;
    }
    // An optional output with no visible pixel counts as success and writes no file, so a file
    // already at that path stays. The limit of 0.5 / 255 is the point where ToByte starts to round
    // up to 1.
    if (pOutput.value("optional", false) &&
        std::none_of(alpha.values.begin(), alpha.values.end(), [](float pA) { return pA >= 0.5f / 255.0f; }))
        return true;
    // A crop ignores "trim".
    if (pOutput.contains("crop")) return WriteCrop(path, pOutput.at("crop"), red, green, blue, alpha, pError);
    return WritePng(path, red, green, blue, alpha, trim, pError);
}

}  // namespace

// Stops at the first failure; outputs written before it stay on disk. Steps run in list order, so
// a step can use only planes stored by earlier ones.
bool RunJob(const json& pJob, std::string& pError) {
    Context context;
    for (const auto& [name, file] : pJob.at("renders").items()) {
        Image image;
        if (!ReadPng(file.get<std::string>(), image, nullptr, pError)) return false;
        context.width = image.Width();
        context.height = image.Height();
        context.images[name] = std::move(image);
    }
    // Catches an empty "renders" object; if the key itself is missing, at() throws before this.
    if (context.width == 0) { pError = "job has no renders"; return false; }
    for (const json& step : pJob.value("steps", json::array()))
        if (!RunStep(context, step, pError)) return false;
    for (const json& output : pJob.at("outputs"))
        if (!WriteOutput(context, output, pError)) return false;
    return true;
}

// Draws a grid of cells into one opaque picture. The cell size must not exceed the frame size,
// because the reduction below needs at least one source pixel per output pixel.
bool RunSheet(const json& pSheet, std::string& pError) {
    int cell = pSheet.value("cell", 270);
    int columns = pSheet.value("columns", 6);
    int frame = pSheet.value("frame", 1080);
    const json& cells = pSheet.at("cells");
    // Rounds up: 13 cells in 6 columns give (13 + 5) / 6 = 3 rows. An empty list still gets one
    // row.
    int rows = std::max<int>(1, int((cells.size() + size_t(columns) - 1) / size_t(columns)));
    int width = cell * columns, height = cell * rows;
    // Composition happens at frame size in premultiplied float, then is scaled down per cell.
    std::vector<uint8_t> sheet(size_t(width) * size_t(height) * 4, 0);
    // Keyed by path, so a picture used in several cells is decoded once and stays in memory until
    // the sheet is done.
    std::map<std::string, std::pair<Image, Frame>> cache;
    for (size_t c = 0; c < cells.size(); ++c) {
        std::vector<float> canvas(size_t(frame) * size_t(frame) * 4, 0.0f);
        std::vector<float> back = pSheet.value("background", std::vector<float>{236, 232, 226});
        for (size_t i = 0; i < size_t(frame) * size_t(frame); ++i) {
            canvas[i * 4 + 0] = back[0] / 255.0f; canvas[i * 4 + 1] = back[1] / 255.0f;
            canvas[i * 4 + 2] = back[2] / 255.0f; canvas[i * 4 + 3] = 1.0f;
        }
        for (const json& layer : cells[c].at("layers")) {
            std::string path = layer.at("path");
            auto found = cache.find(path);
            if (found == cache.end()) {
                Image image;
                Frame imageFrame;
                if (!ReadPng(path, image, &imageFrame, pError)) return false;
                found = cache.emplace(path, std::make_pair(std::move(image), imageFrame)).first;
            }
            const Image& image = found->second.first;
            const Frame& imageFrame = found->second.second;
            std::vector<float> tint = layer.value("tint", std::vector<float>{255, 255, 255, 255});
            // A trimmed picture goes back to its place in the full frame; one without frame text
            // starts at the top left corner.
            int offsetX = imageFrame.present ? imageFrame.x : 0;
            int offsetY = imageFrame.present ? imageFrame.y : 0;
            bool multiply = layer.value("blend", "") == "multiply";
            for (int y = 0; y < image.Height(); ++y) {
                int cy = y + offsetY;
                if (cy < 0 || cy >= frame) continue;
                for (int x = 0; x < image.Width(); ++x) {
                    int cx = x + offsetX;
                    if (cx < 0 || cx >= frame) continue;
                    float a = image.a.At(x, y) * tint[3] / 255.0f;
                    if (a <= 0) continue;
                    float k = tint[3] / 255.0f;
                    // The picture is premultiplied, so the tint's alpha has to scale the colours
                    // as well as the coverage.
                    float sr = image.r.At(x, y) * k * tint[0] / 255.0f;
                    float sg = image.g.At(x, y) * k * tint[1] / 255.0f;
                    float sb = image.b.At(x, y) * k * tint[2] / 255.0f;
                    float* d = &canvas[(size_t(cy) * size_t(frame) + size_t(cx)) * 4];
                    if (multiply) {
                        // Multiply blend on premultiplied values. For a backdrop of 0.8 and a
                        // half-covering colour of 0.5, sr is 0.25 and the result is 0.8 * 0.5 +
                        // 0.8 * 0.25 = 0.6. The last term counts only where the backdrop is not
                        // opaque.
                        d[0] = d[0] * (1 - a) + d[0] * sr + sr * (1 - d[3]);
                        d[1] = d[1] * (1 - a) + d[1] * sg + sg * (1 - d[3]);
                        d[2] = d[2] * (1 - a) + d[2] * sb + sb * (1 - d[3]);
                    } else {
                        d[0] = sr + d[0] * (1 - a);
                        d[1] = sg + d[1] * (1 - a);
                        d[2] = sb + d[2] * (1 - a);
                    }
                    // Updated last, because the multiply branch reads the old backdrop alpha.
                    d[3] = a + d[3] * (1 - a);
                }
            }
        }
        // Cells fill row by row: with 6 columns of 270 pixels, cell 7 starts at (270, 270).
        int originX = int(c % size_t(columns)) * cell, originY = int(c / size_t(columns)) * cell;
        float step = float(frame) / float(cell);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                float sum[4] = {0, 0, 0, 0};
                int count = 0;
                // With a frame of 1080 and a cell of 270 the step is 4, so each output pixel
                // averages 16 canvas pixels.
                for (int sy = int(y * step); sy < int((y + 1) * step); ++sy)
                    for (int sx = int(x * step); sx < int((x + 1) * step); ++sx) {
                        const float* s = &canvas[(size_t(sy) * size_t(frame) + size_t(sx)) * 4];
                        for (int k = 0; k < 4; ++k) sum[k] += s[k];
                        ++count;
                    }
                uint8_t* out = &sheet[(size_t(originY + y) * size_t(width) + size_t(originX + x)) * 4];
                // The background is opaque, so alpha stays 1 and the premultiplied colours can be
                // stored without dividing. Adding 0.5 rounds to the nearest byte.
                for (int k = 0; k < 3; ++k) out[k] = uint8_t(std::clamp(sum[k] / float(count), 0.0f, 1.0f) * 255.0f + 0.5f);
                out[3] = 255;
            }
    }
    return WriteRgba8(pSheet.at("path"), width, height, sheet, pError);
}

}  // namespace figurio::art
