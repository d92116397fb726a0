#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class InputField;
class Text;

// The hint line of a field (its own label) that turns into a notice while the field is being
// edited with its text at the character limit, so a name that stops growing says why. `_limitMessage` is the
// notice, with "{0}" standing for the limit; `_limitColor` its colour. Below the limit the
// label shows its own text in its own colour again.
class InputLimitHint final : public Behaviour {
    FIGURIO_COMPONENT(InputLimitHint)

public:
    InputField* Field() const { return _field.Get(); }
    void SetField(InputField* pField) { _field = pField; }
    void SetLimitMessage(std::string pMessage) { _limitMessage = std::move(pMessage); }
    void SetLimitColor(Color pColor) { _limitColor = pColor; }
    bool ShowsLimit() const { return _showsLimit; }

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(bool pLimit);

    Handle<InputField> _field;
    std::string _limitMessage = "{0} characters at most";
    Color _limitColor{1, 0.478f, 0.42f, 1};
    std::string _hintText;
    Color _hintColor;
    bool _showsLimit = false;
};

}  // namespace engine
