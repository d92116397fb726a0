/*
 * Keeps an object's placement as a few stored fields and works out rects and matrices from them on
 * each call by recursing up the parent chain, so no derived value can go stale. Setters funnel
 * into Invalidate, which marks either a plain change or a layout change; a layout change on an
 * attached object also tells its other components and its stretched children. World-space setters
 * first convert their input into the parent's space and then store local values.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectMath.h"

namespace engine {
namespace {

const RectTransform* ParentTransform(const RectTransform& pTransform) {
    const GameObject* parent = pTransform.GetGameObject().Parent();
    return parent ? &parent->Transform() : nullptr;
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 pValue) {
    if (_anchorMin == pValue) {
        return;
    }
    _anchorMin = pValue;
    // Anchors set how much of the parent's size this rect spans, so moving one can resize it.
    Invalidate(true);
}

void RectTransform::SetAnchorMax(Vector2 pValue) {
    if (_anchorMax == pValue) {
        return;
    }
    _anchorMax = pValue;
    Invalidate(true);
}

void RectTransform::SetPivot(Vector2 pValue) {
    if (_pivot == pValue) {
        return;
    }
    _pivot = pValue;
    // RectSize takes no pivot: a new pivot shifts the rect around its origin but leaves its size
    // alone, so no dimension callbacks are due.
    Invalidate(false);
}

void RectTransform::SetSizeDelta(Vector2 pValue) {
    if (_sizeDelta == pValue) {
        return;
    }
    _sizeDelta = pValue;
    Invalidate(true);
}

void RectTransform::SetAnchoredPosition(Vector2 pValue) {
    if (_anchoredPosition == pValue) {
        return;
    }
    _anchoredPosition = pValue;
    Invalidate(false);
}

Vector2 RectTransform::OffsetMin() const { return RectMath::OffsetMin(_anchoredPosition, _sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return RectMath::OffsetMax(_anchoredPosition, _sizeDelta, _pivot); }

void RectTransform::SetOffsetMin(Vector2 pValue) {
    // Derived from the fields assigned below, so it must be read before they change; it is the
    // corner that stays put while the other moves.
    const Vector2 offsetMax = OffsetMax();
    const Vector2 sizeDelta = RectMath::SizeDeltaFromOffsets(pValue, offsetMax);
    const Vector2 anchored = RectMath::AnchoredFromOffsets(pValue, offsetMax, _pivot);
    if (sizeDelta == _sizeDelta && anchored == _anchoredPosition) {
        return;
    }
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchored;
    // Both fields are stored before this single call, so dimension callbacks never see a new size
    // delta paired with an old anchored position.
    Invalidate(true);
}

void RectTransform::SetOffsetMax(Vector2 pValue) {
    const Vector2 offsetMin = OffsetMin();
    const Vector2 sizeDelta = RectMath::SizeDeltaFromOffsets(offsetMin, pValue);
    const Vector2 anchored = RectMath::AnchoredFromOffsets(offsetMin, pValue, _pivot);
    if (sizeDelta == _sizeDelta && anchored == _anchoredPosition) {
        return;
    }
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchored;
    Invalidate(true);
}

// Solves for the size delta that gives pSize at the parent's present size. With a parent 800 wide,
// anchors at 0.25 and 0.75 and pSize 500, it is 500 - 800 * 0.5 = 100. A root has an empty parent
// rect, so its size delta becomes pSize itself. Stretched anchors still follow later parent
// resizes.
void RectTransform::SetSizeWithCurrentAnchors(Axis pAxis, float pSize) {
    const Vector2 parentSize = ParentRect().Size();
    Vector2 sizeDelta = _sizeDelta;
    if (pAxis == Axis::Horizontal) {
        sizeDelta.x = pSize - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = pSize - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(sizeDelta);
}

Vector3 RectTransform::LocalPosition() const {
    const Vector2 position =
        RectMath::LocalPositionFromAnchored(ParentRect(), _anchorMin, _anchorMax, _pivot, _anchoredPosition);
    return {position.x, position.y, _positionZ};
}

void RectTransform::SetLocalPosition(Vector3 pValue) {
    // Inverse of LocalPosition: subtracting the anchor reference point leaves the offset that is
    // stored. Depth has no anchor and is kept as given.
    const Vector2 anchored = pValue.XY() - RectMath::AnchorReference(ParentRect(), _anchorMin, _anchorMax, _pivot);
    if (anchored == _anchoredPosition && pValue.z == _positionZ) {
        return;
    }
    _anchoredPosition = anchored;
    _positionZ = pValue.z;
    Invalidate(false);
}

void RectTransform::SetLocalRotation(float pDegrees) {
    if (_localRotation == pDegrees) {
        return;
    }
    _localRotation = pDegrees;
    Invalidate(false);
}

void RectTransform::SetLocalScale(Vector3 pValue) {
    if (_localScale == pValue) {
        return;
    }
    _localScale = pValue;
    Invalidate(false);
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentTransform(*this);
    return parent ? parent->GetRect() : Rect{};
}

// Asks the parent for its rect first, which recurses to the root, so the cost grows with depth in
// the hierarchy.
Rect RectTransform::GetRect() const {
    return RectMath::LocalRect(RectMath::RectSize(ParentRect().Size(), _anchorMin, _anchorMax, _sizeDelta), _pivot);
}

Matrix2D RectTransform::LocalMatrix() const {
    return RectMath::LocalMatrix(LocalPosition().XY(), _localRotation, _localScale.XY());
}

Matrix2D RectTransform::WorldMatrix() const {
    const RectTransform* parent = ParentTransform(*this);
    // The local matrix stands on the right so that it applies first, before the parent's.
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix2D RectTransform::CanvasMatrix() const {
    const RectTransform* parent = ParentTransform(*this);
    // The root contributes only a shift of its minimum corner to the origin, not its local matrix.
    // An 800 by 600 root with a centred pivot has its minimum at (-400, -300), giving a
    // translation of (400, 300).
    return parent ? parent->CanvasMatrix() * LocalMatrix() : Matrix2D::Translation(-GetRect().Min());
}

Rect RectTransform::RectInCanvas() const { return RectMath::TransformedBounds(CanvasMatrix(), GetRect()); }

// Multiplies the x signs up the chain, so two mirrored levels cancel out. Decompose needs this
// hint because a matrix alone cannot tell a flip in x from a flip in y combined with a half turn.
// A zero scale counts as positive.
float RectTransform::ScaleXSign() const {
    const RectTransform* parent = ParentTransform(*this);
    const float own = _localScale.x < 0 ? -1.0f : 1.0f;
    return parent ? parent->ScaleXSign() * own : own;
}

Vector3 RectTransform::Position() const {
    const Matrix2D world = WorldMatrix();
    const RectTransform* parent = ParentTransform(*this);
    // The 2D matrix carries no depth, so z is summed separately along the ancestors.
    return {world.tx, world.ty, _positionZ + (parent ? parent->Position().z : 0.0f)};
}

void RectTransform::SetPosition(Vector3 pWorld) {
    const RectTransform* parent = ParentTransform(*this);
    if (!parent) {
        SetLocalPosition(pWorld);
        return;
    }
    const Vector2 local = parent->WorldMatrix().Inverse().Apply(pWorld.XY());
    SetLocalPosition({local.x, local.y, pWorld.z - parent->Position().z});
}

float RectTransform::Rotation() const { return RectMath::Decompose(WorldMatrix(), ScaleXSign()).rotation; }

void RectTransform::SetRotation(float pWorldDegrees) {
    const RectTransform* parent = ParentTransform(*this);
    SetLocalRotation(parent ? pWorldDegrees - parent->Rotation() : pWorldDegrees);
}

Vector3 RectTransform::LossyScale() const {
    const Vector2 scale = RectMath::Decompose(WorldMatrix(), ScaleXSign()).scale;
    const RectTransform* parent = ParentTransform(*this);
    // Depth scale is likewise outside the matrix and is multiplied up the chain, starting from 1
    // at the root.
    return {scale.x, scale.y, _localScale.z * (parent ? parent->LossyScale().z : 1.0f)};
}

// Transforms each corner on its own, so a rotated rect keeps its true outline, unlike the
// axis-aligned bounds from RectInCanvas.
void RectTransform::GetWorldCorners(Vector2 (&pCorners)[4]) const {
    const Matrix2D world = WorldMatrix();
    const Rect rect = GetRect();
    pCorners[0] = world.Apply(rect.Min());
    pCorners[1] = world.Apply({rect.x, rect.YMax()});
    pCorners[2] = world.Apply(rect.Max());
    pCorners[3] = world.Apply({rect.XMax(), rect.y});
}

// Must run once the intended parent is in place, since both the inverse matrix and the anchor
// reference come from it. Anchors, pivot and size delta stay as they are.
void RectTransform::SetWorldPlacement(const Matrix2D& pWorld, float pZ) {
    const RectTransform* parent = ParentTransform(*this);
    const Matrix2D local = parent ? parent->WorldMatrix().Inverse() * pWorld : pWorld;
    // Passing the present sign of the x scale keeps a mirrored object mirrored in x instead of
    // turning it into a rotated y flip.
    const RectMath::Placement placement = RectMath::Decompose(local, _localScale.x < 0 ? -1.0f : 1.0f);
    const float parentZ = parent ? parent->Position().z : 0.0f;
    _anchoredPosition =
        placement.position - RectMath::AnchorReference(ParentRect(), _anchorMin, _anchorMax, _pivot);
    _positionZ = pZ - parentZ;
    _localRotation = placement.rotation + 0.0f;  // no negative zero
    _localScale = {placement.scale.x, placement.scale.y, _localScale.z};
    // The parent's rect may differ from the one this object was last laid out in, so a stretched
    // rect can change size here.
    Invalidate(true);
}

void RectTransform::Invalidate(bool pSizeMayChange) {
    if (!pSizeMayChange) {
        ChangeTracker::MarkChanged();
        return;
    }
    ChangeTracker::MarkLayoutChanged();
    if (IsAttached()) {
        NotifyDimensionsChanged();
    }
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject& object = GetGameObject();
    // A callback may destroy this object, so the handle is tested after each component, before the
    // loop touches the object again.
    const Handle<GameObject> self(&object);
    for (Component* component : object.GetComponents()) {
        if (component != this && component->IsActiveAndEnabled()) {
            LifecycleAccess::OnRectTransformDimensionsChange(*component);
        }
        if (!self) {
            return;
        }
    }
    // Children pinned to a single anchor point keep their size; stretched ones follow ours.
    std::vector<Handle<GameObject>> children;
    // Handles are gathered up front because callbacks further down may add, remove or destroy
    // children during the walk.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        children.emplace_back(object.GetChild(i));
    }
    for (const auto& child : children) {
        if (GameObject* alive = child.Get()) {
            RectTransform& transform = alive->Transform();
            // A difference on either axis is enough: anchors (0, 0.5) and (1, 0.5) stretch in x
            // only. The recursion stops at a pinned child, whose own descendants see no size
            // change through it.
            if (transform._anchorMin.x != transform._anchorMax.x || transform._anchorMin.y != transform._anchorMax.y) {
                transform.NotifyDimensionsChanged();
            }
        }
    }
}

void RectTransform::VisitProperties(PropertyVisitor& pVisitor) {
    Component::VisitProperties(pVisitor);
    // The visitor works on copies, so written values reach the fields only through the setters,
    // which invalidate for real changes and return early for equal ones.
    Vector2 anchorMin = _anchorMin, anchorMax = _anchorMax, pivot = _pivot;
    Vector2 sizeDelta = _sizeDelta, anchoredPosition = _anchoredPosition;
    float rotation = _localRotation;
    Vector3 scale = _localScale;
    pVisitor.Property("anchorMin", anchorMin);
    pVisitor.Property("anchorMax", anchorMax);
    pVisitor.Property("pivot", pivot);
    pVisitor.Property("sizeDelta", sizeDelta);
    pVisitor.Property("anchoredPosition", anchoredPosition);
    pVisitor.Property("localRotation", rotation);
    pVisitor.Property("localScale", scale);
    if (pVisitor.IsWriting()) {
        SetAnchorMin(anchorMin);
        SetAnchorMax(anchorMax);
        SetPivot(pivot);
        SetSizeDelta(sizeDelta);
        SetAnchoredPosition(anchoredPosition);
        SetLocalRotation(rotation);
        SetLocalScale(scale);
    }
}

}  // namespace engine
