#include <gtest/gtest.h>

#include "editor/EditorTestScene.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Mask.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The freckles lie inside the silhouette clip of the doll's own gender on the stage, the clip
// the saved picture uses.
TEST(FrecklesClipTest, TheStagesSilhouetteClipFollowsTheDollsGender) {
    const struct {
        Doll::Gender gender;
        const char* mask;
    } cases[] = {{Doll::Gender::Male, "Art/Skin/Masks/male_mask"}, {Doll::Gender::Female, "Art/Skin/Masks/female_mask"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EditorTestScene scene;
        scene.UseFixtureAssets();
        scene.Start(scene.assets.Record(c.gender));
        engine::Image* clip = scene.manager->Dresser()->Layer("SkinMask");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(scene.skin->DollMask(), clip);
        ASSERT_NE(clip->GetComponent<engine::Mask>(), nullptr);
        EXPECT_EQ(clip->GetSprite(), engine::ResourceStore::Shared().LoadSprite(c.mask));
        const std::string g = c.gender == Doll::Gender::Male ? "Male" : "Female";
        EXPECT_EQ(scene.manager->Dresser()->Object("Freckles" + g)->Parent()->Parent(), &clip->GetGameObject());
    }
}

}  // namespace
}  // namespace figurio
