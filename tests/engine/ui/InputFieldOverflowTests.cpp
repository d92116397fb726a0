/*
 * Types into a centred one-line field whose text can outgrow its box, and checks how the field
 * keeps it readable. During an edit the text scrolls to keep the caret in view; when idle it shows
 * its start and an ellipsis. The tests compare the caret's rect with the text's rect in canvas
 * units, and render the text again to find the columns with ink. The placeholder and the limit
 * hint, which also depend on whether the field is being edited, are checked on the same fixture.
 * Input takes effect in a frame, so Type and Press each run one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputLimitHint.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// 33 single-byte characters, so cutting it by bytes never splits one; at size 56 it is wider than
// the 740 units of the text's box.
constexpr const char* LONG_NAME = "Alexandra Maximiliana Bartholomew";

// A name field as the saved-doll panel has it: an 840 x 130 box with a centred one-line text
// inset 50 units at each side, a placeholder, and a hint line under it.
class InputFieldOverflowTest : public ::testing::Test {
public:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        GameObject* box = UiHarness::CreateRect("Field", &canvas->GetGameObject(), {120, 1000, 840, 130});
        box->AddComponent<Image>();
        text = MakeText("Text", box, "");
        hint = MakeText("Placeholder", box, "Name your doll");
        field = box->AddComponent<InputField>();
        field->SetPlaceholder(hint);
        GameObject* line = UiHarness::CreateRect("Hint", &canvas->GetGameObject(), {120, 900, 840, 50});
        limitHint = line->AddComponent<Text>();
        // This text and colour are what the tests expect back whenever the limit message isn't
        // showing.
        limitHint->SetText("Tap the name to rename");
        limitHint->SetColor({0.4f, 0.4f, 0.4f, 1});
        auto* notice = line->AddComponent<InputLimitHint>();
        notice->SetField(field);
        notice->SetLimitMessage("Names have {0} characters at most");
        notice->SetLimitColor({1, 0, 0, 1});
        ui.RunFrame();
    }

    static Text* MakeText(const std::string& pName, GameObject* pBox, const std::string& pText) {
        // 50 units off each side of the 840-unit box leave a width of 740.
        GameObject* label = UiHarness::CreateRect(pName, pBox, {50, 0, 740, 130});
        auto* text = label->AddComponent<Text>();
        text->SetText(pText);
        text->SetFontSize(56);
        text->SetWrap(false);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        return text;
    }

    void Type(const std::string& pText) {
        ui.TextInput(pText);
        ui.RunFrame();
    }
    void Press(Key pKey) {
        ui.KeyPress(pKey);
        ui.RunFrame();
    }

    // The drawn caret and the text's rect, in canvas units.
    Rect Caret() const { return text->GetGameObject().FindChild("Caret")->Transform().RectInCanvas(); }
    Rect TextRect() const { return text->Transform().RectInCanvas(); }
    // Compares the horizontal extent only, with half a unit of slack at each side for rounding.
    static bool Inside(const Rect& pInner, const Rect& pOuter) {
        return pInner.x >= pOuter.x - 0.5f && pInner.XMax() <= pOuter.XMax() + 0.5f;
    }

    // The columns of the text's own picture, as it is drawn, that hold ink: first and last.
    std::pair<int, int> InkColumns() const {
        const Rect rect = text->Transform().GetRect();
        const TextBox box{static_cast<int>(rect.width), static_cast<int>(rect.height)};
        // At scale 1 a column of the picture is one canvas unit, so the result can be compared
        // with the width of TextRect.
        const auto rendered = TextRenderer::Shared().Render(text->GetText(), text->StyleAt(1), box);
        const Texture& picture = rendered->texture;
        // Starting from the opposite ends lets min and max work without a special case; a picture
        // without ink gives (width, -1).
        int first = picture.Width();
        int last = -1;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (picture.GetPixel(x, y).a > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    Text* text = nullptr;
    Text* hint = nullptr;
    Text* limitHint = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldOverflowTest, TypingPastTheFieldScrollsSoTheCaretStaysInView) {
    field->Select();
    const std::string name = LONG_NAME;
    // The check follows every piece, not just the last, because the scroll has to keep up while
    // typing. The 33 letters make eight pieces of four, and substr shortens the ninth to one.
    for (size_t at = 0; at < name.size(); at += 4) {
        Type(name.substr(at, 4));
        SCOPED_TRACE(field->GetText());
        EXPECT_TRUE(Inside(Caret(), TextRect()));
    }
    EXPECT_GT(field->ScrollOffset(), 0);
    // The end of the name is what shows; its first letters are scrolled away to the left.
    const auto [first, last] = InkColumns();
    // Ink in column 0 means the text is cut at the left edge, while a last column under 739 leaves
    // room for the caret at the right.
    EXPECT_EQ(first, 0);
    EXPECT_LT(last, static_cast<int>(TextRect().width) - 1);

    Press(Key::Home);
    EXPECT_FLOAT_EQ(field->ScrollOffset(), 0);
    EXPECT_TRUE(Inside(Caret(), TextRect()));
    // The text is centred when it fits, but an overflowing one starts at the left edge, and so
    // does the caret after Home.
    EXPECT_NEAR(Caret().x, TextRect().x, 2);
    Press(Key::End);
    EXPECT_TRUE(Inside(Caret(), TextRect()));
    EXPECT_NEAR(Caret().XMax(), TextRect().XMax(), 2);
}

TEST_F(InputFieldOverflowTest, MovingTheCaretWithinTheViewLeavesTheTextWhereItIs) {
    field->Select();
    Type(LONG_NAME);
    const float scrolled = field->ScrollOffset();
    // The caret stood at the right edge, and five letters back it is still inside the 740 units,
    // so nothing has to scroll.
    for (int i = 0; i < 5; ++i) {
        Press(Key::Left);
    }
    EXPECT_FLOAT_EQ(field->ScrollOffset(), scrolled);
    EXPECT_TRUE(Inside(Caret(), TextRect()));
    // Deleting from the end pulls the text back instead of leaving a gap after it.
    Press(Key::End);
    for (int i = 0; i < 6; ++i) {
        Press(Key::Backspace);
    }
    // The 27 letters left still overflow: the offset shrinks by what was deleted and the caret
    // stays at the right edge.
    EXPECT_LT(field->ScrollOffset(), scrolled);
    EXPECT_NEAR(Caret().XMax(), TextRect().XMax(), 2);
}

TEST_F(InputFieldOverflowTest, AnIdleLongNameShowsItsStartAndEndsInAnEllipsis) {
    // Set without Select, so the field is idle and no caret has to be kept in view.
    field->SetText(LONG_NAME);
    ui.RunFrame();
    EXPECT_TRUE(text->Ellipsis());
    const TextMetrics metrics =
        TextRenderer::Shared().Measure(text->GetText(), text->StyleAt(1), {static_cast<int>(TextRect().width), 130});
    EXPECT_TRUE(metrics.ellipsized);
    // Neither end is cut: the ink keeps clear of both edges of the text's box.
    const auto [first, last] = InkColumns();
    EXPECT_GT(first, 0);
    EXPECT_LT(last, static_cast<int>(TextRect().width) - 1);
    // Editing it scrolls instead; leaving it brings the ellipsis back.
    field->Select();
    ui.RunFrame();
    EXPECT_FALSE(text->Ellipsis());
    field->DeactivateInputField();
    ui.RunFrame();
    EXPECT_TRUE(text->Ellipsis());
    // No value at all, rather than 0: the end of the edit has to remove the scroll, not just reset
    // it.
    EXPECT_EQ(text->ScrollX(), std::nullopt);
}

TEST_F(InputFieldOverflowTest, TheCaretOfAnEmptyFieldIsNeverInsideThePlaceholder) {
    EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
    field->Select();
    ui.RunFrame();
    EXPECT_TRUE(text->GetGameObject().FindChild("Caret")->ActiveSelf());
    // Focus alone hides the placeholder, before a letter is typed. Emptying the field again during
    // the edit must not bring it back; only the end of the edit does.
    EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
    Type("M");
    Press(Key::Backspace);
    EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
    field->DeactivateInputField();
    ui.RunFrame();
    EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
}

TEST_F(InputFieldOverflowTest, TheHintSaysSoWhileTheNameIsAtItsLimit) {
    field->SetCharacterLimit(8);
    field->Select();
    // Exactly eight letters, so the limit is reached without any being refused, and {0} in the
    // message becomes 8.
    Type("Rosalind");
    EXPECT_TRUE(field->AtCharacterLimit());
    EXPECT_EQ(limitHint->GetText(), "Names have 8 characters at most");
    EXPECT_EQ(limitHint->GetColor(), (Color{1, 0, 0, 1}));
    // A ninth letter is dropped and the text stays as it was; the Backspace after it leaves seven
    // and takes the message away.
    Type("a");
    EXPECT_EQ(field->GetText(), "Rosalind");
    Press(Key::Backspace);
    EXPECT_FALSE(field->AtCharacterLimit());
    EXPECT_EQ(limitHint->GetText(), "Tap the name to rename");
    EXPECT_EQ(limitHint->GetColor(), (Color{0.4f, 0.4f, 0.4f, 1}));
    // Idle at the limit, the hint is the field's own again.
    Type("d");
    EXPECT_TRUE(limitHint->GetComponent<InputLimitHint>()->ShowsLimit());
    field->DeactivateInputField();
    ui.RunFrame();
    // The field still holds eight letters, so the message depends on the edit as well as on the
    // limit.
    EXPECT_TRUE(field->AtCharacterLimit());
    EXPECT_EQ(limitHint->GetText(), "Tap the name to rename");
}

}  // namespace
}  // namespace engine
