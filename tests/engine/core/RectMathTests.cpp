/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into rects,
 * and the 2D matrices that scale, turn and move them. One table of placements feeds three tests,
 * which reach the same expected edges by three routes: directly, through the local position and
 * local rect, and through the offsets. The matrix tests build a matrix with LocalMatrix() and then
 * apply it, take it apart or bound a rect with it.
 */
#include <gtest/gtest.h>

#include "engine/core/RectMath.h"

namespace engine {
namespace {

using namespace RectMath;

// Near 1920 neighbouring floats lie about 1.2e-4 apart, so the default tolerance of 1e-4 asks for
// an exact result there and leaves room only at smaller sizes.
void ExpectRectNear(const Rect& pActual, const Rect& pExpected, float pTolerance = 1e-4f) {
    EXPECT_NEAR(pActual.x, pExpected.x, pTolerance);
    EXPECT_NEAR(pActual.y, pExpected.y, pTolerance);
    EXPECT_NEAR(pActual.width, pExpected.width, pTolerance);
    EXPECT_NEAR(pActual.height, pExpected.height, pTolerance);
}

// Anchors are fractions of the parent's size and the pivot a fraction of the rect's own size, both
// counted from the low corner.
struct PlacementCase {
    const char* what;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect expected;  // in the parent's local space
};

// The parent is a 1080 x 1920 rect with its pivot at the centre.
constexpr Rect PARENT{-540, -960, 1080, 1920};

// In "row" the width is 1 x 1080 - 100 = 980 and the height 0 x 1920 + 200 = 200. The anchored
// position counts from the pivot's place between the anchors, here (0, 0), so the pivot lands on
// (0, 100) and the left edge on 0 - 0.5 x 980 = -490.
const PlacementCase PLACEMENTS[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {-50, -50, 100, 100}},
    {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 60}, {-20, -70, 100, 60}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}},
    {"inset stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-530, -940, 1060, 1880}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-530, -940, 100, 50}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {430, 890, 100, 50}},
    {"row", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 100}, {-100, 200}, {-490, 100, 980, 200}},
    {"column, pivot off centre", {0.25f, 0}, {0.25f, 1}, {0.2f, 0.5f}, {5, 0}, {50, -100}, {-275, -910, 50, 1820}},
    {"stretch, moved", {0, 0}, {1, 1}, {0, 1}, {7, -3}, {10, 0}, {-533, -963, 1090, 1920}},
};

TEST(RectMathTests, RectInParentFollowsAnchorsPivotAndOffsets) {
    for (const PlacementCase& c : PLACEMENTS) {
        SCOPED_TRACE(c.what);
        ExpectRectNear(RectInParent(PARENT, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta),
                       c.expected);
    }
}

// The local position plus the rect in local space must land on the same edges.
TEST(RectMathTests, LocalPositionAndLocalRectAgreeWithEdges) {
    for (const PlacementCase& c : PLACEMENTS) {
        SCOPED_TRACE(c.what);
        const Vector2 position = LocalPositionFromAnchored(PARENT, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition);
        // The local rect has the pivot at its origin: for "row" it is (-490, 0, 980, 200), and
        // adding the position (0, 100) gives the expected rect.
        const Rect local = LocalRect(RectSize(PARENT.Size(), c.anchorMin, c.anchorMax, c.sizeDelta), c.pivot);
        ExpectRectNear({position.x + local.x, position.y + local.y, local.width, local.height}, c.expected);
    }
}

