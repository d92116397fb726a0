/*
 * Edits a single-line text field through simulated keys, text input, composition and clicks, and
 * checks its text, caret, selection and notifications. Caret positions are byte offsets into UTF-8
 * text, while the length limit counts characters, so many cases use letters of two or more bytes.
 * Input reaches the field only while it has focus and is handled in a frame, which is why Type and
 * Press run one after each input. Two listeners record each change and each end of an edit, so the
 * tests can check how often they were called and with what.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// A name field: a 800 x 120 box at (100, 1000) with a text child filling it.
class InputFieldTest : public ::testing::Test {
public:
    // The listeners are attached before any input, so the two lists hold what a test itself
    // causes. The closing frame finishes the set-up before the first click.
    void SetUp() override {
        canvas = ui.CreateCanvas();
        GameObject* box = UiHarness::CreateRect("Field", &canvas->GetGameObject(), {100, 1000, 800, 120});
        box->AddComponent<Image>();
        GameObject* label = UiHarness::CreateRect("Text", box, {0, 0, 800, 120});
        text = label->AddComponent<Text>();
        text->SetFontSize(60);
        text->SetWrap(false);
        text->SetRaycastTarget(false);
        GameObject* hint = UiHarness::CreateRect("Placeholder", box, {0, 0, 800, 120});
        auto* hintText = hint->AddComponent<Text>();
        hintText->SetText("Name");
        hintText->SetRaycastTarget(false);
        field = box->AddComponent<InputField>();
        field->SetPlaceholder(hintText);
        field->OnEndEdit().AddListener([this](const std::string& pText) { ended.push_back(pText); });
        field->OnValueChanged().AddListener([this](const std::string& pText) { changes.push_back(pText); });
        ui.RunFrame();
    }

    void Type(const std::string& pText) {
        ui.TextInput(pText);
        ui.RunFrame();
    }
    void Press(Key pKey, KeyModifiers pModifiers = {}) {
        ui.KeyPress(pKey, pModifiers);
        ui.RunFrame();
    }

    // Declared before the harness: tearing the scene down ends the edit, whose listeners
    // still write here.
    std::vector<std::string> ended;
    std::vector<std::string> changes;
    UiHarness ui;
    Canvas* canvas = nullptr;
    Text* text = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, PressFocusesOpensTheKeyboardAndTypingInserts) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(TouchScreenKeyboard::Visible());
    // Inside the box, which spans x 100 to 900 and y 1000 to 1120.
    ui.Click({200, 1050});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(TouchScreenKeyboard::Visible());
    Type("Zoë");
    Type(" 🙂");
    EXPECT_EQ(field->GetText(), "Zoë 🙂");
    EXPECT_EQ(text->GetText(), "Zoë 🙂");
    // The caret counts bytes: "Zoë" takes 4, the space 1 and the emoji 4, so it stands at 9 after
    // five characters.
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());
    // One notice for each insertion, carrying the whole text and not just the part added. The
    // input before the focus left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë 🙂"}));
    EXPECT_FALSE(field->Placeholder()->GetGameObject().ActiveSelf());
}

// One row of the editing table: keys runs on a focused field holding "añé" with the caret at its
// end, and the other members are the state expected afterwards. The letters take 1, 2 and 2 bytes,
// so a caret can stand at 0, 1, 3 or 5 only.
struct EditCase {
    const char* name;
    std::function<void(InputFieldTest&)> keys;
    std::string text;
    size_t caret;
    std::string selected;
};

TEST_F(InputFieldTest, EditingKeys) {
    // In the second row Left moves the caret from 5 to 3 and then to 1, and Delete removes both
    // bytes of "ñ", which leaves "aé" with the caret still at 1. With Shift held the same two
    // steps select bytes 1 to 5, and the typed "o" replaces them: "ao", caret 2.
    const EditCase cases[] = {
        {"backspace deletes the character before, whole", [](InputFieldTest& t) { t.Press(Key::Backspace); }, "añ", 3, ""},
        {"left twice then delete", [](InputFieldTest& t) { t.Press(Key::Left); t.Press(Key::Left); t.Press(Key::Delete); },
         "aé", 1, ""},
        {"home then type", [](InputFieldTest& t) { t.Press(Key::Home); t.Type("x"); }, "xañé", 1, ""},
        {"shift left selects, typing replaces",
         [](InputFieldTest& t) { t.Press(Key::Left, {.shift = true}); t.Press(Key::Left, {.shift = true}); t.Type("o"); },
         "ao", 2, ""},
        {"shift home selects all but nothing moves the text", [](InputFieldTest& t) { t.Press(Key::Home, {.shift = true}); },
         "añé", 0, "añé"},
        {"left with a selection goes to its start",
         [](InputFieldTest& t) { t.Press(Key::Home); t.Press(Key::End, {.shift = true}); t.Press(Key::Left); }, "añé", 0, ""},
        {"right at the end stays", [](InputFieldTest& t) { t.Press(Key::Right); }, "añé", 5, ""},
        {"backspace at the start does nothing", [](InputFieldTest& t) { t.Press(Key::Home); t.Press(Key::Backspace); },
         "añé", 0, ""},
        {"ctrl A then delete", [](InputFieldTest& t) { t.Press(Key::A, {.ctrl = true}); t.Press(Key::Delete); }, "", 0, ""},
    };
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.name);
        // All rows share one field, so each clears the text and starts its own edit, and ends it
        // after the checks; otherwise a selection could leak into the next row.
        field->SetText("");
        field->Select();
        Type("añé");
        edit.keys(*this);
        EXPECT_EQ(field->GetText(), edit.text);
        EXPECT_EQ(field->CaretPosition(), edit.caret);
        EXPECT_EQ(field->SelectedText(), edit.selected);
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, CopyCutAndPasteGoThroughTheClipboard) {
    field->Select();
    Type("hello world");
    Press(Key::Left, {.shift = true});
    Press(Key::Left, {.shift = true});
    Press(Key::C, {.ctrl = true});
    EXPECT_EQ(Clipboard::GetText(), "ld");
    // Copying leaves the selection in place, so the cut takes the same two letters and they can be
    // pasted at the start.
    Press(Key::X, {.ctrl = true});
    EXPECT_EQ(field->GetText(), "hello wor");
    Press(Key::Home);
    Press(Key::V, {.ctrl = true});
    EXPECT_EQ(field->GetText(), "ldhello wor");
    Clipboard::SetText("two\nlines");
    Press(Key::End);
    Press(Key::V, {.ctrl = true});
    // A line break in pasted text becomes a space, since the field holds one line.
    EXPECT_EQ(field->GetText(), "ldhello wortwo lines");
}

TEST_F(InputFieldTest, LengthLimitCountsCharacters) {
    field->SetCharacterLimit(5);
    field->Select();
    Type("ñññ");
    // "ñññ" is six bytes but three characters, so two places are left: "ab" goes in and "c" is
    // dropped. An insertion that is too long is cut, not refused.
    Type("abc");
    EXPECT_EQ(field->GetText(), "ñññab");
    Press(Key::Backspace);
    // After Backspace four characters remain, so a paste has room for "x" alone; it obeys the same
    // limit as typing.
    Clipboard::SetText("xyz");
    Press(Key::V, {.ctrl = true});
    EXPECT_EQ(field->GetText(), "ñññax");
    // A text the program sets (a stored name) is kept whole; typing adds nothing to it.
    field->SetText("toolongname");
    EXPECT_EQ(field->GetText(), "toolongname");
    // Eleven characters against a limit of five: being past the limit counts as being at it.
    EXPECT_TRUE(field->AtCharacterLimit());
    Type("s");
    EXPECT_EQ(field->GetText(), "toolongname");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted) {
    field->Select();
    Type("ab");
    // Puts the caret between the two letters, so the composition has to appear inside the text and
    // not after it.
    Press(Key::Left);
    ui.TextEditing("に");
    ui.RunFrame();
    // Until it is committed, a composition is only in the drawn text; the field's own text must
    // not contain it.
    EXPECT_EQ(field->GetText(), "ab");
    EXPECT_EQ(text->GetText(), "aにb");
    ui.TextEditing("にほ");
    ui.RunFrame();
    EXPECT_EQ(text->GetText(), "aにほb");
    // The committed text takes the place of the composition instead of following it, and the
    // composition is empty afterwards.
    Type("日本");
    EXPECT_EQ(field->GetText(), "a日本b");
    EXPECT_EQ(text->GetText(), "a日本b");
    EXPECT_EQ(field->Composition(), "");
}

// Each way of ending an edit must close the keyboard, drop the focus and report the final text
// exactly once. Escape differs from the others in restoring the text the edit began with, and it
// reports that one.
TEST_F(InputFieldTest, EndOfEditComesWithTheText) {
    const struct {
        const char* name;
        std::function<void(InputFieldTest&)> end;
        std::string text;
    } cases[] = {
        {"enter", [](InputFieldTest& t) { t.Press(Key::Enter); }, "Mia"},
        {"press elsewhere", [](InputFieldTest& t) { t.ui.Click({500, 300}); }, "Mia"},
        {"deactivate", [](InputFieldTest& t) { t.field->DeactivateInputField(); }, "Mia"},
        {"escape puts the text back", [](InputFieldTest& t) { t.ui.Back(); t.ui.RunFrame(); }, "Old"},
    };
    for (const auto& end : cases) {
        SCOPED_TRACE(end.name);
        field->SetText("Old");
        // Cleared before the click, so the list holds only what this edit reports.
        ended.clear();
        ui.Click({200, 1050});
        // Selects "Old", so that "Mia" replaces it instead of being added to it.
        Press(Key::A, {.ctrl = true});
        Type("Mia");
        end.end(*this);
        EXPECT_FALSE(field->IsFocused());
        EXPECT_FALSE(TouchScreenKeyboard::Visible());
        EXPECT_EQ(ended, std::vector<std::string>{end.text});
        EXPECT_EQ(field->GetText(), end.text);
    }
}

TEST_F(InputFieldTest, PressInsidePlacesTheCaretNearThePressedCharacter) {
    field->Select();
    Type("abcdefgh");
    // One unit inside the box, whose left edge is at 100; 890 is still inside its right edge at
    // 900.
    ui.Click({101, 1060});  // the left edge: before the first character
    EXPECT_EQ(field->CaretPosition(), 0u);
    ui.Click({890, 1060});  // far right: after the last
    EXPECT_EQ(field->CaretPosition(), 8u);
}

// Characters start at bytes 0, 1, 3 and 7, and the text ends at 8. Next at the end and Previous at
// the start stay where they are instead of leaving the string. Length and the count given to
// Prefix are in characters: three of them are the first seven bytes.
TEST(Utf8Test, StepsOverWholeCharacters) {
    const std::string text = "aé🙂b";  // 1 + 2 + 4 + 1 bytes
    EXPECT_EQ(Utf8::Next(text, 0), 1u);
    EXPECT_EQ(Utf8::Next(text, 1), 3u);
    EXPECT_EQ(Utf8::Next(text, 3), 7u);
    EXPECT_EQ(Utf8::Next(text, 8), 8u);
    EXPECT_EQ(Utf8::Previous(text, 7), 3u);
    EXPECT_EQ(Utf8::Previous(text, 3), 1u);
    EXPECT_EQ(Utf8::Previous(text, 0), 0u);
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Prefix(text, 3), "aé🙂");
}

}  // namespace
}  // namespace engine
