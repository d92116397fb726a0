/*
 * Collects labels and buttons from the registered drawers each frame and answers clicks against
 * what was last shown. HandleEvent tests pointers against _items, the previous frame's list, and
 * records a click; RunFrame then calls the drawers, whose Button calls fill _building and read
 * that click; Paint draws the resulting _items. Events therefore have to be handled before
 * RunFrame for a click to be seen in the same frame.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeTracker.h"
#include "engine/render/Painter.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/GuiBehaviour.h"

namespace engine {
namespace {

bool Contains(const Rect& pRect, Vector2 pPoint) {
    // The right and bottom edges are left out, so a point between two touching buttons belongs to
    // one of them only.
    return pPoint.x >= pRect.x && pPoint.x < pRect.XMax() && pPoint.y >= pRect.y && pPoint.y < pRect.YMax();
}

}  // namespace

ImmediateGui& ImmediateGui::Shared() {
    static ImmediateGui gui;
    return gui;
}

void ImmediateGui::Label(const Rect& pRect, std::string_view pText, const TextStyle& pStyle) {
    _building.push_back(Item{Item::Kind::Label, pRect, std::string(pText), pStyle, false});
}

bool ImmediateGui::Button(const Rect& pRect, std::string_view pText) {
    TextStyle style;
    // Text takes 45% of the height within 12 to 48 pixels: a height of 40 gives 18, 20 gives 12
    // and 200 gives 48.
    style.sizePx = std::max(12.0f, std::min(pRect.height * 0.45f, 48.0f));
    style.color = Color32{0xFF, 0xFF, 0xFF, 0xFF};
    style.alignX = TextAlignX::Center;
    style.alignY = TextAlignY::Middle;
    style.wrap = false;
    style.ellipsis = true;
    // Buttons have no handle between frames, so rect and text together identify one. A button that
    // moves or changes its text during a press gets no click.
    const bool pressed = _pressing && _pressedRect == pRect && _pressedText == pText;
    _building.push_back(Item{Item::Kind::Button, pRect, std::string(pText), style, pressed});
    return _clicked && _clickedRect == pRect && _clickedText == pText;
}

const ImmediateGui::Item* ImmediateGui::ButtonAt(Vector2 pPoint) const {
    // The last drawn is on top.
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        if (item->kind == Item::Kind::Button && Contains(item->rect, pPoint)) {
            return &*item;
        }
    }
    return nullptr;
}

bool ImmediateGui::HandleEvent(const InputEvent& pEvent) {
    const bool down = pEvent.type == InputEventType::PointerDown || pEvent.type == InputEventType::TouchDown;
    const bool up = pEvent.type == InputEventType::PointerUp || pEvent.type == InputEventType::TouchUp;
    if (down) {
        const Item* button = ButtonAt(pEvent.position);
        if (button == nullptr) {
            return false;
        }
        _pressing = true;
        // Copied rather than kept as a pointer, because RunFrame replaces the items before the
        // release arrives.
        _pressedRect = button->rect;
        _pressedText = button->text;
        return true;
    }
    if (up && _pressing) {
        _pressing = false;
        const Item* button = ButtonAt(pEvent.position);
        if (button != nullptr && button->rect == _pressedRect && button->text == _pressedText) {
            _clicked = true;
            _clickedRect = button->rect;
            _clickedText = button->text;
        }
        // The release is taken even away from the button, because its press was taken too.
        return true;
    }
    // Moves belong to the overlay only during a press that began on one of its buttons.
    return _pressing && (pEvent.type == InputEventType::PointerMove || pEvent.type == InputEventType::TouchMove);
}

void ImmediateGui::RunFrame() {
    _building.clear();
    // A drawer may disable itself or others while drawing; the list is copied first.
    const std::vector<GuiBehaviour*> drawers = _drawers;
    for (GuiBehaviour* drawer : drawers) {
        // Checked against the live list, so a drawer removed earlier in this loop is not called.
        if (std::find(_drawers.begin(), _drawers.end(), drawer) != _drawers.end()) {
            drawer->OnGui(*this);
        }
    }
    // Cleared after all drawers have run, so each Button call of this frame could see the click
    // and the next frame's cannot.
    _clicked = false;
    // Comparing whole items means a still overlay asks for no redraw, while a changed text, rect
    // or pressed state does.
    if (_building != _items) {
        _items.swap(_building);
        ChangeTracker::MarkChanged();
    }
}

void ImmediateGui::Paint(Painter& pPainter) const {
    for (const Item& item : _items) {
        if (item.kind == Item::Kind::Button) {
            const Color32 face = item.pressed ? BUTTON_PRESSED : BUTTON_FACE;
            pPainter.FillRect(item.rect, face.ToColor());
        }
        // At least one pixel each way, so an empty rect still gives a valid text box.
        const TextBox box{std::max(1, static_cast<int>(std::lround(item.rect.width))),
                          std::max(1, static_cast<int>(std::lround(item.rect.height)))};
        const auto rendered = TextRenderer::Shared().Render(item.text, item.style, box);
        if (!rendered || rendered->texture.IsEmpty()) {
            continue;
        }
        // The sprite shares the cached picture; the renderer never changes a texture it handed out.
        Sprite sprite;
        // This pointer shares ownership of the whole render result while pointing at the texture
        // inside it, which keeps the picture alive as long as the sprite uses it.
        sprite.texture = TexturePtr(rendered, const_cast<Texture*>(&rendered->texture));
        sprite.rect = {0, 0, sprite.texture->Width(), sprite.texture->Height()};
        sprite.fullSize = {static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height)};
        // Whole-pixel corners and the texture's own size draw the text one to one, without
        // scaling.
        pPainter.Draw(sprite, Rect{std::round(item.rect.x), std::round(item.rect.y), float(sprite.rect.width),
                                   float(sprite.rect.height)});
    }
}

void ImmediateGui::Add(GuiBehaviour* pDrawer) {
    // Adding a drawer twice still runs its OnGui once a frame.
    if (std::find(_drawers.begin(), _drawers.end(), pDrawer) == _drawers.end()) {
        _drawers.push_back(pDrawer);
    }
}

void ImmediateGui::Remove(GuiBehaviour* pDrawer) {
    std::erase(_drawers, pDrawer);
}

void ImmediateGui::Reset() {
    _drawers.clear();
    _items.clear();
    _building.clear();
    _pressing = false;
    _clicked = false;
}

}  // namespace engine
