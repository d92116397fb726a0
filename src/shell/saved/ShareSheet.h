#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/ShareTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace figurio {

// The share sheet of the saved-doll panel: a titled window listing what this desktop can do
// with the doll's picture, one button per available target. A choice runs the target and
// closes the sheet; so does the cancel button, without sharing, which the back key presses
// while the sheet is on top (the container is a back-key target).
class ShareSheet final : public engine::Behaviour {
    FIGURIO_COMPONENT(ShareSheet)

public:
    // The sheet's layout in reference units: the title and cancel areas, and each row.
    static constexpr float SHEET_CHROME_HEIGHT = 400;
    static constexpr float ROW_HEIGHT = 130;
    static constexpr float ROW_SPACING = 24;
    static constexpr float EMPTY_NOTICE_HEIGHT = 220;

    using TargetsProvider = std::function<std::vector<engine::ShareTarget>()>;
    // Where the sheet gets its targets: the desktop's by default; tests give a list of their
    // own. An empty provider restores the desktop's.
    static void SetTargetsProvider(TargetsProvider pProvider);
    static std::vector<engine::ShareTarget> AvailableTargets();

    void Open(engine::ShareRequest pRequest);
    void Close();
    bool IsOpen() const;
    // Runs the target at that index of the open sheet, as its button does.
    void Choose(size_t pIndex);

    const engine::ShareRequest& Request() const { return _request; }
    const std::vector<engine::ShareTarget>& Targets() const { return _targets; }
    // The buttons of the open sheet, in the targets' order.
    std::vector<engine::Button*> TargetButtons() const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    void ClearRows();

    engine::Handle<engine::GameObject> _container;
    engine::Handle<engine::Text> _title;
    engine::Handle<engine::GameObject> _targetTemplate;
    engine::Handle<engine::RectTransform> _targetsContainer;
    engine::Handle<engine::GameObject> _emptyNotice;
    engine::Handle<engine::Button> _cancelButton;

    engine::ShareRequest _request;
    std::vector<engine::ShareTarget> _targets;
    std::vector<engine::Handle<engine::GameObject>> _rows;
};

}  // namespace figurio
