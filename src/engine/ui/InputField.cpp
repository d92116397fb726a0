/*
 * Keeps one line of UTF-8 text with a caret and an anchor as byte offsets, the selection being
 * whatever lies between them. Key, text and pointer events change that state only while the field
 * has focus. Refresh then copies it to the text component and places the caret or selection image.
 * Edits to the text end in Changed, which refreshes before it notifies, while mere caret moves and
 * compositions only refresh. Every way out of editing comes down to EndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace Utf8 {

namespace {
// Bytes after the first of a multi-byte character have the form 10xxxxxx. In é (C3 A9), A9 matches
// and C3 does not.
bool IsContinuation(char pByte) { return (static_cast<unsigned char>(pByte) & 0xC0) == 0x80; }
}  // namespace

// Steps back one byte, then on over continuation bytes to the character's first byte. In "aé" (61
// C3 A9), 3 goes to 2, a continuation byte, and ends at 1.
size_t Previous(std::string_view pText, size_t pIndex) {
    if (pIndex == 0) {
        return 0;
    }
    size_t index = std::min(pIndex, pText.size()) - 1;
    while (index > 0 && IsContinuation(pText[index])) {
        --index;
    }
    return index;
}

size_t Next(std::string_view pText, size_t pIndex) {
    if (pIndex >= pText.size()) {
        return pText.size();
    }
    size_t index = pIndex + 1;
    while (index < pText.size() && IsContinuation(pText[index])) {
        ++index;
    }
    return index;
}

// Counts the bytes that start a character, so the three bytes of "aé" count as 2.
size_t Length(std::string_view pText) {
    return static_cast<size_t>(std::count_if(pText.begin(), pText.end(), [](char pByte) { return !IsContinuation(pByte); }));
}

// Cuts only at character starts, so no character is split. A count beyond the text gives the whole
// text.
std::string_view Prefix(std::string_view pText, size_t pCount) {
    size_t index = 0;
    for (size_t i = 0; i < pCount && index < pText.size(); ++i) {
        index = Next(pText, index);
    }
    return pText.substr(0, index);
}

}  // namespace Utf8

// Without a text component no images are made, and Refresh then stops before it gets to the caret.
void InputField::Awake() {
    if (!_textComponent.Get()) {
        _textComponent = GetGameObject().GetComponentInChildren<Text>();
    }
    Text* text = _textComponent.Get();
    if (!text) {
        return;
    }
    // The caret and the selection are drawn by two images laid over the text.
    GameObject* selection = GameObject::Create("Selection", &text->GetGameObject());
    GameObject* caret = GameObject::Create("Caret", &text->GetGameObject());
    for (GameObject* object : {selection, caret}) {
        RectTransform& rect = object->Transform();
        // Anchors and pivot at the text's top-left let Refresh use layout positions directly, with
        // y negated.
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        auto* image = object->AddComponent<Image>();
        // The images lie over the text and must not catch presses meant for the field.
        image->SetRaycastTarget(false);
        object->SetActive(false);
    }
    _selectionImage = selection->GetComponent<Image>();
    _selectionImage->SetColor({0.66f, 0.81f, 1, 0.75f});
    _caretImage = caret->GetComponent<Image>();
    _caretImage->SetColor(text->GetColor());
    Refresh();
}

void InputField::SetText(std::string pText) {
    // Setting the same text notifies nobody, which also lets a listener write the current text
    // back without looping.
    if (pText == _text) {
        return;
    }
    _text = std::move(pText);
    // A shorter text must not leave the offsets beyond its end, where substr and insert would
    // throw.
    _caret = std::min(_caret, _text.size());
    _anchor = std::min(_anchor, _text.size());
    Changed();
}

void InputField::SetCharacterLimit(int pLimit) {
    // A negative limit becomes 0, no limit. Text already stored is not cut.
    _characterLimit = std::max(0, pLimit);
    Refresh();
}

bool InputField::AtCharacterLimit() const {
    // The text can be over the limit through SetText, hence >= and not ==.
    return _characterLimit > 0 && Utf8::Length(_text) >= static_cast<size_t>(_characterLimit);
}

void InputField::Select() {
    if (EventSystem* system = EventSystem::Current()) {
        system->SetSelectedGameObject(&GetGameObject());
    } else {
        // With no event system the field takes focus by itself.
        OnSelect();
    }
}

void InputField::ActivateInputField() { Select(); }

void InputField::DeactivateInputField() {
    EventSystem* system = EventSystem::Current();
    if (system && system->CurrentSelectedGameObject() == &GetGameObject()) {
        system->SetSelectedGameObject(nullptr);
    } else if (_focused) {
        // Covers an edit that the event system does not hold as its selection, such as one started
        // without an event system.
        EndEdit();
    }
}

std::string InputField::SelectedText() const {
    // The caret may stand on either side of the anchor, depending on which way the selection was
    // made.
    const size_t from = std::min(_caret, _anchor);
    const size_t to = std::max(_caret, _anchor);
    return _text.substr(from, to - from);
}

std::string InputField::DisplayText() const {
    if (_composition.empty()) {
        return _text;
    }
    // The composition is only spliced in for show: "ab" with the caret at 1 and composition "x"
    // shows "axb", while _text stays "ab".
    return _text.substr(0, _caret) + _composition + _text.substr(_caret);
}

std::optional<Rect> InputField::CaretFrameRect() const {
    const Text* text = _textComponent.Get();
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!_focused || !text || !canvas) {
        return std::nullopt;
    }
    const float scale = canvas->ScaleFactor();
    const Rect rect = text->Transform().GetRect();
    const TextBox box{static_cast<int>(rect.width * scale), static_cast<int>(rect.height * scale)};
    // The layout is that of the shown text, so the offset has to count the composition's bytes as
    // well.
    const Rect caret = TextRenderer::Shared().CaretRect(DisplayText(), text->StyleAt(scale), box, _caret + _composition.size());
    // The caret's box pixels (y down from the text's top-left) in the text's own space, then on
    // the canvas; a rotated field gives the bounds of its caret.
    const float left = rect.x + caret.x / scale;
    const float top = rect.YMax() - caret.y / scale;
    const float bottom = top - caret.height / scale;
    const Matrix2D toCanvas = text->Transform().CanvasMatrix();
    const Vector2 corners[] = {toCanvas.Apply({left, top}), toCanvas.Apply({left + CARET_WIDTH, top}),
                               toCanvas.Apply({left, bottom}), toCanvas.Apply({left + CARET_WIDTH, bottom})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return CanvasRectToFrame({low.x, low.y, high.x - low.x, high.y - low.y}, scale, Screen::Height());
}

// The frame's y runs down, so the top edge gives y. At scale 2 on a screen 100 high, {10, 20, 30,
// 5} has its top at 25 and becomes {20, 50, 60, 10}.
Rect InputField::CanvasRectToFrame(const Rect& pCanvasRect, float pScaleFactor, int pScreenHeight) {
    return {pCanvasRect.x * pScaleFactor, static_cast<float>(pScreenHeight) - pCanvasRect.YMax() * pScaleFactor,
            pCanvasRect.width * pScaleFactor, pCanvasRect.height * pScaleFactor};
}

void InputField::OnSelect() {
    // A second call during an edit must not move the caret or replace the text kept for Escape.
    if (_focused || !IsActiveAndEnabled()) {
        return;
    }
    _focused = true;
    _textAtFocus = _text;
    _caret = _anchor = _text.size();
    _scroll = 0;
    TouchScreenKeyboard::Open();
    Refresh();
}

void InputField::OnDeselect() {
    if (_focused) {
        EndEdit();
    }
}

void InputField::OnDisable() {
    if (_focused) {
        EndEdit();
    }
}

// Focus is cleared first, so Refresh draws the idle look and a listener that deactivates the field
// again does not end the edit twice. An unfinished composition is dropped, not committed.
void InputField::EndEdit() {
    _focused = false;
    _composition.clear();
    TouchScreenKeyboard::Close();
    Refresh();
    _onEndEdit.Invoke(_text);
}

// Focus has to come before this call for the press to place the caret.
void InputField::OnPointerDown(PointerEventData& pEvent) {
    Text* text = _textComponent.Get();
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!_focused || !text || !canvas) {
        return;
    }
    // The press position in box pixels of the text (y down from the rect's top-left).
    const float scale = canvas->ScaleFactor();
    // The way of CaretFrameRect backwards: screen to canvas, then through the inverse matrix into
    // the text's own space.
    const Vector2 local = text->Transform().CanvasMatrix().Inverse().Apply(canvas->ScreenToCanvas(pEvent.position));
    const Rect rect = text->Transform().GetRect();
    const Vector2 boxPoint{(local.x - rect.x) * scale, (rect.YMax() - local.y) * scale};
    const TextBox box{static_cast<int>(rect.width * scale), static_cast<int>(rect.height * scale)};
    // The index below is found in _text alone, so the composition must go for the shown text to
    // match it.
    _composition.clear();
    MoveCaret(TextRenderer::Shared().CaretIndexAt(_text, text->StyleAt(scale), box, boxPoint), false);
}

// Extending leaves the anchor where it is: from 2, moving to 5 selects bytes 2 to 5. Otherwise the
// selection collapses onto the caret.
void InputField::MoveCaret(size_t pTo, bool pExtend) {
    _caret = std::min(pTo, _text.size());
    if (!pExtend) {
        _anchor = _caret;
    }
    Refresh();
}

// Neither refreshes nor notifies; callers do that through Changed once their edit is complete. An
// empty selection erases nothing.
void InputField::DeleteSelection() {
    const size_t from = std::min(_caret, _anchor);
    const size_t to = std::max(_caret, _anchor);
    _text.erase(from, to - from);
    _caret = _anchor = from;
}

// The selection goes first, so its characters make room under the limit. With limit 5 and "ell"
// selected in "hello", "ho" remains, room is 3, and inserting "abcd" gives "habco" with the caret
// at 4. pText must not view _text, which changes before it is read.
void InputField::Insert(std::string_view pText) {
    DeleteSelection();
    std::string_view insert = pText;
    if (_characterLimit > 0) {
        const size_t used = Utf8::Length(_text);
        // Compared before subtracting, because the unsigned difference would wrap for a text
        // already over the limit.
        const size_t room = used >= static_cast<size_t>(_characterLimit) ? 0 : _characterLimit - used;
        insert = Utf8::Prefix(insert, room);
    }
    _text.insert(_caret, insert);
    _caret += insert.size();
    _anchor = _caret;
}

void InputField::Changed() {
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::OnKeyDown(const KeyEventData& pEvent) {
    if (!_focused) {
        return;
    }
    const bool shift = pEvent.modifiers.shift;
    const bool ctrl = pEvent.modifiers.ctrl;
    const bool selection = _caret != _anchor;
    switch (pEvent.key) {
        case Key::Left:
            // Without shift, an arrow collapses a selection to its edge instead of stepping: with
            // bytes 2 to 5 selected, Left goes to 2 and Right to 5.
            MoveCaret(selection && !shift ? std::min(_caret, _anchor) : Utf8::Previous(_text, _caret), shift);
            break;
        case Key::Right:
            MoveCaret(selection && !shift ? std::max(_caret, _anchor) : Utf8::Next(_text, _caret), shift);
            break;
        case Key::Home: MoveCaret(0, shift); break;
        case Key::End: MoveCaret(_text.size(), shift); break;
        case Key::Backspace:
            if (!selection) {
                // With nothing selected, the character before the caret becomes the selection. At
                // the start of the text it stays empty and nothing is erased.
                _anchor = Utf8::Previous(_text, _caret);
            }
            DeleteSelection();
            Changed();
            break;
        case Key::Delete:
            if (!selection) {
                _anchor = Utf8::Next(_text, _caret);
            }
            DeleteSelection();
            Changed();
            break;
        // Letters act here only with ctrl; typed characters come in through OnTextInput.
        case Key::A:
            if (ctrl) {
                _anchor = 0;
                MoveCaret(_text.size(), true);
            }
            break;
        case Key::C:
            if (ctrl && selection) {
                Clipboard::SetText(SelectedText());
            }
            break;
        case Key::X:
            if (ctrl && selection) {
                Clipboard::SetText(SelectedText());
                DeleteSelection();
                Changed();
            }
            break;
        case Key::V:
            if (ctrl) {
                std::string pasted = Clipboard::GetText();
                // One line: line breaks become spaces.
                std::replace(pasted.begin(), pasted.end(), '\n', ' ');
                // A "\r\n" break thus leaves one space, not two.
                std::erase(pasted, '\r');
                Insert(pasted);
                Changed();
            }
            break;
        case Key::Enter: DeactivateInputField(); break;
        case Key::Escape:
            // Escape leaves the field; the view behind it stays until the next one.
            Input::UseBackKey();
            // Restored before the field is deactivated, so the end-of-edit event carries the old
            // text.
            _text = _textAtFocus;
            _caret = _anchor = _text.size();
            Changed();
            DeactivateInputField();
            break;
        default: break;
    }
}

void InputField::OnTextInput(std::string_view pText) {
    // Empty input must not get as far as Insert, which would delete the selection.
    if (!_focused || pText.empty()) {
        return;
    }
    // The committed text takes the composition's place; left in, both would show.
    _composition.clear();
    Insert(pText);
    Changed();
}

// Each call replaces the whole composition, and an empty one removes it. _text is untouched, so no
// change is notified.
void InputField::OnTextEditing(std::string_view pComposition, int, int) {
    if (!_focused) {
        return;
    }
    _composition = std::string(pComposition);
    Refresh();
}

// Safe to call in either state: idle, it restores the ellipsis and hides both images; editing, it
// scrolls first and then places the one that applies.
void InputField::Refresh() {
    Text* text = _textComponent.Get();
    const std::string shown = DisplayText();
    if (text) {
        text->SetText(shown);
        text->SetEllipsis(!_focused);
        if (!_focused) {
            text->SetScrollX(std::nullopt);
        }
    }
    // While editing the caret stands where the text starts, which is inside a placeholder.
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->GetGameObject().SetActive(shown.empty() && !_focused);
    }
    Image* caret = _caretImage.Get();
    Image* selection = _selectionImage.Get();
    if (!text || !caret || !selection) {
        return;
    }
    const bool hasSelection = _focused && _caret != _anchor;
    caret->GetGameObject().SetActive(_focused && !hasSelection);
    selection->GetGameObject().SetActive(hasSelection);
    if (!_focused) {
        return;
    }
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const size_t caretInShown = _caret + _composition.size();
    // Must come before StyleAt below, whose style carries the scroll; the images would otherwise
    // be placed by the old offset.
    ScrollToCaret(*text, shown, caretInShown, scale);
    const Rect rect = text->Transform().GetRect();
    const TextBox box{static_cast<int>(rect.width * scale), static_cast<int>(rect.height * scale)};
    const TextStyle style = text->StyleAt(scale);
    // Spans two offsets of the shown text. At scale 2, x from 40 to 100 gives left 20 and width
    // 30. Equal offsets give width 0, which is raised to the caret's width.
    auto place = [&](Image& pImage, size_t pFrom, size_t pTo) {
        const Rect from = TextRenderer::Shared().CaretRect(shown, style, box, pFrom);
        const Rect to = TextRenderer::Shared().CaretRect(shown, style, box, pTo);
        const float left = std::min(from.x, to.x) / scale;
        const float width = std::max(std::fabs(to.x - from.x) / scale, CARET_WIDTH);
        RectTransform& transform = pImage.Transform();
        transform.SetAnchoredPosition({left, -from.y / scale});
        transform.SetSizeDelta({width, from.height / scale});
    };
    if (hasSelection) {
        place(*selection, std::min(_caret, _anchor), std::max(_caret, _anchor));
    } else {
        place(*caret, caretInShown, caretInShown);
    }
}

void InputField::ScrollToCaret(Text& pText, const std::string& pShown, size_t pCaret, float pScale) {
    const Rect rect = pText.Transform().GetRect();
    const TextBox box{static_cast<int>(rect.width * pScale), static_cast<int>(rect.height * pScale)};
    // Laid out from its left end, the text's own coordinates.
    TextStyle style = pText.StyleAt(pScale);
    style.scrollX = 0;
    const float width = TextRenderer::Shared().Measure(pShown, style, box).width;
    const float caretWidth = CARET_WIDTH * pScale;
    // Wrapped text, or text that fits, needs no scroll; past this point the text is wider than the
    // box, so the clamp's upper bound below is positive.
    if (pText.Wrap() || width <= box.width) {
        _scroll = 0;
        pText.SetScrollX(std::nullopt);
        return;
    }
    const float caret = TextRenderer::Shared().CaretRect(pShown, style, box, pCaret).x;
    // The window moves only as far as the caret needs, so the text does not jump about.
    float scroll = _scroll * pScale;
    scroll = std::min(scroll, caret);
    // With box 100, text 300, caret width 6 and scroll 0, a caret at 250 scrolls to 156. Moving it
    // back to 200 keeps 156, as it is still in view.
    scroll = std::max(scroll, caret + caretWidth - box.width);
    // After a deletion the old scroll may reach past the text's end; this pulls it back, leaving
    // room for the caret.
    scroll = std::clamp(scroll, 0.0f, width + caretWidth - box.width);
    // Kept in canvas units, so the offset still holds if the scale changes.
    _scroll = scroll / pScale;
    pText.SetScrollX(_scroll);
}

// Focus, caret, composition and scroll belong to a running edit and are left out.
void InputField::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_textComponent", _textComponent);
    pVisitor.Property("_placeholder", _placeholder);
    pVisitor.Property("_text", _text);
    pVisitor.Property("_characterLimit", _characterLimit);
}

}  // namespace engine