TEST(RectMathTests, OffsetsRoundTrip) {
    for (const PlacementCase& c : PLACEMENTS) {
        SCOPED_TRACE(c.what);
        // For "row" the low x offset is 0 - 0.5 x -100 = 50, which puts the left edge at -540 + 50
        // = -490.
        const Vector2 low = OffsetMin(c.anchoredPosition, c.sizeDelta, c.pivot);
        const Vector2 high = OffsetMax(c.anchoredPosition, c.sizeDelta, c.pivot);
        // edge = offset + anchor x parent size
        EXPECT_NEAR(PARENT.x + c.anchorMin.x * PARENT.width + low.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(PARENT.y + c.anchorMax.y * PARENT.height + high.y, c.expected.YMax(), 1e-4f);
        EXPECT_NEAR(SizeDeltaFromOffsets(low, high).x, c.sizeDelta.x, 1e-4f);
        EXPECT_NEAR(SizeDeltaFromOffsets(low, high).y, c.sizeDelta.y, 1e-4f);
        const Vector2 anchored = AnchoredFromOffsets(low, high, c.pivot);
        EXPECT_NEAR(anchored.x, c.anchoredPosition.x, 1e-4f);
        EXPECT_NEAR(anchored.y, c.anchoredPosition.y, 1e-4f);
    }
}

TEST(RectMathTests, LocalMatrixScalesThenRotatesAboutPivotThenMoves) {
    struct Case {
        Vector2 position;
        float rotation;
        Vector2 scale;
        Vector2 point;
        Vector2 expected;
    };
    // The third case fixes the order: (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10,
    // 22). Turning before scaling would give (10, 21).
    const Case cases[] = {
        {{0, 0}, 0, {1, 1}, {3, 4}, {3, 4}},
        {{10, 20}, 0, {1, 1}, {3, 4}, {13, 24}},
        {{10, 20}, 90, {2, 1}, {1, 0}, {10, 22}},
        {{10, 20}, 90, {2, 1}, {0, 1}, {9, 20}},
        {{0, 0}, 180, {1, 1}, {1, 2}, {-1, -2}},
        {{0, 0}, -90, {1, 1}, {1, 0}, {0, -1}},
        {{0, 0}, 450, {1, 1}, {1, 0}, {0, 1}},
        {{5, 5}, 0, {-1, 1}, {2, 3}, {3, 8}},
        {{0, 0}, 45, {1, 1}, {1, 0}, {0.70710678f, 0.70710678f}},
        {{0, 0}, 30, {2, 2}, {0, 1}, {-1, 1.7320508f}},
    };
    for (const Case& testCase : cases) {
        const Vector2 actual = LocalMatrix(testCase.position, testCase.rotation, testCase.scale).Apply(testCase.point);
        EXPECT_NEAR(actual.x, testCase.expected.x, 1e-5f) << testCase.rotation;
        EXPECT_NEAR(actual.y, testCase.expected.y, 1e-5f) << testCase.rotation;
    }
    // Quarter turns are exact, not merely close.
    EXPECT_EQ(LocalMatrix({0, 0}, 90, {1, 1}), (Matrix2D{0, 1, -1, 0, 0, 0}));
    // The cosine of a quarter turn computed in floats is about -4e-8 instead of 0, which this
    // equality would not accept.
    EXPECT_EQ(LocalMatrix({0, 0}, -270, {1, 1}), (Matrix2D{0, 1, -1, 0, 0, 0}));
}

TEST(RectMathTests, DecomposeInvertsLocalMatrix) {
    struct Case {
        Vector2 position;
        float rotation;
        Vector2 scale;
    };
    const Case cases[] = {
        {{0, 0}, 0, {1, 1}},     {{3, -4}, 30, {1, 1}},   {{1, 1}, -120, {2, 2}}, {{0, 0}, 0, {2, 0.5f}},
        {{8, 9}, 45, {-1, 1}},   {{0, 0}, 10, {1, -3}},   {{0, 0}, 180, {0.5f, 0.5f}},
    };
    for (const Case& testCase : cases) {
        const Matrix2D matrix = LocalMatrix(testCase.position, testCase.rotation, testCase.scale);
        // The matrix alone is ambiguous: scale (-1, 1) turned by 45 and scale (1, -1) turned by
        // -135 are the same matrix. The x scale passed in settles which pair comes back.
        const Placement placement = Decompose(matrix, testCase.scale.x);
        EXPECT_NEAR(placement.position.x, testCase.position.x, 1e-5f);
        EXPECT_NEAR(placement.position.y, testCase.position.y, 1e-5f);
        EXPECT_NEAR(placement.rotation, testCase.rotation, 1e-3f);
        EXPECT_NEAR(placement.scale.x, testCase.scale.x, 1e-5f);
        EXPECT_NEAR(placement.scale.y, testCase.scale.y, 1e-5f);
    }
}

TEST(RectMathTests, TransformedBoundsCoverTheTurnedRect) {
    ExpectRectNear(TransformedBounds(Matrix2D::Identity(), {1, 2, 3, 4}), {1, 2, 3, 4});
    ExpectRectNear(TransformedBounds(LocalMatrix({0, 0}, 90, {1, 1}), {0, 0, 4, 2}), {-2, 0, 2, 4});
    ExpectRectNear(TransformedBounds(LocalMatrix({10, 0}, 45, {1, 1}), {-1, -1, 2, 2}),
                   {10 - 1.4142135f, -1.4142135f, 2.828427f, 2.828427f});
    // A mirrored rect must still have a positive width: x from 0 to 1 becomes -2 to 0, reported as
    // x = -2 and width 2.
    ExpectRectNear(TransformedBounds(LocalMatrix({0, 0}, 0, {-2, 1}), {0, 0, 1, 1}), {-2, 0, 2, 1});
}

}  // namespace
}  // namespace engine
