#include "engine/ui/Clipboard.h"

#include <SDL.h>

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

}  // namespace engine
