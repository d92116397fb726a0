#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine::test {

// Every UI event any EventRecorder received, as "label.Event", in delivery order.
inline std::vector<std::string>& UiJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records the pointer, drag, scroll, focus and key events it receives; the last pointer data
// is kept for checks of positions and deltas.
class EventRecorder : public Behaviour,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
    FIGURIO_COMPONENT(EventRecorder)

public:
    std::string label = "r";
    PointerEventData last;

    void OnPointerDown(PointerEventData& pEvent) override { Note("Down", pEvent); }
    void OnPointerUp(PointerEventData& pEvent) override { Note("Up", pEvent); }
    void OnPointerClick(PointerEventData& pEvent) override { Note("Click", pEvent); }
    void OnBeginDrag(PointerEventData& pEvent) override { Note("BeginDrag", pEvent); }
    void OnDrag(PointerEventData& pEvent) override { Note("Drag", pEvent); }
    void OnEndDrag(PointerEventData& pEvent) override { Note("EndDrag", pEvent); }

private:
    void Note(const char* pEvent, PointerEventData& pData) {
        last = pData;
        UiJournal().push_back(label + "." + pEvent);
    }
};

// Takes presses and clicks but no drags, as a button does.
class PressRecorder : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
    FIGURIO_COMPONENT(PressRecorder)

public:
    std::string label = "p";
    void OnPointerDown(PointerEventData&) override { UiJournal().push_back(label + ".Down"); }
    void OnPointerUp(PointerEventData&) override { UiJournal().push_back(label + ".Up"); }
    void OnPointerClick(PointerEventData&) override { UiJournal().push_back(label + ".Click"); }
};

// Takes only clicks, so presses bubble past it to an ancestor's down handler.
class ClickOnly : public Behaviour, public PointerClickHandler {
    FIGURIO_COMPONENT(ClickOnly)

public:
    std::string label = "c";
    void OnPointerClick(PointerEventData&) override { UiJournal().push_back(label + ".Click"); }
};

// Takes only drag events: a second listener beside a scroll view, as a pager is.
class DragOnly : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
    FIGURIO_COMPONENT(DragOnly)

public:
    std::string label = "d";
    PointerEventData last;
    void OnBeginDrag(PointerEventData& pEvent) override { Note("BeginDrag", pEvent); }
    void OnDrag(PointerEventData& pEvent) override { Note("Drag", pEvent); }
    void OnEndDrag(PointerEventData& pEvent) override { Note("EndDrag", pEvent); }

private:
    void Note(const char* pEvent, PointerEventData& pData) {
        last = pData;
        UiJournal().push_back(label + "." + pEvent);
    }
};

class FocusRecorder : public Behaviour, public SelectHandler, public KeyboardHandler {
    FIGURIO_COMPONENT(FocusRecorder)

public:
    std::string label = "f";
    void OnSelect() override { UiJournal().push_back(label + ".Select"); }
    void OnDeselect() override { UiJournal().push_back(label + ".Deselect"); }
    void OnKeyDown(const KeyEventData& pEvent) override {
        UiJournal().push_back(label + ".Key " + std::string(KeyName(pEvent.key)));
    }
    void OnTextInput(std::string_view pText) override { UiJournal().push_back(label + ".Text " + std::string(pText)); }
    void OnTextEditing(std::string_view pText, int, int) override {
        UiJournal().push_back(label + ".Editing " + std::string(pText));
    }
};

// Takes wheel notches.
class ScrollRecorder : public Behaviour, public ScrollHandler {
    FIGURIO_COMPONENT(ScrollRecorder)

public:
    Vector2 total;
    void OnScroll(PointerEventData& pEvent) override {
        total += pEvent.scrollDelta;
        UiJournal().push_back("s.Scroll");
    }
};

// Returns and clears the journal.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> lines;
    lines.swap(UiJournal());
    return lines;
}

}  // namespace engine::test
