/*
 * Polls the field on each update and rewrites the label only when the at-limit state flips,
 * switching between the hint saved in Awake and the limit notice.
 */
#include "engine/ui/InputLimitHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

void InputLimitHint::Awake() {
    if (const Text* label = GetComponent<Text>()) {
        // Read once; leaving the notice puts this text back, over anything the label was given
        // since.
        _hintText = label->GetText();
        _hintColor = label->GetColor();
    }
}

void InputLimitHint::Update() {
    // Only while typing: idle, the field's own hint says more than its limit does.
    const InputField* field = _field.Get();
    const bool atLimit = field && field->IsFocused() && field->AtCharacterLimit();
    if (atLimit != _showsLimit) {
        Show(atLimit);
    }
}

void InputLimitHint::Show(bool pLimit) {
    // Recorded even without a label, so Update does not call again every frame.
    _showsLimit = pLimit;
    Text* label = GetComponent<Text>();
    if (!label) {
        return;
    }
    if (!pLimit) {
        label->SetText(_hintText);
        label->SetColor(_hintColor);
        return;
    }
    std::string message = _limitMessage;
    const InputField* field = _field.Get();
    // Only the first "{0}" is replaced: a limit of 12 gives "12 characters at most".
    if (const size_t at = message.find("{0}"); at != std::string::npos && field) {
        message.replace(at, 3, std::to_string(field->CharacterLimit()));
    }
    label->SetText(std::move(message));
    label->SetColor(_limitColor);
}

void InputLimitHint::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_field", _field);
    pVisitor.Property("_limitMessage", _limitMessage);
    pVisitor.Property("_limitColor", _limitColor);
}

}  // namespace engine
