/*
 * Checks how script text becomes a list of commands, without a driver or a canvas. Good scripts
 * are parsed whole and their commands compared by index, while each bad line is set among good
 * ones and must turn the entire parse into one error with an exact message. The fields of a
 * command are shared between kinds, so the checks also record which field carries what for each
 * command. Loading from disk is covered only for a path that does not exist.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

namespace figurio {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTests, ParsesEveryCommandWithItsArguments) {
    const auto script = Script::Parse(R"(# a comment, then a blank line

tap ListCanvas/NewDollButton
tap "New doll"
tap 540,960.5
drag 100,200 "Target label" frames 4
drag A/B C
type "Ada \"the\" doll\\"
key Enter
back
wait 3 frames
wait 0.5 seconds
wait 2 s
wait active Popup/Container timeout 2.5
wait scene DollList
screenshot shots/home.png
dump
dump tree.txt
expect active "OK"
expect inactive LoadingController/Container
expect text ListCanvas/Title "Figurio"
expect scene DollEdit
drag A/B by -400,12.5 frames 6
expect visible Strip/Content/Last
)",
                                      "all.script");
    ASSERT_TRUE(script.IsOk()) << script.GetError().message;
    const auto& commands = script->Commands();
    // An ASSERT, because all the lookups below would run past the end of a shorter list.
    ASSERT_EQ(commands.size(), 22u);

    EXPECT_EQ(commands[0].kind, Kind::Tap);
    EXPECT_EQ(commands[0].line, 3);
    // The line is kept as written, so that a message can quote it.
    EXPECT_EQ(commands[0].source, "tap ListCanvas/NewDollButton");
    EXPECT_EQ(commands[0].target.kind, ScriptTarget::Kind::Path);
    EXPECT_EQ(commands[0].target.value, "ListCanvas/NewDollButton");
    EXPECT_EQ(commands[1].target.kind, ScriptTarget::Kind::Text);
    EXPECT_EQ(commands[1].target.value, "New doll");
    // Two numbers joined by a comma make a point; a bare word is a path and a quoted one is a text
    // to look for.
    EXPECT_EQ(commands[2].target.kind, ScriptTarget::Kind::Point);
    EXPECT_FLOAT_EQ(commands[2].target.point.x, 540);
    EXPECT_FLOAT_EQ(commands[2].target.point.y, 960.5f);

    EXPECT_EQ(commands[3].kind, Kind::Drag);
    EXPECT_EQ(commands[3].target.kind, ScriptTarget::Kind::Point);
    EXPECT_EQ(commands[3].to.kind, ScriptTarget::Kind::Text);
    EXPECT_EQ(commands[3].frames, 4);
    // "drag A/B C" names no frames, so the default applies.
    EXPECT_EQ(commands[4].frames, Script::DEFAULT_DRAG_FRAMES);

    EXPECT_EQ(commands[5].kind, Kind::Type);
    EXPECT_EQ(commands[5].text, "Ada \"the\" doll\\");
    EXPECT_EQ(commands[6].kind, Kind::Key);
    EXPECT_EQ(commands[6].key, engine::Key::Enter);
    EXPECT_EQ(commands[7].kind, Kind::Back);

    EXPECT_EQ(commands[8].kind, Kind::WaitFrames);
    EXPECT_EQ(commands[8].frames, 3);
    EXPECT_EQ(commands[9].kind, Kind::WaitSeconds);
    EXPECT_DOUBLE_EQ(commands[9].seconds, 0.5);
    // "s" is accepted as a short form of "seconds".
    EXPECT_DOUBLE_EQ(commands[10].seconds, 2);
    EXPECT_EQ(commands[11].kind, Kind::WaitActive);
    // The same field holds the length of a plain wait and the timeout of a wait for something;
    // without a timeout the default is filled in, as for the scene wait below.
    EXPECT_DOUBLE_EQ(commands[11].seconds, 2.5);
    EXPECT_EQ(commands[12].kind, Kind::WaitScene);
    // A scene is named in the text field, not as a target, because it is not an object on the
    // canvas.
    EXPECT_EQ(commands[12].text, "DollList");
    EXPECT_DOUBLE_EQ(commands[12].seconds, Script::DEFAULT_TIMEOUT_SECONDS);

    EXPECT_EQ(commands[13].kind, Kind::Screenshot);
    EXPECT_EQ(commands[13].text, "shots/home.png");
    EXPECT_EQ(commands[14].kind, Kind::Dump);
    // A dump without a file name is valid and is told apart by its empty text.
    EXPECT_EQ(commands[14].text, "");
    EXPECT_EQ(commands[15].text, "tree.txt");
    EXPECT_EQ(commands[16].kind, Kind::ExpectActive);
    EXPECT_EQ(commands[16].target.kind, ScriptTarget::Kind::Text);
    EXPECT_EQ(commands[17].kind, Kind::ExpectInactive);
    EXPECT_EQ(commands[18].kind, Kind::ExpectText);
    // The target says where to look and the text says what should be there.
    EXPECT_EQ(commands[18].target.value, "ListCanvas/Title");
    EXPECT_EQ(commands[18].text, "Figurio");
    EXPECT_EQ(commands[19].kind, Kind::ExpectScene);
    EXPECT_EQ(commands[19].line, 22);

    EXPECT_EQ(commands[20].kind, Kind::Drag);
    EXPECT_EQ(commands[20].target.value, "A/B");
    // A drag by a distance fills this optional value, and a drag to a target leaves it unset, as
    // checked for command 4 below. It must be present before it is read.
    ASSERT_TRUE(commands[20].by.has_value());
    EXPECT_FLOAT_EQ(commands[20].by->x, -400);
    // Distances may be negative and may have fractions.
    EXPECT_FLOAT_EQ(commands[20].by->y, 12.5f);
    EXPECT_EQ(commands[20].frames, 6);
    EXPECT_FALSE(commands[4].by.has_value());
    EXPECT_EQ(commands[21].kind, Kind::ExpectVisible);
    EXPECT_EQ(commands[21].target.value, "Strip/Content/Last");
}

// The region and the tolerance can each be left out without the other, so the four lines cover the
// four combinations.
TEST(ScriptTests, PictureComparisonsTakeAnOptionalRegionAndTolerance) {
    const auto script = Script::Parse(R"(expect same a.png b.png
expect same a.png shots/b.png 10,20,300,400
expect same a.png b.png within 3
expect same a.png b.png 0,160,1080,1080 within 2
)",
                                      "same.script");
    ASSERT_TRUE(script.IsOk()) << script.GetError().message;
    const auto& commands = script->Commands();
    ASSERT_EQ(commands.size(), 4u);
    // A missing region must come out as a default RectInt and a missing tolerance as 0, meaning
    // that the pictures must match exactly.
    const struct {
        engine::RectInt region;
        int tolerance;
    } expected[] = {{{}, 0}, {{10, 20, 300, 400}, 0}, {{}, 3}, {{0, 160, 1080, 1080}, 2}};
    for (size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].kind, Kind::ExpectSame);
        EXPECT_EQ(commands[i].text, "a.png");
        EXPECT_EQ(commands[i].region, expected[i].region);
        EXPECT_EQ(commands[i].tolerance, expected[i].tolerance);
    }
    // The second picture has a field of its own. Only this line uses a different name for it, in a
    // folder.
    EXPECT_EQ(commands[1].otherText, "shots/b.png");
}

// Both line ends and both kinds of indentation, spaces and a tab, are in one text.
TEST(ScriptTests, WindowsLineEndsAndIndentationAreAccepted) {
    const auto script = Script::Parse("  tap A\r\n\twait 1 frames\r\n", "crlf.script");
    ASSERT_TRUE(script.IsOk()) << script.GetError().message;
    ASSERT_EQ(script->Commands().size(), 2u);
    // A carriage return left on the line would end up in this name and make it differ from "A".
    EXPECT_EQ(script->Commands()[0].target.value, "A");
    EXPECT_EQ(script->Commands()[1].line, 2);
}

// One faulty line and the message it must give.
struct BadLine {
    const char* text;
    // The whole message: file, line number, why, and the line as written.
    const char* message;
};

class ScriptErrorTests : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTests, NamesTheFileTheLineAndTheText) {
    const std::string text = std::string("tap A\n# fine so far\n") + GetParam().text + "\ntap B\n";
    const auto script = Script::Parse(text, "bad.script");
    ASSERT_TRUE(script.IsError());
    EXPECT_EQ(script.GetError().message, GetParam().message);
}

// The literals are escaped for C++, so "\\t" is a backslash and a t in the script, not a tab.
// Several cases sit just past a limit: a timeout of 0, a drag of 0 frames, a region of width 0,
// regions of three and five numbers, and a tolerance of 256, where two 8-bit channels can differ
// by 255 at most. Some errors name the faulty word and others repeat the form of the command, so a
// change of wording in the parser has to be made here as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrorTests,
    ::testing::Values(
        BadLine{"tapp A", "bad.script:3: unknown command \"tapp\": tapp A"},
        BadLine{"tap", "bad.script:3: expected \"tap TARGET\": tap"},
        BadLine{"tap A B", "bad.script:3: expected \"tap TARGET\": tap A B"},
        BadLine{"tap \"open", "bad.script:3: a quoted text is not closed: tap \"open"},
        BadLine{"type \"a\\tb\"", "bad.script:3: unknown escape \\t: type \"a\\tb\""},
        BadLine{"type hello", "bad.script:3: the typed text must be quoted: type hello"},
        BadLine{"tap a\"b", "bad.script:3: a quote inside a word: tap a\"b"},
        BadLine{"key Hyper", "bad.script:3: unknown key \"Hyper\": key Hyper"},
        BadLine{"wait 3", "bad.script:3: expected \"wait N frames\" or \"wait S seconds\": wait 3"},
        BadLine{"wait -1 frames", "bad.script:3: \"-1\" is not a count of frames: wait -1 frames"},
        BadLine{"wait 1.5 frames", "bad.script:3: \"1.5\" is not a count of frames: wait 1.5 frames"},
        BadLine{"wait 2 hours", "bad.script:3: unknown unit \"hours\" (frames or seconds): wait 2 hours"},
        BadLine{"wait active A timeout 0",
                "bad.script:3: the timeout must be a positive number of seconds: wait active A timeout 0"},
        BadLine{"wait active A after 2",
                "bad.script:3: expected nothing more, or \"timeout SECONDS\": wait active A after 2"},
        BadLine{"drag A B frames 0",
                "bad.script:3: expected \"frames N\" with N at least 1 after the drag's end: drag A B frames 0"},
        BadLine{"expect shown A",
                "bad.script:3: unknown expectation \"shown\" (active, inactive, visible, text, scene or same): expect shown A"},
        BadLine{"expect visible A B", "bad.script:3: expected \"expect visible TARGET\": expect visible A B"},
        BadLine{"drag A by left", "bad.script:3: expected \"by DX,DY\" with a distance in pixels: drag A by left"},
        BadLine{"drag A by 1,2 frames",
                "bad.script:3: expected \"drag FROM TO [frames N]\" or \"drag FROM by DX,DY [frames N]\": drag A by 1,2 frames"},
        BadLine{"expect same a.png",
                "bad.script:3: expected \"expect same A.png B.png [X,Y,W,H] [within N]\": expect same a.png"},
        BadLine{"expect same a.png b.png 0,0,10",
                "bad.script:3: \"0,0,10\" is not a region X,Y,W,H of whole pixels: expect same a.png b.png 0,0,10"},
        BadLine{"expect same a.png b.png 0,0,0,5",
                "bad.script:3: \"0,0,0,5\" is not a region X,Y,W,H of whole pixels: expect same a.png b.png 0,0,0,5"},
        BadLine{"expect same a.png b.png 1,2,3,4,5",
                "bad.script:3: \"1,2,3,4,5\" is not a region X,Y,W,H of whole pixels: expect same a.png b.png 1,2,3,4,5"},
        BadLine{"expect same a.png b.png within 256",
                "bad.script:3: expected \"expect same A.png B.png [X,Y,W,H] [within N]\": expect same a.png b.png within 256"},
        BadLine{"expect same a.png b.png 0,0,4,4 by 2",
                "bad.script:3: expected \"expect same A.png B.png [X,Y,W,H] [within N]\": expect same a.png b.png 0,0,4,4 by 2"},
        BadLine{"expect text A B",
                "bad.script:3: expected \"expect text PATH \\\"TEXT\\\"\" with the text quoted: expect text A B"},
        BadLine{"\"tap\" A", "bad.script:3: a line starts with a command, not a quoted text: \"tap\" A"}));

// A file that cannot be read comes back as an error value like a bad line does. Only the path is
// looked for in the message, as the rest may vary.
TEST(ScriptTests, MissingFileIsAnErrorNamingIt) {
    const auto script = Script::Load("/nonexistent/figurio/none.script");
    ASSERT_TRUE(script.IsError());
    EXPECT_NE(script.GetError().message.find("/nonexistent/figurio/none.script"), std::string::npos);
}

}  // namespace
}  // namespace figurio
