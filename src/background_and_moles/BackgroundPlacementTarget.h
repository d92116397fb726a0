#pragma once

namespace figurio {

// What the background's gestures need of the background panel: whether the doll shows a
// custom picture at all, and the call that writes the picture's placement into the run-time
// doll after each gesture step.
class BackgroundPlacementTarget {
public:
    virtual bool UsingCustomBackground() const = 0;
    virtual void SaveCustomBackgroundValues() = 0;

protected:
    ~BackgroundPlacementTarget() = default;
};

}  // namespace figurio
