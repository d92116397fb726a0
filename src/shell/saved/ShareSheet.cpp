/*
 * Fills a sheet with one button per share target and runs the one that is picked. Open stores the
 * request, asks AvailableTargets for a fresh list, rebuilds the rows from the template and shows
 * the container last. Each row's button passes its index to Choose, which hides the sheet and then
 * hands the target and the stored request to the platform. Closing only hides the container, so
 * the request, targets and rows stay until the next Open replaces them.
 */
#include "shell/saved/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "shell/core/NotificationPopup.h"

namespace figurio {
namespace {

// A function-local static is built on first use, so a provider can be set before any sheet exists.
// All sheets share it.
ShareSheet::TargetsProvider& Provider() {
    static ShareSheet::TargetsProvider provider;
    return provider;
}

}  // namespace

void ShareSheet::SetTargetsProvider(TargetsProvider pProvider) { Provider() = std::move(pProvider); }

std::vector<engine::ShareTarget> ShareSheet::AvailableTargets() {
    if (Provider()) {
        return Provider()();
    }
    return engine::ShareTargets::Available(engine::ShareTargets::CurrentDesktop());
}

void ShareSheet::Awake() {
    if (engine::Button* cancel = _cancelButton.Get()) {
        cancel->OnClick().AddListener([this] { Close(); });
    }
}

// A sheet whose container handle is empty counts as closed, and Choose then does nothing.
bool ShareSheet::IsOpen() const { return _container && _container->ActiveSelf(); }

void ShareSheet::Open(engine::ShareRequest pRequest) {
    _request = std::move(pRequest);
    _targets = AvailableTargets();
    if (engine::Text* title = _title.Get()) {
        title->SetText(_request.title);
    }
    // The old rows must go before new ones are added, because their listeners hold indexes into
    // the previous target list.
    ClearRows();
    engine::GameObject* rowTemplate = _targetTemplate.Get();
    engine::RectTransform* list = _targetsContainer.Get();
    // Without a template or a list no rows are made, yet the targets are still stored and the
    // notice and container still handled.
    if (rowTemplate && list) {
        for (size_t i = 0; i < _targets.size(); ++i) {
            engine::GameObject* row = engine::Instantiate(*rowTemplate, &list->GetGameObject());
            row->SetName("Target" + std::to_string(i));
            row->SetActive(true);
            if (auto* label = row->GetComponentInChildren<engine::Text>(true)) {
                label->SetText(_targets[i].label);
            }
            if (auto* button = row->GetComponent<engine::Button>()) {
                // The index is captured by value and stays valid because _targets changes only in
                // Open, which also replaces the rows.
                button->OnClick().AddListener([this, i] { Choose(i); });
            }
            _rows.push_back(row);
        }
    }
    if (engine::GameObject* notice = _emptyNotice.Get()) {
        notice->SetActive(_targets.empty());
    }
    // The list's parent is what gets resized. Three targets give 400 + 3 * (130 + 24) = 862 units,
    // none gives 400 + 220 = 620.
    if (list && list->GetGameObject().Parent()) {
        // The sheet is as tall as its rows need, with room for the empty notice when none.
        const float rows = _targets.empty() ? EMPTY_NOTICE_HEIGHT
                                            : static_cast<float>(_targets.size()) * (ROW_HEIGHT + ROW_SPACING);
        list->GetGameObject().Parent()->Transform().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                                               SHEET_CHROME_HEIGHT + rows);
    }
    engine::Log("Share sheet \"" + _request.title + "\" offers " + std::to_string(_targets.size()) + " ways to share " +
                _request.file.string());
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(true);
    }
}

void ShareSheet::Choose(size_t pIndex) {
    // A closed sheet still holds its old targets, so the index check alone would let a late call
    // share again.
    if (!IsOpen() || pIndex >= _targets.size()) {
        return;
    }
    const engine::ShareTarget target = _targets[pIndex];
    Close();
    if (engine::Status shared = engine::ShareTargets::Share(target, _request); shared.IsError()) {
        engine::LogError("Share failed: " + shared.GetError().message);
        NotificationPopup::Instance()->Show(shared.GetError().message);
    }
}

void ShareSheet::Close() {
    if (engine::GameObject* container = _container.Get()) {
        container->SetActive(false);
    }
}

// Rows whose object is gone are skipped, so positions match the target indexes only while every
// row is alive.
std::vector<engine::Button*> ShareSheet::TargetButtons() const {
    std::vector<engine::Button*> buttons;
    for (const auto& row : _rows) {
        if (engine::GameObject* object = row.Get()) {
            buttons.push_back(object->GetComponent<engine::Button>());
        }
    }
    return buttons;
}

void ShareSheet::ClearRows() {
    for (const auto& row : _rows) {
        if (engine::GameObject* object = row.Get()) {
            // Hidden before it is destroyed, so that an old row does not show beside the new ones
            // should its removal come later.
            object->SetActive(false);
            engine::Destroy(object);
        }
    }
    _rows.clear();
}

void ShareSheet::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_container", _container);
    pVisitor.Property("_title", _title);
    pVisitor.Property("_targetTemplate", _targetTemplate);
    pVisitor.Property("_targetsContainer", _targetsContainer);
    pVisitor.Property("_emptyNotice", _emptyNotice);
    pVisitor.Property("_cancelButton", _cancelButton);
}

}  // namespace figurio
