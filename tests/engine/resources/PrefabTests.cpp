/*
 * Loads prefab files through a ResourceStore and checks the object tree, the property values and
 * the references that come out. Each test writes JSON into a temporary resource folder, loads it
 * by a path without extension, and then inspects the shared template or the live copies made from
 * it. Two components declared here supply the properties to fill, and they must be registered
 * before a load because prefabs refer to components by type name. Failure tests check that a
 * message leads to the faulty spot, and the last test follows how long a prefab and its sprite
 * stay loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/PngTestWriter.h"
#include "engine/resources/ResourceStore.h"
#include "harness/EngineHarness.h"

namespace engine {

// Gathers the kinds of property a prefab can set in these tests: a sprite, plain values, an enum,
// and handles to objects and to components, both single and in a list. Its defaults differ from
// the values in STAGE for the fields compared there, such as _raycastTarget and _scale, so a
// property that was never applied shows up.
class PrefabTestImage : public Component {
    FIGURIO_COMPONENT(PrefabTestImage)

public:
    // Prefabs store the mode by number, so these values are part of the file format: STAGE's
    // "mode": 2 must arrive as Filled.
    enum class Mode { Simple = 0, Sliced = 1, Filled = 2 };

    std::shared_ptr<Sprite> _sprite;
    Color _color;
    Color32 _tint;
    bool _raycastTarget = true;
    int _order = 0;
    float _alpha = 1;
    std::string _label;
    Vector2 _offset;
    Vector3 _scale{1, 1, 1};
    Mode _mode = Mode::Simple;
    // In the file a handle is a path from the prefab's root, such as "Body/Eyes". A component
    // handle uses the path of the object that carries the component, and the load fails if that
    // object has no component of the type.
    Handle<GameObject> _target;
    Handle<PrefabTestImage> _mask;
    std::vector<Handle<PrefabTestImage>> _layers;

    void VisitProperties(PropertyVisitor& pVisitor) override {
        Component::VisitProperties(pVisitor);
        // These strings are the keys expected under "properties". A key in the file that is not
        // visited here is an error, not something to skip, so renaming one breaks the prefabs that
        // use it.
        pVisitor.Property("sprite", _sprite);
        pVisitor.Property("color", _color);
        pVisitor.Property("tint", _tint);
        pVisitor.Property("raycastTarget", _raycastTarget);
        pVisitor.Property("order", _order);
        pVisitor.Property("alpha", _alpha);
        pVisitor.Property("label", _label);
        pVisitor.Property("offset", _offset);
        pVisitor.Property("scale", _scale);
        pVisitor.Property("mode", _mode);
        pVisitor.Property("target", _target);
        pVisitor.Property("mask", _mask);
        pVisitor.Property("layers", _layers);
    }
};

// Has no properties of its own, so it can appear in a prefab without a "properties" member, and
// giving it one named "x" must be refused.
class PrefabTestMarker : public Component {
    FIGURIO_COMPONENT(PrefabTestMarker)
};

namespace {

using testing::TempFolder;

// Set up anew for each test: registered components, a folder holding one small sprite, and a store
// rooted at its Resources directory. Log echo is off while a test runs, and the destructor
// restores it.
class PrefabTests : public ::testing::Test {
protected:
    PrefabTests() {
        LogSettings::SetEchoToStandardError(false);
        ComponentRegistry::Register<PrefabTestImage>();
        ComponentRegistry::Register<PrefabTestMarker>();
        // Four RGBA pixels of 4 bytes each, 16 bytes in all, with every channel at 200. The tests
        // compare which sprite object they get, not its colours.
        std::vector<unsigned char> pixels(2 * 2 * 4, 200);
        testing::WriteTestPng(_folder / "Resources/Art/face.png", 2, 2, pixels);
        _store = std::make_unique<ResourceStore>(_folder / "Resources");
    }
    ~PrefabTests() override { LogSettings::SetEchoToStandardError(true); }

    // Tests call this after the store exists, so the store has to find files that were added
    // later. The method also hides the class of the same name inside the fixture, which is why the
    // tests write engine::Prefab in full.
    void Prefab(const std::string& pName, const std::string& pJson) const {
        _folder.Write("Resources/Prefabs/" + pName + ".prefab.json", pJson);
    }

    // Members are destroyed in reverse order: the store goes first, then the folder it reads from,
    // and the harness last.
    EngineHarness _harness;
    TempFolder _folder;
    std::unique_ptr<ResourceStore> _store;
};

// The root's component comes before "children" in the text, so its references to Body and
// Body/Eyes name objects that haven't been read yet. An empty path means the root itself. Body
// gives an explicit null sprite, and Eyes has no properties at all, to cover the unset cases.
const char* const STAGE = R"({
  "root": {
    "name": "Stage",
    "rect": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": -20, "y": 0}},
    "components": [
      {"type": "PrefabTestImage", "properties": {
        "sprite": "Art/face", "color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "tint": {"r": 255, "g": 128, "b": 0, "a": 64},
        "raycastTarget": false, "order": -3, "alpha": 0.5, "label": "Köpf", "offset": {"x": 2, "y": 3},
        "scale": {"x": 1, "y": -1, "z": 1}, "mode": 2,
        "target": "Body/Eyes", "mask": "Body", "layers": ["Body", "Body/Eyes", ""]}},
      {"type": "PrefabTestMarker"}
    ],
    "children": [
      {"name": "Body", "rect": {"pivot": {"x": 0, "y": 1}, "anchoredPosition": {"x": 10, "y": -5},
                                "localRotation": 90, "localScale": {"x": 2, "y": 2, "z": 1}},
       "components": [{"type": "PrefabTestImage", "properties": {"sprite": null, "target": ""}}],
       "children": [{"name": "Eyes", "active": false,
                     "components": [{"type": "PrefabTestImage"}]}]},
      {"name": "Hidden", "active": false}
    ]
  }
})";

TEST_F(PrefabTests, ReadsTheTreeTransformsComponentsAndReferences) {
    Prefab("Stage", STAGE);
    Result<std::shared_ptr<const engine::Prefab>> prefab = _store->LoadPrefab("Prefabs/Stage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    const GameObject& root = (*prefab)->Root();
    EXPECT_EQ(EngineHarness::DumpTree(root),
              "Stage [PrefabTestImage, PrefabTestMarker]\n"
              "  Body [PrefabTestImage]\n"
              "    Eyes (inactive) [PrefabTestImage]\n"
              "  Hidden (inactive)\n");
    // The loaded tree is a template and belongs to no scene; only instances do.
    EXPECT_EQ(root.GetScene(), nullptr);

    EXPECT_EQ(root.Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(root.Transform().SizeDelta(), Vector2(-20, 0));
    GameObject* body = root.Find("Body");
    GameObject* eyes = root.Find("Body/Eyes");
    ASSERT_TRUE(body && eyes);
    EXPECT_EQ(body->Transform().Pivot(), Vector2(0, 1));
    EXPECT_EQ(body->Transform().AnchoredPosition(), Vector2(10, -5));
    EXPECT_EQ(body->Transform().LocalRotation(), 90);
    EXPECT_EQ(body->Transform().LocalScale(), Vector3(2, 2, 1));

    auto* image = root.GetComponent<PrefabTestImage>();
    ASSERT_TRUE(image);
    // Compares pointers, so the prefab must hold the very sprite the store hands out for that
    // path, not a second decoded copy.
    EXPECT_EQ(image->_sprite, _store->LoadSprite("Art/face"));
    EXPECT_EQ(image->_color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(image->_tint, (Color32{255, 128, 0, 64}));
    EXPECT_FALSE(image->_raycastTarget);
    EXPECT_EQ(image->_order, -3);
    EXPECT_EQ(image->_alpha, 0.5f);
    EXPECT_EQ(image->_label, "Köpf");
    EXPECT_EQ(image->_offset, Vector2(2, 3));
    EXPECT_EQ(image->_scale, Vector3(1, -1, 1));
    EXPECT_EQ(image->_mode, PrefabTestImage::Mode::Filled);
    // References may point to objects that come later in the file.
    EXPECT_EQ(image->_target.Get(), eyes);
    // The path names the object Body, but the handle has to lead to the image component on it.
    EXPECT_EQ(image->_mask.Get(), body->GetComponent<PrefabTestImage>());
    ASSERT_EQ(image->_layers.size(), 3u);
    EXPECT_EQ(image->_layers[0].Get(), body->GetComponent<PrefabTestImage>());
    EXPECT_EQ(image->_layers[1].Get(), eyes->GetComponent<PrefabTestImage>());
    EXPECT_EQ(image->_layers[2].Get(), image);
    auto* bodyImage = body->GetComponent<PrefabTestImage>();
    // Null and an empty path are different things: null leaves the sprite unset, while "" points
    // the target at the root object.
    EXPECT_FALSE(bodyImage->_sprite);
    EXPECT_EQ(bodyImage->_target.Get(), &root);
    EXPECT_TRUE(bodyImage->_raycastTarget) << "a property not in the file keeps its default";
}

// A copied handle that still pointed into the template would look right by name but act on the
// wrong object. Each copy's references are therefore compared with objects found inside that same
// copy.
TEST_F(PrefabTests, InstancesAreLiveCopiesWithReferencesIntoTheCopy) {
    Prefab("Stage", STAGE);
    Result<std::shared_ptr<const engine::Prefab>> prefab = _store->LoadPrefab("Prefabs/Stage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    GameObject* first = (*prefab)->Instantiate();
    GameObject* second = (*prefab)->Instantiate();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetScene(), nullptr);
    for (GameObject* copy : {first, second}) {
        auto* image = copy->GetComponent<PrefabTestImage>();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->_target.Get(), copy->Find("Body/Eyes"));
        EXPECT_EQ(image->_layers[2].Get(), image);
        EXPECT_EQ(image->_sprite, _store->LoadSprite("Art/face"));
    }
    EXPECT_NE(first->Find("Body"), second->Find("Body"));
    // Making copies must not redirect the template's own handles, or later instances would be
    // built from a changed source.
    EXPECT_EQ((*prefab)->Root().GetComponent<PrefabTestImage>()->_target.Get(), (*prefab)->Root().Find("Body/Eyes"));
}

TEST_F(PrefabTests, ErrorsNameTheFileTheObjectAndTheProperty) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The location in a message grows with what is known: an object without a name is reported
    // under its parent, as in "under A/B", and a fault in a property adds the object path, the
    // component's zero-based index with its type, and the property name. List entries add their
    // own index, so the second entry of "layers" is "layers[1]". Unknown members are refused here,
    // unlike in the plain struct reader, so a misspelt key doesn't pass unnoticed.
    const Case cases[] = {
        {R"({"objects": []})", "a prefab is a JSON object with a \"root\" object"},
        {R"([1])", "a prefab is a JSON object"},
        {R"({"root": {"name": "A",)", "JSON parse error"},
        {R"({"root": {"active": true}})", "the file: an object without a \"name\""},
        {R"({"root": {"name": "A", "children": [{"name": "B", "children": [{"nam": "C"}]}]}})",
         "under A/B: an object without a \"name\""},
        {R"({"root": {"name": "A", "colour": 1}})", "object A: unknown member \"colour\""},
        {R"({"root": {"name": "A", "active": 1}})", "object A: \"active\" must be true or false"},
        {R"({"root": {"name": "A", "children": {}}})", "object A: \"children\" must be an array"},
        {R"({"root": {"name": "A", "components": [{"type": "NoSuchThing"}]}})",
         "object A, component 0: unknown component type \"NoSuchThing\""},
        {R"({"root": {"name": "A", "components": [{"type": "RectTransform"}]}})", "give its properties as \"rect\""},
        {R"({"root": {"name": "A", "components": [{"type": "PrefabTestMarker", "properties": {"x": 1}}]}})",
         "object A, component 0 (PrefabTestMarker): property \"x\": the component has no such property"},
        {R"({"root": {"name": "A", "children": [{"name": "B", "components": [{"type": "PrefabTestImage", "properties": {"order": "3"}}]}]}})",
         "object A/B, component 0 (PrefabTestImage): property \"order\": expected an integer, found a string"},
        {R"({"root": {"name": "A", "components": [{"type": "PrefabTestImage", "properties": {"color": {"r": "x"}}}]}})",
         "property \"color\": member r: expected a number"},
        {R"({"root": {"name": "A", "components": [{"type": "PrefabTestImage", "properties": {"target": "Nope"}}]}})",
         "property \"target\": no object \"Nope\" in the prefab"},
        {R"({"root": {"name": "A", "children": [{"name": "B"}], "components": [{"type": "PrefabTestImage", "properties": {"mask": "B"}}]}})",
         "property \"mask\": object \"B\" has no PrefabTestImage"},
        {R"({"root": {"name": "A", "components": [{"type": "PrefabTestImage", "properties": {"layers": ["", "Gone"]}}]}})",
         "property \"layers[1]\": no object \"Gone\""},
        {R"({"root": {"name": "A", "components": [{"type": "PrefabTestImage", "properties": {"sprite": "Art/none"}}]}})",
         "property \"sprite\": no sprite \"Art/none\""},
        {R"({"root": {"name": "A", "rect": {"pivot": [0, 1]}}})", "object A, rect: property \"pivot\": expected an object"},
        {R"({"root": {"name": "A", "rect": {"size": {"x": 1, "y": 1}}}})", "object A, rect: property \"size\": the component has no such property"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A separate file for each case ties the check on the file name to that case alone.
        const std::string name = "bad_" + std::to_string(index++);
        Prefab(name, c.json);
        Result<std::shared_ptr<const engine::Prefab>> prefab = _store->LoadPrefab("Prefabs/" + name);
        ASSERT_TRUE(prefab.IsError()) << c.json;
        const std::string& message = prefab.GetError().message;
        EXPECT_NE(message.find(name + ".prefab.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.json << "\ngave: " << message;
        // A failed load must leave nothing behind under that path.
        EXPECT_FALSE(_store->IsLoaded("Prefabs/" + name));
    }
    Result<std::shared_ptr<const engine::Prefab>> missing = _store->LoadPrefab("Prefabs/none");
    ASSERT_TRUE(missing.IsError());
    EXPECT_NE(missing.GetError().message.find("no prefab \"Prefabs/none\""), std::string::npos);
}

TEST_F(PrefabTests, PrefabsAreSharedUntilUnused) {
    Prefab("Stage", STAGE);
    Result<std::shared_ptr<const engine::Prefab>> first = _store->LoadPrefab("Prefabs/Stage");
    ASSERT_TRUE(first.IsOk());
    Result<std::shared_ptr<const engine::Prefab>> again = _store->LoadPrefab("Prefabs/Stage");
    ASSERT_TRUE(again.IsOk());
    EXPECT_EQ(first->get(), again->get());
    // Held weakly so the test itself doesn't keep the sprite alive and spoil the checks below.
    std::weak_ptr<Sprite> sprite = _store->LoadSprite("Art/face");

    // Both results still own the prefab, so this pass must free nothing. The sprite has no owner
    // in the test; it counts as used through the template's image component.
    _store->UnloadUnusedAssets();
    EXPECT_TRUE(_store->IsLoaded("Prefabs/Stage"));
    EXPECT_TRUE(_store->IsLoaded("Art/face")) << "the template holds the sprite";

    // Assigning an error destroys the shared pointer the result was holding. Both have to be
    // dropped, since either one would keep the prefab in use.
    first = MakeError("dropped");
    again = MakeError("dropped");
    // One call has to release both assets, although the sprite becomes unused only once the
    // template holding it is gone.
    _store->UnloadUnusedAssets();
    EXPECT_FALSE(_store->IsLoaded("Prefabs/Stage"));
    EXPECT_FALSE(_store->IsLoaded("Art/face"));
    // Shows that the sprite was really destroyed and not merely forgotten by the store.
    EXPECT_TRUE(sprite.expired());
}

}  // namespace
}  // namespace engine
