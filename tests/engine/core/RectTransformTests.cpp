/*
 * Checks RectTransform inside a live hierarchy: rects in canvas space, local and world placement,
 * and the notices that a change gives. The fixture makes a 1080 x 1920 canvas, Child() hangs rects
 * below it, and a test then changes a transform and reads values derived from it or its parents.
 * Changes are also followed through the ChangeTracker versions, which must stay put when a value
 * is set again, and through SizeWatcher components.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestComponents.h"
#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

// Floats near 1900 are about 1.2e-4 apart, so 1e-3 leaves room for the roundings gathered on the
// way through nested parents.
void ExpectRectNear(const Rect& pActual, const Rect& pExpected) {
    EXPECT_NEAR(pActual.x, pExpected.x, 1e-3f);
    EXPECT_NEAR(pActual.y, pExpected.y, 1e-3f);
    EXPECT_NEAR(pActual.width, pExpected.width, 1e-3f);
    EXPECT_NEAR(pActual.height, pExpected.height, 1e-3f);
}

// Counts size-change notices.
class SizeWatcher : public Behaviour {
    FIGURIO_COMPONENT(SizeWatcher)

public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

class RectTransformTests : public ::testing::Test {
protected:
    RectTransformTests() {
        canvas = GameObject::Create("Canvas");
        canvas->Transform().SetSizeDelta({1080, 1920});
    }

    // Position and size delta are relative to the anchors. Rotation and scale stay at their
    // defaults, so a test that needs others sets them afterwards.
    GameObject* Child(GameObject* pParent, Vector2 pAnchorMin, Vector2 pAnchorMax, Vector2 pPivot, Vector2 pPosition,
                      Vector2 pSizeDelta) {
        GameObject* child = GameObject::Create("child", pParent);
        RectTransform& transform = child->Transform();
        transform.SetAnchorMin(pAnchorMin);
        transform.SetAnchorMax(pAnchorMax);
        transform.SetPivot(pPivot);
        transform.SetAnchoredPosition(pPosition);
        transform.SetSizeDelta(pSizeDelta);
        return child;
    }

    EngineHarness harness;
    GameObject* canvas = nullptr;
};

TEST_F(RectTransformTests, RectInCanvasThroughNestedParents) {
    // A panel stretched with a 40-unit margin, a 200 x 100 box in its top-left corner, and
    // inside that a centred 20 x 10 box, turned and scaled in some cases.
    GameObject* panel = Child(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});
    GameObject* box = Child(panel, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100});
    GameObject* inner = Child(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10});
    ExpectRectNear(panel->Transform().RectInCanvas(), {40, 40, 1000, 1840});
    ExpectRectNear(box->Transform().RectInCanvas(), {40, 1780, 200, 100});
    ExpectRectNear(inner->Transform().RectInCanvas(), {130, 1825, 20, 10});

    // The inner centre lies (100, -50) from the box's pivot. A turn of 90 makes that (50, 100), so
    // the centre goes to (90, 1980); the 20 x 10 box becomes 10 x 20, and its low corner is (85,
    // 1970).
    struct Case {
        float boxRotation;
        Vector3 boxScale;
        Rect expected;
    };
    // The box turns and scales about its own pivot, its top-left corner at (40, 1880).
    const Case cases[] = {
        {90, {1, 1, 1}, {85, 1970, 10, 20}},
        {0, {2, 2, 1}, {220, 1770, 40, 20}},
        {180, {1, 1, 1}, {-70, 1925, 20, 10}},
        {0, {-1, 1, 1}, {-70, 1825, 20, 10}},
    };
    // Only the box is changed here while the inner rect is read, so a change must reach the
    // results of descendants.
    for (const Case& testCase : cases) {
        box->Transform().SetLocalRotation(testCase.boxRotation);
        box->Transform().SetLocalScale(testCase.boxScale);
        ExpectRectNear(inner->Transform().RectInCanvas(), testCase.expected);
    }
}

TEST_F(RectTransformTests, CanvasSpaceLeavesOutTheRootPlacement) {
    GameObject* box = Child(canvas, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    canvas->Transform().SetLocalScale({0.005f, 0.005f, 1});
    canvas->Transform().SetAnchoredPosition({3, 4});
    ExpectRectNear(box->Transform().RectInCanvas(), {10, 20, 100, 50});
    // World space does include it: the box's pivot sits at canvas (10, 20), which is
    // (-530, -940) from the canvas pivot.
    EXPECT_NEAR(box->Transform().Position().x, 3 - 530 * 0.005f, 1e-5f);
    EXPECT_NEAR(box->Transform().Position().y, 4 - 940 * 0.005f, 1e-5f);
    EXPECT_NEAR(box->Transform().LossyScale().x, 0.005f, 1e-7f);
}

TEST_F(RectTransformTests, LocalPositionIsMeasuredFromTheParentPivot) {
    struct Case {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchored;
        Vector3 local;
    };
    // In the last case the anchors span the whole width, so a pivot of 0.25 measures from -540 +
    // 0.25 x 1080 = -270, on the bottom edge at -960.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20, 0}},
        {{0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 20}, {-530, -940, 0}},
        {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {540, 960, 0}},
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-540, -960, 0}},
        {{0, 0}, {1, 0}, {0.25f, 0}, {0, 0}, {-270, -960, 0}},
    };
    for (const Case& testCase : cases) {
        GameObject* child = Child(canvas, testCase.anchorMin, testCase.anchorMax, testCase.pivot, testCase.anchored,
                                  {50, 50});
        EXPECT_EQ(child->Transform().LocalPosition(), testCase.local);
        child->Transform().SetLocalPosition(testCase.local + Vector3(1, 2, 3));
        // Moving the local position moves the anchored position by the same x and y; z has no
        // anchored counterpart and is kept on its own.
        EXPECT_EQ(child->Transform().AnchoredPosition(), testCase.anchored + Vector2(1, 2));
        EXPECT_EQ(child->Transform().LocalPosition().z, 3);
    }
}

TEST_F(RectTransformTests, OffsetsAndSizeWithCurrentAnchors) {
    GameObject* child = Child(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& transform = child->Transform();
    transform.SetOffsetMin({10, 20});
    transform.SetOffsetMax({-30, -40});
    // Size delta is the high offset less the low one: -30 - 10 = -40. The position follows as the
    // low offset plus pivot times size delta: 10 + 0.5 x -40 = -10.
    EXPECT_EQ(transform.SizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(transform.AnchoredPosition(), Vector2(-10, -10));
    ExpectRectNear(transform.RectInCanvas(), {10, 20, 1040, 1860});

    transform.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    transform.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_EQ(transform.Size(), Vector2(500, 300));
    // The anchors stay stretched, so the size is reached through the size delta: 500 - 1080 = -580
    // and 300 - 1920 = -1620.
    EXPECT_EQ(transform.SizeDelta(), Vector2(-580, -1620));
}

TEST_F(RectTransformTests, WorldPositionRotationAndScaleRoundTrip) {
    canvas->Transform().SetLocalRotation(30);
    // The scale is uniform, so world rotations simply add up, 30 + 15 = 45; an uneven one would
    // skew the turned child.
    canvas->Transform().SetLocalScale({2, 2, 1});
    GameObject* child = Child(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {10, 10});
    child->Transform().SetLocalRotation(15);
    RectTransform& transform = child->Transform();
    EXPECT_NEAR(transform.Rotation(), 45, 1e-4f);
    EXPECT_NEAR(transform.LossyScale().x, 2, 1e-5f);
    // The canvas scales the child's (10, 0) to a length of 20 and turns it by 30 degrees, giving
    // 20 x cos 30 and 20 x sin 30 = 10.
    EXPECT_NEAR(transform.Position().x, 20 * 0.8660254f, 1e-4f);
    EXPECT_NEAR(transform.Position().y, 10, 1e-4f);

    transform.SetPosition({100, -50, 0});
    transform.SetRotation(-60);
    EXPECT_NEAR(transform.Position().x, 100, 1e-3f);
    EXPECT_NEAR(transform.Position().y, -50, 1e-3f);
    EXPECT_NEAR(transform.Rotation(), -60, 1e-3f);
    EXPECT_NEAR(transform.LocalRotation(), -90, 1e-3f);
    const Vector2 back = transform.InverseTransformPoint(transform.TransformPoint({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-3f);
    EXPECT_NEAR(back.y, 4, 1e-3f);
}

TEST_F(RectTransformTests, SettersInvalidateOnceAndOnlyOnChange) {
    GameObject* child = Child(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform& transform = child->Transform();
    // A second sibling, so that SetAsLastSibling() on the first really changes the order.
    GameObject::Create("second", canvas);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool movesLayout;
    };
    // The cases run in this order on one transform and build on each other, so each value must
    // differ from what the earlier ones left. offsetMin counts as a layout change because it
    // alters the size too; pivot, position, rotation and scale leave the layout version alone.
    const Case cases[] = {
        {"anchorMin", [&] { transform.SetAnchorMin({0.25f, 0.5f}); }, true},
        {"anchorMax", [&] { transform.SetAnchorMax({0.75f, 0.5f}); }, true},
        {"pivot", [&] { transform.SetPivot({0, 0}); }, false},
        {"sizeDelta", [&] { transform.SetSizeDelta({5, 5}); }, true},
        {"anchoredPosition", [&] { transform.SetAnchoredPosition({1, 1}); }, false},
        {"localPosition", [&] { transform.SetLocalPosition({-300, 2, 0}); }, false},
        {"localRotation", [&] { transform.SetLocalRotation(10); }, false},
        {"localScale", [&] { transform.SetLocalScale({2, 2, 1}); }, false},
        {"offsetMin", [&] { transform.SetOffsetMin({-9, -9}); }, true},
        {"active", [&] { child->SetActive(false); }, true},
        {"sibling", [&] { child->SetAsLastSibling(); }, true},
    };
    for (const Case& testCase : cases) {
        const uint64_t before = ChangeTracker::Version();
        const uint64_t layoutBefore = ChangeTracker::LayoutVersion();
        testCase.change();
        EXPECT_GT(ChangeTracker::Version(), before) << testCase.what;
        EXPECT_EQ(ChangeTracker::LayoutVersion() > layoutBefore, testCase.movesLayout) << testCase.what;
        const uint64_t after = ChangeTracker::Version();
        testCase.change();
        EXPECT_EQ(ChangeTracker::Version(), after) << testCase.what << " set again to the same value";
    }
}

TEST_F(RectTransformTests, SizeChangesReachStretchedChildrenOnly) {
    SizeWatcher* own = canvas->AddComponent<SizeWatcher>();
    SizeWatcher* stretched =
        Child(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<SizeWatcher>();
    SizeWatcher* pinned =
        Child(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<SizeWatcher>();
    // The watchers were attached after the children got their sizes, so only changes from here on
    // count. The stretched child takes its size from the canvas; the pinned one has coinciding
    // anchors and stays 10 x 10. One notice covers width and height together, and moving or
    // turning gives none.
    canvas->Transform().SetSizeDelta({720, 1280});
    canvas->Transform().SetAnchoredPosition({5, 5});
    canvas->Transform().SetLocalRotation(5);
    EXPECT_EQ(own->changes, 1);
    EXPECT_EQ(stretched->changes, 1);
    EXPECT_EQ(pinned->changes, 0);
}

}  // namespace
}  // namespace engine
