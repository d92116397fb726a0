/*
 * Sizes a root canvas to the screen in canvas units and supplies the order in which canvases and
 * their graphics draw. Enabled canvases sit in a shared registry that ActiveCanvases filters and
 * sorts on each call. The scale factor comes from ScreenSpace, and both the canvas rectangle and
 * the conversions between screen and canvas points depend on it. Setters do nothing when the value
 * stays the same.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/ScreenSpace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

// Depth first, with an object's own graphics before its children's and children in index order, so
// later entries draw over earlier ones. An inactive object cuts off its whole subtree.
void CollectGraphics(const GameObject& pObject, std::vector<Graphic*>& pOut) {
    if (!pObject.ActiveSelf()) {
        return;
    }
    for (Graphic* graphic : pObject.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            pOut.push_back(graphic);
        }
    }
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        CollectGraphics(*pObject.GetChild(i), pOut);
    }
}

}  // namespace

Canvas::~Canvas() = default;

void Canvas::SetMatchWidthOrHeight(float pMatch) {
    // Clamped before the comparison, so passing 1.5 when the value is already 1 counts as no
    // change.
    pMatch = Clamp01(pMatch);
    if (pMatch == _matchWidthOrHeight) {
        return;
    }
    _matchWidthOrHeight = pMatch;
    UpdateCanvasRect();
}

void Canvas::SetExpand(bool pExpand) {
    if (pExpand == _expand) {
        return;
    }
    _expand = pExpand;
    UpdateCanvasRect();
}

void Canvas::SetSortingOrder(int pOrder) {
    if (pOrder == _sortingOrder) {
        return;
    }
    _sortingOrder = pOrder;
    // A mark is enough here, since ActiveCanvases reads the order anew each time it sorts.
    ChangeTracker::MarkChanged();
}

// Static, so a scale can be worked out for any screen size and settings without a canvas.
float Canvas::ScaleFactorFor(int pScreenWidth, int pScreenHeight, float pMatch, bool pExpand) {
    ScreenSpace space;
    space.screenSize = {static_cast<float>(pScreenWidth), static_cast<float>(pScreenHeight)};
    space.referenceResolution = REFERENCE_RESOLUTION;
    space.matchWidthOrHeight = pMatch;
    space.expand = pExpand;
    return space.ScaleFactor();
}

float Canvas::ScaleFactorAt(int pScreenWidth, int pScreenHeight) const {
    return ScaleFactorFor(pScreenWidth, pScreenHeight, _matchWidthOrHeight, _expand);
}

Vector2 Canvas::CanvasSizeAt(int pScreenWidth, int pScreenHeight) const {
    // At a scale factor of 2, a 1920 x 1080 screen gives a canvas of 960 x 540 units.
    const float scale = ScaleFactorAt(pScreenWidth, pScreenHeight);
    return {static_cast<float>(pScreenWidth) / scale, static_cast<float>(pScreenHeight) / scale};
}

float Canvas::ScaleFactor() const { return ScaleFactorAt(Screen::Width(), Screen::Height()); }

Vector2 Canvas::ScreenToCanvas(Vector2 pScreen) const { return pScreen / ScaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 pCanvas) const { return pCanvas * ScaleFactor(); }

void Canvas::UpdateCanvasRect() {
    // A canvas below another object keeps its own rectangle; only a root is fitted to the screen.
    // The attachment check comes first because the setters can run before the canvas has an
    // object.
    if (!IsAttached() || GetGameObject().Parent() != nullptr) {
        return;
    }
    RectTransform& rect = Transform();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(CanvasSizeAt(Screen::Width(), Screen::Height()));
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    // A canvas that is disabled or inactive gives an empty list.
    if (IsActiveAndEnabled()) {
        CollectGraphics(GetGameObject(), graphics);
    }
    return graphics;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> result;
    auto& registry = Registry();
    // Dead handles go first, which is why the loop below can use Get() without a null check.
    std::erase_if(registry, [](const Handle<Canvas>& pHandle) { return pHandle.Get() == nullptr; });
    for (const Handle<Canvas>& handle : registry) {
        Canvas* canvas = handle.Get();
        // Nested canvases are left out. BackKeyTarget uses positions in this list as its first
        // measure of what is on top, so the order must stay from bottom to top.
        if (canvas->IsActiveAndEnabled() && canvas->GetGameObject().Parent() == nullptr) {
            result.push_back(canvas);
        }
    }
    // Stable: canvases of one order keep the order they were enabled in.
    std::stable_sort(result.begin(), result.end(),
                     [](const Canvas* pA, const Canvas* pB) { return pA->_sortingOrder < pB->_sortingOrder; });
    return result;
}

void Canvas::OnEnable() {
    // Added at the end, so a canvas disabled and enabled again comes after the others of the same
    // sorting order.
    Registry().push_back(this);
    UpdateCanvasRect();
    ChangeTracker::MarkChanged();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Handle<Canvas>& pHandle) { return pHandle.Get() == this; });
    ChangeTracker::MarkChanged();
}

void Canvas::VisitProperties(PropertyVisitor& pVisitor) {
    Component::VisitProperties(pVisitor);
    pVisitor.Property("_matchWidthOrHeight", _matchWidthOrHeight);
    pVisitor.Property("_expand", _expand);
    pVisitor.Property("_sortingOrder", _sortingOrder);
}

}  // namespace engine
