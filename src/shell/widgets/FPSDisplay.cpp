#include "shell/widgets/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "shell/widgets/GuiRect.h"

namespace figurio {

void FPSDisplay::SetShown(bool pShown) {
    if (pShown == _shown) {
        return;
    }
    _shown = pShown;
    if (_label) {
        _label->GetGameObject().SetActive(_shown);
    }
}

std::string FPSDisplay::FormatLabel(float pDeltaTime) {
    const double milliseconds = std::round(static_cast<double>(pDeltaTime) * 10000.0) / 10.0;
    char text[64];
    if (pDeltaTime <= 0) {
        std::snprintf(text, sizeof text, "%.1f ms (\xE2\x88\x9E fps)", milliseconds);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, std::round(1.0 / pDeltaTime));
    }
    return text;
}

engine::Rect FPSDisplay::LabelRect(int pScreenWidth, int pScreenHeight) {
    return {static_cast<float>(pScreenWidth - 400), static_cast<float>(pScreenHeight - 50),
            static_cast<float>(pScreenWidth), static_cast<float>(pScreenHeight * 2 / 100)};
}

void FPSDisplay::Awake() {
    if (!_label) {
        engine::GameObject* label = engine::GameObject::Create("FPSLabel", &GetGameObject());
        engine::Text* text = label->AddComponent<engine::Text>();
        text->SetColor(engine::Color::White());
        text->SetWrap(false);
        text->SetRaycastTarget(false);
        _label = text;
    }
    _label->GetGameObject().SetActive(_shown);
}

void FPSDisplay::Update() {
    deltaTime += (engine::Time::UnscaledFrameTime() - deltaTime) * SMOOTHING;
    if (engine::Input::GetKeyDown(engine::Key::F3)) {
        SetShown(!_shown);
    }
    if (_shown) {
        Refresh();
    }
}

void FPSDisplay::Refresh() {
    engine::Text* text = _label.Get();
    if (!text) {
        return;
    }
    GuiRect::Place(text->Transform(), LabelRect(engine::Screen::Width(), engine::Screen::Height()));
    text->SetFontSize(FONT_SIZE_PIXELS / GuiRect::ScaleOf(text->Transform()));
    text->SetText(FormatLabel(deltaTime));
}

void FPSDisplay::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_shown", _shown);
    pVisitor.Property("_label", _label);
}

}  // namespace figurio
