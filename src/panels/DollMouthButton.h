#pragma once

#include "editor/DollButtonBox.h"

namespace figurio {

// The button of a male mouth: the mouth drawn from its six detail pictures in the skin's
// mouth colours over the button picture.
class DollMouthButton final : public DollButtonBox {
    FIGURIO_COMPONENT(DollMouthButton)

public:
    engine::Image* Black() const { return _black.Get(); }
    engine::Image* Main() const { return _main.Get(); }
    engine::Image* Shadows() const { return _shadows.Get(); }
    engine::Image* Highlights() const { return _highlights.Get(); }
    engine::Image* Outlines() const { return _outlines.Get(); }
    engine::Image* Darker() const { return _darker.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

private:
    engine::Handle<engine::Image> _black;
    engine::Handle<engine::Image> _main;
    engine::Handle<engine::Image> _shadows;
    engine::Handle<engine::Image> _highlights;
    engine::Handle<engine::Image> _outlines;
    engine::Handle<engine::Image> _darker;
};

}  // namespace figurio
