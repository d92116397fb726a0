#pragma once

#include "engine/ui/UiEvent.h"

namespace figurio {

class DollChanges;
class DollEditPanel;
class DollScriptableObject;
class StageDresser;

// What a feature panel needs of the editor it sits in: the run-time doll and the one way to
// change it, the dresser of the stage, the open panel, the colours panel and the colour
// tutorial, the skin change that some panels follow, and the earrings' fit to the hairstyle.
// The editor manager is the host; the scene builder hands it to each panel.
class PanelHost {
public:
    virtual ~PanelHost() = default;

    virtual DollScriptableObject* CurrentDoll() const = 0;
    virtual DollChanges& Changes() = 0;
    // The dresser of the editor stage; none while no stage is bound.
    virtual StageDresser* Dresser() = 0;
    virtual DollEditPanel* CurrentPanel() const = 0;
    virtual void SetCurrentPanel(DollEditPanel* pPanel) = 0;
    virtual bool DoneColorTutorial() const = 0;
    virtual void OpenColorTutorial() = 0;
    // Opens the colours panel for the current panel (or closes it when it is open).
    virtual void OpenColorsPanel() = 0;
    // The skin changed: the panels whose features must fit the skin follow it.
    virtual void FixColors() = 0;
    // The hairstyle changed: the earrings fit themselves to it.
    virtual void FixEarrings() = 0;
    virtual engine::UiEvent<>& SkinChanged() = 0;
};

}  // namespace figurio
