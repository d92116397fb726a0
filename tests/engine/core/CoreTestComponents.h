#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"

namespace engine::test {

// Every lifecycle call of every Recorder, as "label.Step", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Journal entries that start with a prefix, e.g. all steps of one label.
inline std::vector<std::string> JournalOf(const std::string& pLabel) {
    std::vector<std::string> result;
    for (const std::string& line : Journal()) {
        if (line.rfind(pLabel + ".", 0) == 0) {
            result.push_back(line.substr(pLabel.size() + 1));
        }
    }
    return result;
}

// Records its lifecycle calls and runs an optional action in any of them.
class Recorder : public Behaviour {
    FIGURIO_COMPONENT(Recorder)

public:
    std::string label = "r";
    std::function<void(Recorder&, const std::string&)> onStep;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& pStep) {
        Journal().push_back(label + "." + pStep);
        if (onStep) {
            auto action = onStep;
            action(*this, pStep);
        }
    }
};

// Holds references of each kind, for copy and remapping tests.
class Linker : public Behaviour {
    FIGURIO_COMPONENT(Linker)

public:
    Handle<GameObject> target;
    Handle<Recorder> recorder;
    std::vector<Handle<GameObject>> list;
    int number = 0;

    void VisitProperties(PropertyVisitor& pVisitor) override {
        Behaviour::VisitProperties(pVisitor);
        pVisitor.Property("target", target);
        pVisitor.Property("recorder", recorder);
        pVisitor.Property("list", list);
        pVisitor.Property("number", number);
    }
};

}  // namespace engine::test
