/*
 * Routes clipboard and text-entry calls to SDL once its video subsystem is up, and otherwise to a
 * string held in this process. The keyboard's visible flag is set either way, and the caret is
 * looked up afresh from the current event system's selection.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

std::string& LocalClipboard() {
    static std::string text;
    return text;
}

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::GetText() {
    if (!HasVideo()) {
        return LocalClipboard();
    }
    // SDL hands over a buffer the caller must release with SDL_free, so the text is copied first;
    // null becomes an empty string.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void Clipboard::SetText(const std::string& pText) {
    if (!HasVideo()) {
        LocalClipboard() = pText;
        return;
    }
    SDL_SetClipboardText(pText.c_str());
}

void TouchScreenKeyboard::Open() {
    _visible = true;
    if (HasVideo()) {
        SDL_StartTextInput();
    }
}

void TouchScreenKeyboard::Close() {
    _visible = false;
    if (HasVideo()) {
        SDL_StopTextInput();
    }
}

std::optional<Rect> TouchScreenKeyboard::CaretArea() {
    const EventSystem* system = EventSystem::Current();
    GameObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field ? field->CaretFrameRect() : std::nullopt;
}

}  // namespace engine
