#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;

// A one-line text field. Focus comes from a press on it (or Select / ActivateInputField) and
// goes with a press elsewhere, Enter or Escape:
//
//   state    input                                   what happens                      next
//   idle     focus                                   keyboard opens, caret at the end  editing
//   editing  text input                              replaces the selection, up to     editing
//                                                    the character limit
//   editing  composition (IME)                       shown at the caret, not committed editing
//   editing  arrows, Home, End (shift selects),      caret and selection move, text    editing
//            Backspace, Delete, ctrl A/C/X/V         changes, the clipboard is used
//   editing  press inside                            caret to the pressed character    editing
//   editing  Enter, or focus lost                    end-of-edit with the text         idle
//   editing  Escape (the back key is then used up)   text back to what it was at focus, idle
//                                                    then end-of-edit
//
// How the text shows: while editing, a text wider than the field scrolls so the caret stays
// in view (cut only at the edge where more text follows) and the placeholder is hidden; idle,
// a text too long for the field ends in an ellipsis, and an empty one shows the placeholder.
//
// Positions are byte offsets into the UTF-8 text, always at character starts. The limit
// counts characters (code points); 0 means none. It holds typing and pasting back, not a text
// the program sets: a stored name longer than the limit is shown and kept whole.
class InputField final : public Behaviour, public PointerDownHandler, public SelectHandler, public KeyboardHandler {
    FIGURIO_COMPONENT(InputField)

public:
    // The caret's width in canvas units.
    static constexpr float CARET_WIDTH = 3;

    const std::string& GetText() const { return _text; }
    // Taken whole, even past the limit; does not end an edit.
    void SetText(std::string pText);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int pLimit);
    // The text has as many characters as the limit allows (or more): typing adds nothing.
    bool AtCharacterLimit() const;
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* pText) { _textComponent = pText; }
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* pPlaceholder) { _placeholder = pPlaceholder; }

    bool IsFocused() const { return _focused; }
    // Gives this field the keyboard focus.
    void Select();
    void ActivateInputField();
    void DeactivateInputField();

    // How far the editing text is scrolled: reference units of the text hidden at its left.
    float ScrollOffset() const { return _scroll; }

    size_t CaretPosition() const { return _caret; }
    size_t SelectionAnchor() const { return _anchor; }
    std::string SelectedText() const;
    const std::string& Composition() const { return _composition; }
    // What the text component shows: the text with the composition at the caret.
    std::string DisplayText() const;
    // The caret (after the composition, as it is drawn) in frame pixels from the top-left, y
    // down; none while the field has no focus. The input method puts its candidate list there.
    std::optional<Rect> CaretFrameRect() const;
    // A rectangle in canvas units (y up from the canvas's bottom-left) in frame pixels, on a
    // canvas of pScaleFactor pixels a unit over a screen pScreenHeight pixels high.
    static Rect CanvasRectToFrame(const Rect& pCanvasRect, float pScaleFactor, int pScreenHeight);

    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnPointerDown(PointerEventData& pEvent) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyDown(const KeyEventData& pEvent) override;
    void OnTextInput(std::string_view pText) override;
    void OnTextEditing(std::string_view pComposition, int pCursor, int pSelectionLength) override;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Insert(std::string_view pText);
    void DeleteSelection();
    void MoveCaret(size_t pTo, bool pExtend);
    void Changed();
    void Refresh();
    // Scrolls the editing text so the caret at pCaret (a byte of pShown) is in view.
    void ScrollToCaret(Text& pText, const std::string& pShown, size_t pCaret, float pScale);
    void EndEdit();

    Handle<Text> _textComponent;
    Handle<Graphic> _placeholder;
    Handle<Image> _caretImage;
    Handle<Image> _selectionImage;
    std::string _text;
    int _characterLimit = 0;

    bool _focused = false;
    size_t _caret = 0;
    size_t _anchor = 0;
    std::string _composition;
    std::string _textAtFocus;
    float _scroll = 0;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

// UTF-8 helpers for caret motion: the start of the character before or after pIndex, and the
// number of characters in a text.
namespace Utf8 {
size_t Previous(std::string_view pText, size_t pIndex);
size_t Next(std::string_view pText, size_t pIndex);
size_t Length(std::string_view pText);
// The first pCount characters of pText.
std::string_view Prefix(std::string_view pText, size_t pCount);
}  // namespace Utf8

}  // namespace engine
