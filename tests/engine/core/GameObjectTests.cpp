/*
 * Covers the object tree: sibling order, path lookup, activation, reparenting, components,
 * handles, copying and the text dump. Objects made with Create go into the active scene unless a
 * parent is given, while CreateDetached gives the test a template it owns. Most checks go through
 * raw pointers, which hold only as long as the object lives, and handles are used where an object
 * is expected to vanish. The harness member gives each test its own engine run, so root positions
 * and scene dumps can be compared exactly.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectMath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Linker;
using test::Recorder;

// Joins the names in sibling order, so with one-letter children the whole order reads as a single
// word such as "bcad".
std::string ChildNames(const GameObject& pParent) {
    std::string names;
    for (size_t i = 0; i < pParent.ChildCount(); ++i) {
        names += pParent.GetChild(i)->Name();
    }
    return names;
}

class GameObjectTests : public ::testing::Test {
protected:
    GameObjectTests() { LogSettings::SetEchoToStandardError(false); }
    ~GameObjectTests() override { LogSettings::SetEchoToStandardError(true); }

    // Makes one child per character, in the order of the string: "abcd" gives four children named
    // a, b, c and d.
    GameObject* MakeParentWithChildren(const std::string& pNames) {
        GameObject* parent = GameObject::Create("parent");
        for (char name : pNames) {
            GameObject::Create(std::string(1, name), parent);
        }
        return parent;
    }

    EngineHarness harness;
};

TEST_F(GameObjectTests, SetSiblingIndexMovesAndClamps) {
    // The index is the place the child ends up in, counted with the child already taken out.
    // Moving "a" to 2 in "abcd" leaves "bcd" and inserts at 2, giving "bcad". An index of 99 lands
    // last and -5 lands first.
    struct Case {
        std::string child;
        int index;
        std::string expected;
    };
    const Case cases[] = {
        {"a", 2, "bcad"}, {"d", 0, "dabc"}, {"b", 1, "abcd"},   {"c", 99, "abdc"},
        {"c", -5, "cabd"}, {"a", 3, "bcda"}, {"d", 3, "abcd"},
    };
    // Every case starts from a new "abcd", so one move does not affect the next.
    for (const Case& testCase : cases) {
        GameObject* parent = MakeParentWithChildren("abcd");
        parent->FindChild(testCase.child)->SetSiblingIndex(testCase.index);
        EXPECT_EQ(ChildNames(*parent), testCase.expected) << testCase.child << " to " << testCase.index;
        // The place of the letter in the expected word is also the sibling index the child must
        // report.
        EXPECT_EQ(parent->FindChild(testCase.child)->GetSiblingIndex(),
                  static_cast<int>(testCase.expected.find(testCase.child)));
        DestroyImmediate(parent);
    }
}

TEST_F(GameObjectTests, FirstAndLastSiblingAndRootOrder) {
    GameObject* parent = MakeParentWithChildren("abc");
    parent->FindChild("c")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*parent), "cab");
    parent->FindChild("c")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(*parent), "abc");

    // Roots of a scene have a sibling order too.
    GameObject* second = GameObject::Create("second");
    // Moving the second root to the front pushes the earlier one from index 0 to 1.
    second->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::ActiveScene().GetRoot(0), second);
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
}

TEST_F(GameObjectTests, FindFollowsPathsAndGetChildChecksRange) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    GameObject::Create("b", root);  // a later namesake does not shadow the first
    // The deepest object is inactive, and the paths ending in it must still resolve.
    c->SetActive(false);
    // A path starts at the direct children and is not searched for deeper down: "b/c" fails
    // because the "b" right under the root has no "c". Empty segments are skipped, so "a//b"
    // equals "a/b" and an empty path gives the starting object itself.
    struct Case {
        std::string path;
        GameObject* expected;
    };
    const Case cases[] = {{"a", a}, {"a/b", b}, {"a/b/c", c}, {"a//b", b}, {"", root},
                          {"b/c", nullptr}, {"a/x", nullptr}, {"a/b/c/d", nullptr}};
    for (const Case& testCase : cases) {
        EXPECT_EQ(root->Find(testCase.path), testCase.expected) << testCase.path;
    }
    // A lookup from the scene starts one level higher, so the path begins with the name of the
    // root.
    EXPECT_EQ(SceneManager::ActiveScene().Find("root/a/b/c"), c);
    EXPECT_EQ(SceneManager::ActiveScene().Find("nothing/a"), nullptr);
    EXPECT_EQ(root->FindRequired("a/b").Value(), b);
    Result<GameObject*> missing = root->FindRequired("a/x");
    ASSERT_TRUE(missing.IsError());
    EXPECT_EQ(missing.GetError().message, "Missing object 'a/x' under 'root'");

    LogCapture capture;
    // The root has two children, so 5 is past the end. The answer is null with a logged warning.
    EXPECT_EQ(root->GetChild(5), nullptr);
    EXPECT_TRUE(capture.Contains("out of range", LogLevel::Warning));
}

TEST_F(GameObjectTests, ActiveInHierarchyFollowsAncestors) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    a->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    // Switching an ancestor off changes what the child counts as in the hierarchy, but leaves the
    // child's own flag set.
    EXPECT_TRUE(c->ActiveSelf());
    a->SetActive(true);
    b->SetActive(false);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_FALSE(c->ActiveInHierarchy());
    // Moves the object from under the inactive "b" to the active "a". Its effective state has to
    // follow the new parent at once.
    c->SetParent(a);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(GameObjectTests, SetParentRefusesCycles) {
    LogCapture capture;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    // Tries both forms of a cycle: an object under its own child, and an object under itself. Each
    // is refused with a logged message, and the tree stays as it was.
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(capture.Count("child of itself"), 2u);
}

// World placement kept through a reparent, under parents that move, turn and scale.
TEST_F(GameObjectTests, SetParentKeepsWorldPlacement) {
    // The child starts as a root, so its local values are also its world placement. Under the
    // parent turned by 30 and scaled by 2, a child at -45 with scale 0.5 needs a local rotation of
    // -75 and a local scale of 0.25. The unevenly scaled parent comes without rotation, since a
    // turn combined with it could need a shear that position, rotation and scale cannot express.
    // The last parent mirrors x.
    struct Case {
        Vector2 parentPosition;
        float parentRotation;
        Vector3 parentScale;
        Vector2 childPosition;
        float childRotation;
        Vector3 childScale;
    };
    const Case cases[] = {
        {{10, 20}, 0, {1, 1, 1}, {5, 5}, 0, {1, 1, 1}},
        {{0, 0}, 90, {1, 1, 1}, {30, -4}, 15, {1, 1, 1}},
        {{-7, 3}, 30, {2, 2, 1}, {1, 2}, -45, {0.5f, 0.5f, 1}},
        {{3, 3}, 0, {2, 0.5f, 1}, {8, 8}, 0, {1, 3, 1}},
        {{3, 3}, 135, {-1, 1, 1}, {8, -2}, 20, {1, 1, 1}},
    };
    for (const Case& testCase : cases) {
        GameObject* parent = GameObject::Create("parent");
        parent->Transform().SetAnchoredPosition(testCase.parentPosition);
        parent->Transform().SetLocalRotation(testCase.parentRotation);
        parent->Transform().SetLocalScale(testCase.parentScale);
        GameObject* child = GameObject::Create("child");
        child->Transform().SetAnchoredPosition(testCase.childPosition);
        child->Transform().SetLocalRotation(testCase.childRotation);
        child->Transform().SetLocalScale(testCase.childScale);
        const Matrix2D before = child->Transform().WorldMatrix();

        // With true, the local values are recomputed so that the world matrix stays the same. The
        // six matrix entries are compared with a small tolerance, wider for the translation, as
        // the values pass through float trigonometry and division.
        child->SetParent(parent, true);
        const Matrix2D after = child->Transform().WorldMatrix();
        EXPECT_NEAR(after.a, before.a, 1e-4f);
        EXPECT_NEAR(after.b, before.b, 1e-4f);
        EXPECT_NEAR(after.c, before.c, 1e-4f);
        EXPECT_NEAR(after.d, before.d, 1e-4f);
        EXPECT_NEAR(after.tx, before.tx, 1e-3f);
        EXPECT_NEAR(after.ty, before.ty, 1e-3f);

        // Back to the root restores the local values it started with.
        child->SetParent(nullptr, true);
        EXPECT_NEAR(child->Transform().AnchoredPosition().x, testCase.childPosition.x, 1e-3f);
        EXPECT_NEAR(child->Transform().AnchoredPosition().y, testCase.childPosition.y, 1e-3f);
        EXPECT_NEAR(child->Transform().LocalRotation(), testCase.childRotation, 1e-3f);
        EXPECT_NEAR(child->Transform().LocalScale().x, testCase.childScale.x, 1e-4f);
        EXPECT_NEAR(child->Transform().LocalScale().y, testCase.childScale.y, 1e-4f);
        DestroyImmediate(parent);
        // The child is a root again by now, so destroying the parent does not take it along.
        DestroyImmediate(child);
    }
}

TEST_F(GameObjectTests, SetParentWithoutWorldStaysKeepsLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->Transform().SetAnchoredPosition({100, 0});
    parent->Transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child");
    child->Transform().SetAnchoredPosition({5, 6});
    child->SetParent(parent, false);
    EXPECT_EQ(child->Transform().AnchoredPosition(), Vector2(5, 6));
    // The untouched local position is now read through the parent: 100 + 2 * 5 = 110 and 0 + 2 * 6
    // = 12.
    EXPECT_EQ(child->Transform().Position().XY(), Vector2(110, 12));
}

TEST_F(GameObjectTests, ComponentsAddGetRemove) {
    GameObject* object = GameObject::Create("object");
    Recorder* first = object->AddComponent<Recorder>();
    Linker* linker = object->AddComponent<Linker>();
    Recorder* second = object->AddComponent<Recorder>();
    EXPECT_EQ(object->GetComponent<Recorder>(), first);
    EXPECT_EQ(object->GetComponents<Recorder>(), (std::vector<Recorder*>{first, second}));
    // The transform is itself a component, so it can be found by type like the others.
    EXPECT_EQ(object->GetComponent<RectTransform>(), &object->Transform());
    // Asking for a base type matches derived components, and the one added first wins.
    EXPECT_EQ(object->GetComponent<Behaviour>(), first);

    EXPECT_TRUE(object->RemoveComponent(first));
    EXPECT_EQ(object->GetComponent<Recorder>(), second);
    // Removal is refused for the transform, and also for a component that belongs to another
    // object.
    EXPECT_FALSE(object->RemoveComponent(&object->Transform()));
    EXPECT_FALSE(GameObject::Create("other")->RemoveComponent(linker));
    // What remains is the transform, the linker and the second recorder.
    EXPECT_EQ(object->ComponentCount(), 3u);
}

TEST_F(GameObjectTests, ComponentInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    // The inactive object is created first, so it comes first in the hierarchy. A search that
    // includes inactive objects therefore returns the hidden recorder, and one that does not must
    // pass over it.
    GameObject* off = GameObject::Create("off", root);
    GameObject* on = GameObject::Create("on", root);
    Recorder* hidden = off->AddComponent<Recorder>();
    Recorder* shown = on->AddComponent<Recorder>();
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), shown);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{hidden, shown}));
    EXPECT_EQ(on->GetComponentInParent<RectTransform>(), &on->Transform());
    // The search across scenes follows the same rule, leaving out inactive objects unless told
    // otherwise.
    EXPECT_EQ(FindObjectOfType<Recorder>(), shown);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(GameObjectTests, HandlesReadAsNoneAfterDestroy) {
    GameObject* object = GameObject::Create("object");
    Recorder* recorder = object->AddComponent<Recorder>();
    Handle<GameObject> objectHandle(object);
    Handle<Recorder> recorderHandle(recorder);
    // A handle converts to one of a base type and has to go empty together with the original.
    Handle<Component> baseHandle = recorderHandle;
    GameObject* child = GameObject::Create("child", object);
    Handle<GameObject> childHandle(child);

    // Only the parent is marked, yet the handles to its component and its child must go empty as
    // well once the destroys are flushed.
    Destroy(object);
    EXPECT_TRUE(objectHandle) << "Destroy waits for the end of the frame";
    FlushPendingDestroys();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_FALSE(baseHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(recorderHandle.Get(), nullptr);

    // A new object in the freed slot does not revive an old handle.
    GameObject* reused = GameObject::Create("reused");
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(Handle<GameObject>(reused).Get(), reused);
}

TEST_F(GameObjectTests, DestroyedComponentLeavesObject) {
    GameObject* object = GameObject::Create("object");
    Handle<Recorder> recorder(object->AddComponent<Recorder>());
    // Destroying a component is put off just like destroying an object, so the handle stays valid
    // until the flush. The object itself lives on without it.
    Destroy(recorder.Get());
    EXPECT_TRUE(recorder);
    FlushPendingDestroys();
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(GameObjectTests, InstantiateCopiesTreeAndRemapsInnerReferences) {
    std::unique_ptr<GameObject> source = GameObject::CreateDetached("template");
    GameObject* inner = GameObject::Create("inner", source.get());
    GameObject* hidden = GameObject::Create("hidden", inner);
    hidden->SetActive(false);
    inner->Transform().SetSizeDelta({40, 30});
    Recorder* innerRecorder = inner->AddComponent<Recorder>();
    innerRecorder->label = "copied";
    innerRecorder->SetEnabled(false);
    // Lies outside the template, so the copy has no counterpart for it.
    GameObject* outside = GameObject::Create("outside");
    Linker* linker = source->AddComponent<Linker>();
    linker->target = inner;
    linker->recorder = innerRecorder;
    // Mixes the three kinds of reference: to an object inside the template, to one outside it, and
    // to the template's own root. The first and the last must point into the copy, the middle one
    // must stay unchanged.
    linker->list = {hidden, outside, source.get()};
    linker->number = 7;

    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Instantiate(*source, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    // The copy keeps the shape of the tree, the disabled recorder and the inactive object.
    EXPECT_EQ(EngineHarness::DumpTree(*copy),
              "template [Linker]\n"
              "  inner [Recorder (disabled)]\n"
              "    hidden (inactive)\n");
    Linker* copiedLinker = copy->GetComponent<Linker>();
    GameObject* copiedInner = copy->Find("inner");
    EXPECT_EQ(copiedLinker->number, 7);
    EXPECT_EQ(copiedLinker->target.Get(), copiedInner);
    EXPECT_EQ(copiedLinker->recorder.Get(), copiedInner->GetComponent<Recorder>());
    EXPECT_EQ(copiedLinker->recorder->label, "copied");
    ASSERT_EQ(copiedLinker->list.size(), 3u);
    EXPECT_EQ(copiedLinker->list[0].Get(), copy->Find("inner/hidden"));
    EXPECT_EQ(copiedLinker->list[1].Get(), outside) << "references out of the template stay";
    EXPECT_EQ(copiedLinker->list[2].Get(), copy);
    EXPECT_EQ(copiedInner->Transform().SizeDelta(), Vector2(40, 30));
    // The template is untouched.
    EXPECT_EQ(linker->target.Get(), inner);
    // Copying into a scene must not pull the template in with it.
    EXPECT_EQ(source->GetScene(), nullptr);
}

TEST_F(GameObjectTests, InstantiateByComponentReturnsCopiedComponent) {
    GameObject* original = GameObject::Create("original");
    original->AddComponent<Recorder>();
    Linker* linker = original->AddComponent<Linker>();
    // Passing a component copies the whole object it sits on and returns the matching component of
    // the copy.
    Linker* copy = Instantiate(*linker);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, linker);
    // The original is root 0, so the copied object is added behind it as root 1.
    EXPECT_EQ(&copy->GetGameObject(), SceneManager::ActiveScene().GetRoot(1));
}

TEST_F(GameObjectTests, RegistryCreatesComponentsByName) {
    GameObject* object = GameObject::Create("object");
    LogCapture capture;
    // The call is made with a name alone, so the cast is what proves that the right type was
    // built.
    EXPECT_NE(dynamic_cast<Linker*>(object->AddComponentByName("Linker")), nullptr);
    // An unknown name gives null and an error that mentions the name.
    EXPECT_EQ(object->AddComponentByName("NoSuchThing"), nullptr);
    EXPECT_TRUE(capture.Contains("NoSuchThing", LogLevel::Error));
    EXPECT_TRUE(ComponentRegistry::IsRegistered("RectTransform"));
}

TEST_F(GameObjectTests, DumpTreeListsScenesObjectsAndFlags) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Linker>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<Recorder>()->SetEnabled(false);
    panel->SetActive(false);
    GameObject* manager = GameObject::Create("Manager");
    // Moves the object out of the active scene, so the dump lists it under a scene of its own.
    DontDestroyOnLoad(manager);
    // Each level is indented by two spaces. The inactive flag follows the object's name, the
    // disabled flag follows the component's, and the transform is left out: "Manager" shows no
    // brackets at all.
    EXPECT_EQ(EngineHarness::DumpTree(),
              "Scene Untitled\n"
              "  Canvas [Linker]\n"
              "    Panel (inactive) [Recorder (disabled)]\n"
              "Scene DontDestroyOnLoad\n"
              "  Manager\n");
}

}  // namespace
}  // namespace engine
