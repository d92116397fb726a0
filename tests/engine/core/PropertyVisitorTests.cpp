/*
 * Plays the part of a prefab reader and writer against VisitProperties(), which hands an object's
 * properties to a visitor by name. A MapVisitor in reading mode copies the values into a map; one
 * in writing mode puts map entries back and turns paths into object or component references. The
 * writer's maps must be filled before the visit; afterwards the tests look at the object and at
 * which references were accepted.
 */
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "CoreTestComponents.h"
#include "engine/core/PropertyVisitor.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;
using Value = std::variant<bool, int, float, Vector2, Vector3, std::string>;

// Reads every visited property into a map, or writes the map's values back by name, as a
// prefab writer and reader would.
class MapVisitor final : public PropertyVisitor {
public:
    explicit MapVisitor(bool pWriting) : _writing(pWriting) {}
    bool IsWriting() const override { return _writing; }
    std::map<std::string, Value> values;
    std::map<std::string, std::string> references;  // property -> path below the root
    GameObject* root = nullptr;

    using PropertyVisitor::Property;
    // The using declaration above keeps the base overloads visible; without it these overrides
    // would hide any that are not repeated here.
    void Property(std::string_view pName, bool& pValue) override { Visit(pName, pValue); }
    void Property(std::string_view pName, int& pValue) override { Visit(pName, pValue); }
    void Property(std::string_view pName, float& pValue) override { Visit(pName, pValue); }
    void Property(std::string_view pName, Vector2& pValue) override { Visit(pName, pValue); }
    void Property(std::string_view pName, Vector3& pValue) override { Visit(pName, pValue); }
    // Only writing does anything with references, and root must be set before a visit that matches
    // a path. A path that finds no object records false and leaves the field alone, while an
    // object lacking the component still reaches Set() with what resolveOn() gave.
    void Property(std::string_view pName, PropertyReference pValue) override {
        auto found = references.find(std::string(pName));
        if (_writing && found != references.end()) {
            GameObject* object = root->Find(found->second);
            accepted.push_back(object && pValue.Set(pValue.Type().resolveOn(*object)));
        }
    }
    std::vector<bool> accepted;

private:
    // T picks the variant alternative, so a stored value must have exactly the property's type: an
    // int stored for a float property makes std::get throw. Names absent from the map leave the
    // property as it was.
    template <typename T>
    void Visit(std::string_view pName, T& pValue) {
        const std::string name(pName);
        if (!_writing) {
            values[name] = pValue;
        } else if (auto found = values.find(name); found != values.end()) {
            pValue = std::get<T>(found->second);
        }
    }
    bool _writing;
};

TEST(PropertyVisitorTests, RectTransformPropertiesReadAndWriteByName) {
    EngineHarness harness;
    GameObject* object = GameObject::Create("object");
    RectTransform& transform = object->Transform();
    transform.SetAnchorMin({0, 0.25f});
    transform.SetSizeDelta({30, 40});
    transform.SetLocalRotation(12);
    MapVisitor reader(false);
    transform.VisitProperties(reader);
    EXPECT_EQ(std::get<Vector2>(reader.values.at("anchorMin")), Vector2(0, 0.25f));
    EXPECT_EQ(std::get<Vector2>(reader.values.at("sizeDelta")), Vector2(30, 40));
    EXPECT_EQ(std::get<float>(reader.values.at("localRotation")), 12);
    EXPECT_EQ(std::get<Vector3>(reader.values.at("localScale")), Vector3(1, 1, 1));

    GameObject* other = GameObject::Create("other");
    MapVisitor writer(true);
    writer.values = reader.values;
    writer.values["anchoredPosition"] = Vector2(7, 8);
    other->Transform().VisitProperties(writer);
    EXPECT_EQ(other->Transform().AnchorMin(), Vector2(0, 0.25f));
    EXPECT_EQ(other->Transform().SizeDelta(), Vector2(30, 40));
    EXPECT_EQ(other->Transform().LocalRotation(), 12);
    EXPECT_EQ(other->Transform().AnchoredPosition(), Vector2(7, 8));
}

TEST(PropertyVisitorTests, ReferencesResolveByPathAndRefuseWrongTypes) {
    EngineHarness harness;
    GameObject* root = GameObject::Create("root");
    GameObject* withRecorder = GameObject::Create("a", root);
    withRecorder->AddComponent<Recorder>();
    GameObject* plain = GameObject::Create("b", root);
    Linker* linker = root->AddComponent<Linker>();

    MapVisitor writer(true);
    writer.root = root;
    // The literals choose the variant alternative: 5 is stored as int and false as bool, which is
    // what Visit() asks for.
    writer.values["number"] = 5;
    writer.values["enabled"] = false;
    writer.references = {{"target", "b"}, {"recorder", "a"}};
    linker->VisitProperties(writer);
    EXPECT_EQ(writer.accepted, (std::vector<bool>{true, true}));
    EXPECT_EQ(linker->target.Get(), plain);
    EXPECT_EQ(linker->recorder.Get(), withRecorder->GetComponent<Recorder>());
    EXPECT_EQ(linker->number, 5);
    EXPECT_FALSE(linker->Enabled());

    // An object without the component type gives no target; the field is cleared, not kept.
    MapVisitor wrong(true);
    wrong.root = root;
    wrong.references = {{"recorder", "b"}};
    // Its values map is empty and only "recorder" has a path, so number, enabled and target keep
    // what the first visit wrote.
    linker->VisitProperties(wrong);
    EXPECT_EQ(linker->recorder.Get(), nullptr);

    // Setting a target of the wrong type is refused.
    Handle<Recorder> field;
    // The reference writes through to field. A live object of another type is turned down, whereas
    // the missing component above cleared the field.
    PropertyReference reference(field, ReferenceTypeOf<Recorder>());
    EXPECT_FALSE(reference.Set(plain));
    EXPECT_TRUE(reference.Set(withRecorder->GetComponent<Recorder>()));
    EXPECT_EQ(field.Get(), withRecorder->GetComponent<Recorder>());
}

}  // namespace
}  // namespace engine
