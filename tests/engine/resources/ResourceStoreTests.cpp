/*
 * Writes small PNG and JSON files into a temporary Resources folder and checks how ResourceStore
 * turns them into sprites and data assets, links them, caches them, reports failures and lets them
 * go. The test-only asset classes list their members in VisitFields. The fixture registers them
 * under the names that the files give in "type", which must happen before such a file is loaded.
 * The registry belongs to the process, so TearDown removes the names again. Many checks compare
 * pointers, because a path has to lead to one shared object for as long as it is loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/DataAssetTypes.h"
#include "engine/resources/PngTestWriter.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/SpriteRef.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteTestPng;

// TestSkin and TestColor refer to each other, so one of them has to be declared before it is
// defined.
class TestColor;

class TestSkin : public DataAsset {
public:
    std::string _scriptableID;
    bool _femaleObject = false;
    SpriteRef _icon;
    AssetRef<TestColor> _mouthColor;

    // The visitor decides what happens to each member, so this one list serves both reading and
    // writing. The strings are the JSON member names, and their order is the order in which they
    // are written.
    template <class V>
    void VisitFields(V& v) {
        v("_scriptableID", _scriptableID);
        v("_femaleObject", _femaleObject);
        v("_icon", _icon);
        v("_mouthColor", _mouthColor);
    }
};

// A subclass with a member of its own, used to show that LoadAll finds it through its base class
// and also by its own type.
class TestSpecialSkin : public TestSkin {
public:
    int _extra = 0;
    template <class V>
    void VisitFields(V& v) {
        // A template method cannot be virtual, and this one hides the one in TestSkin. Without
        // this call the inherited members would not be visited.
        TestSkin::VisitFields(v);
        v("_extra", _extra);
    }
};

// Not a DataAsset: it has no file or type name of its own and is read in place as an element of
// the list in TestColor.
struct TestVariant {
    SpriteRef _picture;
    template <class V>
    void VisitFields(V& v) {
        v("_picture", _picture);
    }
};

class TestColor : public DataAsset {
public:
    Color32 _color;
    // Points back at skins, so a skin and its colour can form a cycle across two classes.
    std::vector<AssetRef<TestSkin>> _compatibleSkins;
    std::vector<TestVariant> _variants;

    template <class V>
    void VisitFields(V& v) {
        v("_color", _color);
        v("_compatibleSkins", _compatibleSkins);
        v("_variants", _variants);
    }
};

// The smallest asset that can form a cycle, with another link or with itself.
class TestLink : public DataAsset {
public:
    AssetRef<TestLink> _next;
    template <class V>
    void VisitFields(V& v) {
        v("_next", _next);
    }
};

// Gives four bytes per pixel in the order r, g, b, a, so a 3 by 2 picture has 24 bytes.
std::vector<unsigned char> Solid(int pWidth, int pHeight, Color32 pColor) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < pWidth * pHeight; ++i) {
        bytes.insert(bytes.end(), {pColor.r, pColor.g, pColor.b, pColor.a});
    }
    return bytes;
}

class ResourceStoreTests : public ::testing::Test {
protected:
    void SetUp() override {
        LogSettings::SetEchoToStandardError(false);
        DataAssetTypes::Register<TestSkin>("TestSkin");
        DataAssetTypes::Register<TestSpecialSkin>("TestSpecialSkin");
        DataAssetTypes::Register<TestColor>("TestColor");
        DataAssetTypes::Register<TestLink>("TestLink");
    }
    void TearDown() override {
        // This list must name the same types as SetUp. A name missing here would stay registered
        // after the test.
        for (const char* name : {"TestSkin", "TestSpecialSkin", "TestColor", "TestLink"}) {
            DataAssetTypes::Unregister(name);
        }
        LogSettings::SetEchoToStandardError(true);
    }

    // pPath is the same string that Load takes: relative to Resources and without the extension.
    void Asset(const std::string& pPath, const std::string& pJson) const {
        _folder.Write("Resources/" + pPath + ".json", pJson);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    void Png(const std::string& pPath, int pWidth, int pHeight, Color32 pColor,
             const std::vector<std::pair<std::string, std::string>>& pTexts = {}) const {
        ASSERT_TRUE(WriteTestPng(_folder / ("Resources/" + pPath + ".png"), pWidth, pHeight,
                                 Solid(pWidth, pHeight, pColor), 6, pTexts));
    }
    // The store is created on first use and then kept, so all calls in a test share one cache.
    // Tests that need a fresh cache build a store of their own.
    ResourceStore& Store() {
        if (!_store) _store = std::make_unique<ResourceStore>(_folder / "Resources");
        return *_store;
    }

    TempFolder _folder;
    // Declared after _folder, so it is destroyed first, while the folder still exists.
    std::unique_ptr<ResourceStore> _store;
};

// With no frame text the sprite's full size is that of the picture and nothing counts as trimmed.
TEST_F(ResourceStoreTests, UntrimmedSpriteCoversItsPictureAndIsShared) {
    Png("Art/Skin/skin_001", 3, 2, Color32{10, 20, 30, 255});
    SpritePtr sprite = Store().LoadSprite("Art/Skin/skin_001");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "skin_001");
    EXPECT_EQ(sprite->rect, (RectInt{0, 0, 3, 2}));
    EXPECT_EQ(sprite->fullSize, Vector2(3, 2));
    EXPECT_EQ(sprite->trimOffset, Vector2(0, 0));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
    // (2, 1) is the last pixel of a 3 by 2 picture, so the whole of it must have been read.
    EXPECT_EQ(sprite->texture->GetPixel(2, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(Store().LoadSprite("Art/Skin/skin_001"), sprite);
}

TEST_F(ResourceStoreTests, FrameTextMakesATrimmedSprite) {
    // The frame text reads as offset x, offset y, full width, full height: the 4 by 2 picture sits
    // at (10, 20) in a frame of 100 by 50. The other text entry has to be passed over.
    Png("Art/lashes", 4, 2, Color32{1, 2, 3, 4}, {{"Comment", "x"}, {"figurio:frame", "10 20 100 50"}});
    SpritePtr sprite = Store().LoadSprite("Art/lashes");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (RectInt{0, 0, 4, 2}));
    EXPECT_EQ(sprite->fullSize, Vector2(100, 50));
    EXPECT_EQ(sprite->trimOffset, Vector2(10, 20));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
}

// A frame is exactly four unsigned whole numbers with single spaces between them, and the picture
// must lie inside it. "0 49 100 50" fails because 49 + 2 is more than 50.
TEST_F(ResourceStoreTests, BadFrameTextIsAnErrorNamingTheSprite) {
    const char* frames[] = {
        "10 20 100",      "10  20 100 50", " 10 20 100 50", "10 20 100 50 ",
        "-1 0 100 50",    "a b c d",       "0 0 0 0",       "97 0 100 50",  // 97 + 4 > 100
        "0 49 100 50",    "+1 0 100 50",   "99999999999 0 1 1",
    };
    for (const char* frame : frames) {
        // Each round rewrites the same file, so it takes a new store to keep an earlier round's
        // cache out of the result.
        ResourceStore store(_folder / "Resources");
        Png("Art/bad", 4, 2, Color32{}, {{"figurio:frame", frame}});
        Result<SpritePtr> sprite = store.TryLoadSprite("Art/bad");
        ASSERT_TRUE(sprite.IsError()) << frame;
        EXPECT_NE(sprite.GetError().message.find("Art/bad"), std::string::npos) << frame;
        EXPECT_FALSE(store.IsLoaded("Art/bad"));
    }
    // The limit itself is allowed: 96 + 4 = 100 and 48 + 2 = 50.
    Png("Art/edge", 4, 2, Color32{}, {{"figurio:frame", "96 48 100 50"}});
    EXPECT_TRUE(Store().TryLoadSprite("Art/edge").IsOk());
}

TEST_F(ResourceStoreTests, MissingOrCorruptSpriteGivesAnErrorOrNoneAndALogLine) {
    // The text begins with the genuine PNG signature, so the failure has to come from decoding
    // what follows it.
    _folder.Write("Resources/Art/corrupt.png", "\x89PNG\r\n\x1a\n not really");
    Png("Art/whole", 8, 8, Color32{});
    const std::string whole = TempFolder::Read(_folder / "Resources/Art/whole.png");
    // Half of a valid file has a sound start, so this covers pixel data that ends too early.
    _folder.Write("Resources/Art/cut.png", whole.substr(0, whole.size() / 2));
    // The file system would accept "Art//whole" and find the picture, so that error comes from the
    // path rules and not from a missing file.
    for (const char* path : {"Art/missing", "Art/corrupt", "Art/cut", "../Art/whole", "Art//whole"}) {
        Result<SpritePtr> sprite = Store().TryLoadSprite(path);
        ASSERT_TRUE(sprite.IsError()) << path;
        EXPECT_NE(sprite.GetError().message.find(path), std::string::npos) << sprite.GetError().message;
        // TryLoadSprite hands the error to its caller, while LoadSprite returns none and logs it.
        // The capture starts between the two so that the line found is from LoadSprite.
        LogCapture capture;
        EXPECT_FALSE(Store().LoadSprite(path));
        EXPECT_TRUE(capture.Contains(path, LogLevel::Error)) << path;
    }
}

// Sprites handed out inside a batch are decoded when it closes, on several threads, into the
// very objects handed out: the same pixels and frame as a load outside a batch.
TEST_F(ResourceStoreTests, SpritesOfABatchAreFilledInWhenItCloses) {
    // Width, colour and frame all depend on i, so pixels or a frame delivered to the wrong sprite
    // would show up in the comparison.
    for (int i = 0; i < 12; ++i) {
        Png("Art/batch_" + std::to_string(i), 3 + i, 2, Color32{uint8_t(10 * i), 20, 30, 255},
            {{"figurio:frame", "1 1 " + std::to_string(20 + i) + " 9"}});
    }
    Store().SetDecodeThreads(4);
    std::vector<SpritePtr> handedOut;
    {
        ResourceStore::SpriteBatch outer(Store());
        {
            ResourceStore::SpriteBatch inner(Store());
            for (int i = 0; i < 6; ++i) handedOut.push_back(Store().LoadSprite("Art/batch_" + std::to_string(i)));
        }
        // Only the outermost batch decodes.
        EXPECT_FALSE(handedOut[0]->texture);
        for (int i = 6; i < 12; ++i) handedOut.push_back(Store().LoadSprite("Art/batch_" + std::to_string(i)));
        // Sprite 3 was asked for in the inner batch and still has no pixels, yet the same object
        // must come back.
        EXPECT_EQ(Store().LoadSprite("Art/batch_3"), handedOut[3]) << "one object per path, also while pending";
        EXPECT_TRUE(Store().TryLoadSprite("Art/missing").IsError()) << "a missing file fails at once";
    }
    // A separate store has its own cache, so it decodes each picture again outside a batch and
    // supplies the expected values.
    ResourceStore direct(_folder / "Resources");
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const SpritePtr expected = direct.LoadSprite("Art/batch_" + std::to_string(i));
        ASSERT_TRUE(handedOut[i]->texture);
        EXPECT_EQ(handedOut[i]->name, expected->name);
        EXPECT_EQ(handedOut[i]->rect, expected->rect);
        EXPECT_EQ(handedOut[i]->fullSize, expected->fullSize);
        EXPECT_EQ(handedOut[i]->trimOffset, expected->trimOffset);
        EXPECT_EQ(handedOut[i]->texture->Pixels(), expected->texture->Pixels());
    }
}

// Inside a batch the file is only known to exist when the sprite is handed out, so a decoding
// error comes too late to return none. Callers must expect a sprite without a texture and with
// width 0.
TEST_F(ResourceStoreTests, ASpriteThatFailsToDecodeInABatchStaysEmptyWithALogLine) {
    _folder.Write("Resources/Art/corrupt.png", "\x89PNG\r\n\x1a\n not really");
    // Has to start before the batch, because the error is logged when the batch closes.
    LogCapture capture;
    SpritePtr sprite;
    {
        ResourceStore::SpriteBatch batch(Store());
        sprite = Store().LoadSprite("Art/corrupt");
        ASSERT_TRUE(sprite);
    }
    EXPECT_FALSE(sprite->texture);
    EXPECT_EQ(sprite->Width(), 0);
    EXPECT_TRUE(capture.Contains("Art/corrupt", LogLevel::Error));
}

// A path is one or more names joined by single slashes. Leading and trailing slashes, backslashes
// and the parts "." and ".." are refused.
TEST_F(ResourceStoreTests, ResourcePathRules) {
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"Skins/skin_001", true}, {"a", true},          {"a/b/c", true},      {"", false},
        {"/Skins/x", false},      {"Skins/../x", false}, {"./Skins", false},   {"Skins/", false},
        {"Skins//x", false},      {"Skins\\x", false},   {"..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceStore::CheckPath(c.path).IsOk(), c.ok) << c.path;
    }
    // The length is given explicitly because a plain C string would end at the zero byte, and only
    // the valid path "a" would be checked.
    EXPECT_FALSE(ResourceStore::CheckPath(std::string_view("a\0b", 3)).IsOk());
}

TEST_F(ResourceStoreTests, DataAssetFieldsAndReferencesResolve) {
    Png("Art/Skin/skin_001_icon", 2, 2, Color32{9, 9, 9, 255});
    Png("Art/Mouth/variant", 1, 1, Color32{});
    // The skin names the colour and the colour names the skin. "_unknown" matches no field and
    // must be ignored without failing the load.
    Asset("Skins/skin_001",
          R"({"type":"TestSkin","_scriptableID":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
          R"("_femaleObject":true,"_icon":"Art/Skin/skin_001_icon",)"
          R"("_mouthColor":"MouthColors/mouth_color_01","_unknown":[1]})");
    Asset("MouthColors/mouth_color_01",
          R"({"type":"TestColor","_color":{"r":255,"g":200,"b":180,"a":255},)"
          R"("_compatibleSkins":["Skins/skin_001"],"_variants":[{"_picture":"Art/Mouth/variant"},{"_picture":""}]})");

    std::shared_ptr<TestSkin> skin = Store().Load<TestSkin>("Skins/skin_001");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Name(), "skin_001");
    EXPECT_EQ(skin->ResourcePath(), "Skins/skin_001");
    EXPECT_EQ(skin->TypeName(), "TestSkin");
    EXPECT_EQ(skin->_scriptableID, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(skin->_femaleObject);
    EXPECT_EQ(skin->_icon.Path(), "Art/Skin/skin_001_icon");
    // A reference and a direct load have to give the same sprite object, not two copies.
    EXPECT_EQ(skin->_icon.Get(), Store().LoadSprite("Art/Skin/skin_001_icon"));

    std::shared_ptr<TestColor> color = Store().Load<TestColor>("MouthColors/mouth_color_01");
    ASSERT_TRUE(color);
    EXPECT_EQ(skin->_mouthColor.Get(), color.get());
    EXPECT_EQ(color->_color, (Color32{255, 200, 180, 255}));
    ASSERT_EQ(color->_compatibleSkins.size(), 1u);
    EXPECT_EQ(color->_compatibleSkins[0].Get(), skin.get());  // the cycle closes on one object
    ASSERT_EQ(color->_variants.size(), 2u);
    EXPECT_TRUE(color->_variants[0]._picture);
    // An empty reference is allowed: the asset still loads, and the field tests false.
    EXPECT_TRUE(color->_variants[1]._picture.IsEmpty());
    EXPECT_FALSE(color->_variants[1]._picture);
}

// The store can only finish here if a reference back to an asset that is still being read gives
// the object already begun, instead of reading its file again.
TEST_F(ResourceStoreTests, ReferenceCyclesLoadWithoutHanging) {
    Asset("Links/a", R"({"type":"TestLink","_next":"Links/b"})");
    Asset("Links/b", R"({"type":"TestLink","_next":"Links/a"})");
    Asset("Links/self", R"({"type":"TestLink","_next":"Links/self"})");
    std::shared_ptr<TestLink> a = Store().Load<TestLink>("Links/a");
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->_next);
    // Two steps along a, b, a must end at the very object that was loaded first.
    EXPECT_EQ(a->_next->_next.Get(), a.get());
    std::shared_ptr<TestLink> self = Store().Load<TestLink>("Links/self");
    ASSERT_TRUE(self);
    EXPECT_EQ(self->_next.Get(), self.get());
}

TEST_F(ResourceStoreTests, LoadFailuresNameThePathAndCacheNothing) {
    Png("Art/icon", 1, 1, Color32{});
    Asset("Bad/not_json", R"({"type":"TestSkin",)");
    Asset("Bad/array", R"([1])");
    Asset("Bad/no_type", R"({"_scriptableID":"x"})");
    Asset("Bad/unknown_type", R"({"type":"NoSuchClass"})");
    Asset("Bad/wrong_member", R"({"type":"TestSkin","_femaleObject":"yes"})");
    Asset("Bad/missing_asset", R"({"type":"TestSkin","_mouthColor":"MouthColors/none"})");
    Asset("Bad/missing_sprite", R"({"type":"TestSkin","_icon":"Art/none"})");
    // The asset referred to is valid by itself. Only its class does not fit the field, so the
    // error belongs to the file that refers to it.
    Asset("Bad/wrong_class", R"({"type":"TestSkin","_mouthColor":"Bad/a_link"})");
    Asset("Bad/a_link", R"({"type":"TestLink"})");
    // The fault lies one file further on. The message must start from the asset that was asked for
    // and name the list index that leads to the fault.
    Asset("Bad/deep_failure", R"({"type":"TestColor","_compatibleSkins":["Bad/wrong_member"]})");
    // The message is a part that the error must contain, not its whole text.
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"Bad/none", "no data asset \"Bad/none\""},
        {"Bad/not_json", "Bad/not_json.json: JSON parse error"},
        {"Bad/array", "Bad/array.json: the text is not a JSON object"},
        {"Bad/no_type", "Bad/no_type.json: no \"type\" member"},
        {"Bad/unknown_type", "Bad/unknown_type.json: unknown type \"NoSuchClass\""},
        {"Bad/wrong_member", "Bad/wrong_member.json: member _femaleObject: expected a boolean"},
        {"Bad/missing_asset", "Bad/missing_asset.json: member _mouthColor: no data asset \"MouthColors/none\""},
        {"Bad/missing_sprite", "Bad/missing_sprite.json: member _icon: no sprite \"Art/none\""},
        {"Bad/wrong_class", "member _mouthColor: \"Bad/a_link\" is a TestLink, which this field cannot hold"},
        {"Bad/deep_failure", "Bad/deep_failure.json: member _compatibleSkins[0]: "},
    };
    for (const Case& c : cases) {
        Result<std::shared_ptr<DataAsset>> asset = Store().TryLoadAsset(c.path);
        ASSERT_TRUE(asset.IsError()) << c.path;
        EXPECT_NE(asset.GetError().message.find(c.message), std::string::npos)
            << c.path << " gave: " << asset.GetError().message;
        EXPECT_FALSE(Store().IsLoaded(c.path)) << c.path;
        LogCapture capture;
        // Because the failure was not cached, this second attempt fails afresh and has something
        // to log.
        EXPECT_FALSE(Store().Load<TestSkin>(c.path));
        EXPECT_TRUE(capture.Contains(c.path, LogLevel::Error)) << c.path;
    }
    // Asked again after the loop, since Bad/deep_failure has meanwhile tried to load this asset as
    // a reference.
    EXPECT_FALSE(Store().IsLoaded("Bad/wrong_member"));
}

TEST_F(ResourceStoreTests, LoadOfAnotherClassGivesNoneAndALogLine) {
    Asset("Links/a", R"({"type":"TestLink"})");
    LogCapture capture;
    EXPECT_FALSE(Store().Load<TestSkin>("Links/a"));
    EXPECT_TRUE(capture.Contains("Links/a", LogLevel::Error));
    // The mismatched request must not spoil the asset: its own class and the base class can still
    // load it afterwards.
    EXPECT_TRUE(Store().Load<TestLink>("Links/a"));
    EXPECT_TRUE(Store().Load<DataAsset>("Links/a"));
}

// The files are written out of order, so the sorted result cannot come from the order of creation.
TEST_F(ResourceStoreTests, LoadAllGivesTheClassAndItsSubclassesInPathOrder) {
    Asset("Skins/b_skin", R"({"type":"TestSkin","_scriptableID":"b"})");
    Asset("Skins/a_skin", R"({"type":"TestSpecialSkin","_scriptableID":"a","_extra":3})");
    Asset("Skins/nested/c", R"({"type":"TestSkin","_scriptableID":"nested-c"})");
    Asset("Skins/c", R"({"type":"TestSkin","_scriptableID":"c"})");
    Asset("Skins/color", R"({"type":"TestColor"})");
    // This name also ends in .json, but the file is not a data asset and must neither appear in
    // the list nor make the call fail.
    _folder.Write("Resources/Skins/layers.prefab.json", R"({"objects":[]})");
    _folder.Write("Resources/Skins/readme.txt", "not an asset");
    Asset("Other/d", R"({"type":"TestSkin","_scriptableID":"other"})");

    Result<std::vector<std::shared_ptr<TestSkin>>> skins = Store().LoadAll<TestSkin>("Skins");
    ASSERT_TRUE(skins.IsOk()) << skins.GetError().message;
    std::vector<std::string> ids;
    for (const auto& skin : *skins) ids.push_back(skin->_scriptableID);
    // a_skin is included as a subclass and the search goes into nested folders. The colour is of
    // another class, and Other/d lies outside the folder.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "nested-c"}));
    EXPECT_EQ((*skins)[3]->ResourcePath(), "Skins/nested/c");
    EXPECT_EQ(Store().Load<TestSkin>("Skins/c"), (*skins)[2]);
    EXPECT_FALSE(Store().IsLoaded("Skins/color"));  // other classes are not read in full

    // A closing slash is accepted for a folder, although CheckPath refuses it in a resource path.
    Result<std::vector<std::shared_ptr<TestSpecialSkin>>> special =
        Store().LoadAll<TestSpecialSkin>("Skins/");
    ASSERT_TRUE(special.IsOk());
    ASSERT_EQ(special->size(), 1u);
    EXPECT_EQ((*special)[0]->_extra, 3);
    // Both searches give the same object, whichever class was asked for.
    EXPECT_EQ((*special)[0].get(), (*skins)[0].get());
}

TEST_F(ResourceStoreTests, LoadAllFailsOnAnUnreadableFileOrFolder) {
    Asset("Skins/a", R"({"type":"TestSkin"})");
    // One bad file fails the whole call. The caller gets an error naming it, not a shorter list.
    Asset("Skins/b", R"({"type":"TestSkin","_femaleObject":1})");
    Result<std::vector<std::shared_ptr<TestSkin>>> skins = Store().LoadAll<TestSkin>("Skins");
    ASSERT_TRUE(skins.IsError());
    EXPECT_NE(skins.GetError().message.find("Skins/b.json"), std::string::npos);

    // A folder that does not exist is an error too, and not an empty result.
    Result<std::vector<std::shared_ptr<TestSkin>>> none = Store().LoadAll<TestSkin>("Nothing");
    ASSERT_TRUE(none.IsError());
    EXPECT_NE(none.GetError().message.find("Nothing"), std::string::npos);
}

// An asset stays loaded if something outside the store holds it, or if it can be reached from such
// an asset. References among assets that nothing outside reaches do not count.
TEST_F(ResourceStoreTests, UnloadUnusedAssetsReleasesWhatNothingOutsideHolds) {
    Png("Art/icon", 1, 1, Color32{});
    Png("Art/loose", 1, 1, Color32{});
    Asset("Skins/held", R"({"type":"TestSkin","_icon":"Art/icon","_mouthColor":"Colors/c"})");
    Asset("Colors/c", R"({"type":"TestColor","_compatibleSkins":["Skins/held"]})");
    Asset("Skins/unheld", R"({"type":"TestSkin"})");
    Asset("Links/a", R"({"type":"TestLink","_next":"Links/b"})");
    Asset("Links/b", R"({"type":"TestLink","_next":"Links/a"})");

    std::shared_ptr<TestSkin> held = Store().Load<TestSkin>("Skins/held");
    ASSERT_TRUE(held);
    // The shared pointer returned is gone at the end of the statement. From then on only the store
    // keeps the asset alive, and the weak pointer shows when it lets go.
    std::weak_ptr<DataAsset> unheld = Store().Load<TestSkin>("Skins/unheld");
    std::weak_ptr<DataAsset> cycle = Store().Load<TestLink>("Links/a");
    std::weak_ptr<Sprite> loose = Store().LoadSprite("Art/loose");
    std::weak_ptr<Sprite> icon = held->_icon.Get();
    // Makes sure the cycle is loaded beforehand. Otherwise the later check that it has expired
    // would prove nothing.
    ASSERT_FALSE(cycle.expired());

    Store().UnloadUnusedAssets();
    EXPECT_TRUE(unheld.expired());
    EXPECT_TRUE(cycle.expired()) << "a cycle nothing holds must be freed";
    EXPECT_TRUE(loose.expired());
    EXPECT_FALSE(Store().IsLoaded("Links/b"));
    // What the held asset reaches stays loaded, the same objects as before.
    EXPECT_TRUE(Store().IsLoaded("Colors/c"));
    EXPECT_TRUE(Store().IsLoaded("Art/icon"));
    EXPECT_EQ(Store().Load<TestColor>("Colors/c").get(), held->_mouthColor.Get());

    // A reference held in a plain object outside the store keeps its target.
    AssetRef<TestColor> outside = held->_mouthColor;
    // Now only the reference to the colour is left outside. The skin survives because the colour
    // lists it, and its icon survives through the skin.
    held.reset();
    Store().UnloadUnusedAssets();
    EXPECT_TRUE(Store().IsLoaded("Colors/c"));
    EXPECT_TRUE(Store().IsLoaded("Skins/held")) << "reached through the colour's compatible skins";
    // With the last outside reference gone, the skin and the colour hold only each other, so the
    // next unload frees both and the icon with them.
    outside = {};
    Store().UnloadUnusedAssets();
    EXPECT_FALSE(Store().IsLoaded("Colors/c"));
    EXPECT_FALSE(Store().IsLoaded("Skins/held"));
    EXPECT_TRUE(icon.expired());
    // Loading again reads the file again.
    EXPECT_TRUE(Store().Load<TestColor>("Colors/c"));
}

// Links a and b own each other, so merely dropping the store's own pointers would leave both
// alive. The store has to break such cycles when it is destroyed.
TEST_F(ResourceStoreTests, DestroyingTheStoreFreesCyclesNothingHolds) {
    Asset("Links/a", R"({"type":"TestLink","_next":"Links/b"})");
    Asset("Links/b", R"({"type":"TestLink","_next":"Links/a"})");
    std::weak_ptr<DataAsset> cycle;
    {
        // A local store, so that the end of the block destroys it before the check.
        ResourceStore store(_folder / "Resources");
        cycle = store.Load<TestLink>("Links/a");
    }
    EXPECT_TRUE(cycle.expired());
}

TEST_F(ResourceStoreTests, ImageDecoderCanBeReplaced) {
    _folder.Write("Resources/Art/fake.png", "anything: the fake decoder does not read it");
    std::vector<std::filesystem::path> asked;
    // The decoder receives the full file path and returns the picture with its texts. The store
    // then handles the frame text as it does for a real PNG: 2 by 3 at (1, 1) fits into 4 by 5.
    Store().SetImageDecoder([&](const std::filesystem::path& pPath) -> Result<DecodedImage> {
        asked.push_back(pPath);
        DecodedImage image;
        image.texture = std::make_shared<Texture>(2, 3);
        image.texts = {{"figurio:frame", "1 1 4 5"}};
        return image;
    });
    SpritePtr sprite = Store().LoadSprite("Art/fake");
    ASSERT_TRUE(sprite);
    // Equality with a list of one path also shows that the decoder was called only once.
    EXPECT_EQ(asked, std::vector<std::filesystem::path>{_folder / "Resources/Art/fake.png"});
    EXPECT_EQ(sprite->fullSize, Vector2(4, 5));
    EXPECT_EQ(sprite->trimOffset, Vector2(1, 1));
}

// A reference is written as its path alone, so one whose target is null still writes correctly.
TEST_F(ResourceStoreTests, ReferencesWriteAsTheirPaths) {
    TestSkin skin;
    skin._icon = SpriteRef("Art/icon");
    skin._mouthColor = AssetRef<TestColor>("Colors/c", nullptr);
    EXPECT_EQ(Json::Serialize(skin),
              R"({"_scriptableID":"","_femaleObject":false,"_icon":"Art/icon","_mouthColor":"Colors/c"})");
    // Without a store, reading keeps the paths and resolves nothing.
    Result<TestSkin> read = Json::Deserialize<TestSkin>(R"({"_icon":"Art/x","_mouthColor":null})");
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    EXPECT_EQ(read->_icon.Path(), "Art/x");
    // The path is known but nothing was loaded for it, so the reference tests false without being
    // empty.
    EXPECT_FALSE(read->_icon);
    EXPECT_TRUE(read->_mouthColor.IsEmpty());
    EXPECT_TRUE(Json::Deserialize<TestSkin>(R"({"_icon":5})").IsError());
}

}  // namespace
}  // namespace engine
