// Saving through the real editor scene and its own picture renderer: what the picture stage
// holds after the save button was pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/FileManager.h"
#include "data/HairstyleScriptableObject.h"
#include "editor/DressedRecord.h"
#include "editor/EditorHost.h"
#include "editor/EditorTestScene.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "picture/ScreenCapture.h"

namespace figurio {
namespace {

using test::DressedRecord;
using test::EditorTestScene;

// The editor scene with the shipped catalogue, saving through its own picture renderer.
class SavingEditor {
public:
    // Opens the record (made after the scene, which sets up the store it is made from).
    void Start(const Doll& pRecord) {
        EditorHost::Current().takeScreenshot = {};
        _scene.Start(pRecord);
        _capture = engine::FindObjectOfType<ScreenCapture>(true);
        EXPECT_NE(_capture, nullptr);
    }
    void PressSave() { _scene.Tap(*_scene.Find("EditorCanvas/TopBar/SaveButton")); }
    // Runs frames until the save went back to the list (false when it did not within a second).
    bool SaveFinished() {
        return _scene.ui.Engine().RunUntil([this] { return !_scene.loadedScenes.empty(); }, 60);
    }
    void RunFrames(int pCount) { _scene.RunFrames(pCount); }
    bool Capturing() const { return _capture->IsCapturing(); }
    engine::GameObject* PictureObject(std::string_view pName) const { return _capture->Mirror().PictureObject(pName); }

private:
    EditorTestScene _scene;
    ScreenCapture* _capture = nullptr;
};

Doll RecordWearing(Doll::Gender pGender, const std::string& pHairstyle) {
    DressedRecord::Slots slots = DressedRecord::SlotsOf(pGender);
    slots["_hairstyleID"] = pHairstyle;
    return DressedRecord::Make(pGender, slots, engine::ResourceStore::Shared());
}

size_t MolesUnder(const engine::GameObject& pMask) {
    size_t count = 0;
    for (size_t i = 0; i < pMask.ChildCount(); ++i) {
        count += pMask.GetChild(i)->Name() == "Mole" ? 1 : 0;
    }
    return count;
}

TEST(DollSaveFlowTest, ASaveRetriedAfterAFailedPictureWriteDrawsEachMoleOnce) {
    for (Doll::Gender gender : {Doll::Gender::Female, Doll::Gender::Male}) {
        SCOPED_TRACE(gender == Doll::Gender::Male ? "male" : "female");
        SavingEditor editor;
        Doll record = DressedRecord::Of(gender, engine::ResourceStore::Shared());
        record.SetMoles({Mole(Mole::MoleType::Dark, -20, 190, 0.8f, 0.8f, 255, 0, false, 0),
                         Mole(Mole::MoleType::Medium, 110, 80, 0.6f, 0.9f, 230, 200, true, 30),
                         Mole(Mole::MoleType::Light, 60, -40, 1, 1, 255, 0, false, 0)});
        editor.Start(record);

        // A file where the pictures' folder should be: the picture cannot be written.
        const std::filesystem::path folder = FileManager::ScreenshotsFolder();
        std::filesystem::create_directories(folder.parent_path());
        std::ofstream(folder) << "in the way";
        engine::LogCapture log;
        editor.PressSave();
        editor.RunFrames(12);
        ASSERT_FALSE(editor.Capturing());
        ASSERT_TRUE(log.Contains("Doll picture not saved")) << "the first save did not fail";

        std::filesystem::remove(folder);
        editor.PressSave();
        ASSERT_TRUE(editor.SaveFinished()) << "the second save did not finish";
        const char* mask = gender == Doll::Gender::Male ? "MolesMaskMale" : "MolesMaskFemale";
        ASSERT_NE(editor.PictureObject(mask), nullptr);
        EXPECT_EQ(MolesUnder(*editor.PictureObject(mask)), record.Moles().size());
    }
}

// Siblings drawn after an object within its parent.
int SiblingsAfter(const engine::GameObject& pObject) {
    return static_cast<int>(pObject.Parent()->ChildCount()) - 1 - pObject.GetSiblingIndex();
}

TEST(DollSaveFlowTest, TheHairstylesGlassesBehindTheHairFlagReachesThePicture) {
    struct Case {
        const char* hairstyle;
        bool behindStill;
        // Where the picture's glasses group ends.
        const char* parent;
        int siblingsAfter;
    } cases[] = {
        // The hair's last three layers draw over the glasses.
        {"Hairstyles/hair_45", true, "HairstyleFront", 3},
        // The hair, the hat and the earrings (last, as the hairstyle lets them) draw over them.
        {"Hairstyles/hair_26", false, "CharacterPic", 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hairstyle);
        SavingEditor editor;
        auto hairstyle = engine::ResourceStore::Shared().Load<HairstyleScriptableObject>(test.hairstyle);
        ASSERT_NE(hairstyle, nullptr);
        ASSERT_EQ(hairstyle->PlaceGlassesBehindStill(), test.behindStill);
        editor.Start(RecordWearing(Doll::Gender::Female, test.hairstyle));
        editor.PressSave();
        ASSERT_TRUE(editor.SaveFinished());
        const engine::GameObject* glasses = editor.PictureObject("Glasses");
        ASSERT_NE(glasses, nullptr);
        ASSERT_NE(glasses->Parent(), nullptr);
        EXPECT_EQ(glasses->Parent()->Name(), test.parent);
        EXPECT_EQ(SiblingsAfter(*glasses), test.siblingsAfter);
    }
}

}  // namespace
}  // namespace figurio
