/*
 * Checks that an id belongs to one picture: copying, by construction or by assignment, gives the
 * same contents a fresh id, while moving hands the id on.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(TextureTests, EveryTextureHasItsOwnIdAndACopyIsANewPicture) {
    Texture empty;
    Texture other;
    EXPECT_NE(empty.Id(), other.Id());

    Texture original(2, 1);
    original.SetPixel(0, 0, Color32{10, 20, 30, 40});
    Texture copy = original;
    EXPECT_NE(copy.Id(), original.Id());
    EXPECT_EQ(copy.GetPixel(0, 0), (Color32{10, 20, 30, 40}));

    Texture assigned;
    assigned = original;
    EXPECT_NE(assigned.Id(), original.Id());
    EXPECT_EQ(assigned.Width(), 2);

    // Saved before the move, since the moved-from texture need not keep its id.
    const uint64_t id = original.Id();
    Texture moved = std::move(original);
    EXPECT_EQ(moved.Id(), id);
}

}  // namespace
}  // namespace engine
