#pragma once

#include <vector>

namespace engine {

class GestureRecognizer;

// The registered gesture recognisers, updated once a frame after the frame's input (the UI
// system calls Update).
class GestureSystem {
public:
    static void AddGesture(GestureRecognizer& pRecognizer);
    static void RemoveGesture(GestureRecognizer& pRecognizer);
    static const std::vector<GestureRecognizer*>& Recognizers();
    static void Update();
    static void Reset();
};

}  // namespace engine
