#include "engine/ui/RectMask2D.h"

#include "engine/core/ChangeTracker.h"

namespace engine {

void RectMask2D::OnEnable() { ChangeTracker::MarkChanged(); }

void RectMask2D::OnDisable() { ChangeTracker::MarkChanged(); }

}  // namespace engine
