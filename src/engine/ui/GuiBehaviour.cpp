/*
 * Keeps the behaviour registered with the shared overlay for as long as it is enabled.
 */
#include "engine/ui/GuiBehaviour.h"

#include "engine/ui/ImmediateGui.h"

namespace engine {

void GuiBehaviour::OnEnable() { ImmediateGui::Shared().Add(this); }

void GuiBehaviour::OnDisable() { ImmediateGui::Shared().Remove(this); }

}  // namespace engine
