/*
 * Feeds hand-built SDL events to a translator and checks the engine events that come out. The
 * fixture sets the viewport before each test, and its Translate helper collects the output of one
 * SDL event in a fresh vector, so a test can count what that event yields: nothing, one event or
 * two. The translator lives through the whole test and remembers modifiers from key events, so in
 * the wheel and click tests the order of the calls decides the result.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// A window of 540 x 960 points showing a 1080 x 1920 frame: every point is two frame pixels.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        _translator.SetViewport(FrameViewport({540, 960}, {540, 960}, {1080, 1920}));
    }

    std::vector<InputEvent> Translate(const SDL_Event& pEvent) {
        std::vector<InputEvent> events;
        _translator.Translate(pEvent, events);
        return events;
    }

    // The default pWhich of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID turns the same event
    // into one that SDL made from a touch. The fixed timestamp of 77 lets a test see that the
    // value is carried over.
    static SDL_Event MouseButton(uint32_t pType, uint8_t pButton, int pX, int pY, uint32_t pWhich = 0) {
        SDL_Event event{};
        event.type = pType;
        event.button.button = pButton;
        event.button.x = pX;
        event.button.y = pY;
        event.button.which = pWhich;
        event.button.timestamp = 77;
        return event;
    }

    // The modifiers are written into the event itself, so the result does not depend on keys held
    // on the machine that runs the tests.
    static SDL_Event KeyEvent(uint32_t pType, SDL_Keycode pKey, uint16_t pMod = KMOD_NONE, bool pRepeat = false) {
        SDL_Event event{};
        event.type = pType;
        event.key.keysym.sym = pKey;
        event.key.keysym.mod = pMod;
        event.key.repeat = pRepeat ? 1 : 0;
        return event;
    }

    // GoogleTest builds a new fixture for each test, so remembered modifiers cannot leak from one
    // test into the next.
    SdlEventTranslator _translator;
};

TEST_F(SdlEventTranslatorTest, MouseButtonsBecomePointerEventsInFramePixels) {
    struct Case {
        uint8_t sdlButton;
        PointerButton button;
    };
    for (const Case& sample : {Case{SDL_BUTTON_LEFT, PointerButton::Left}, Case{SDL_BUTTON_RIGHT, PointerButton::Right},
                               Case{SDL_BUTTON_MIDDLE, PointerButton::Middle}}) {
        for (const uint32_t type : {uint32_t{SDL_MOUSEBUTTONDOWN}, uint32_t{SDL_MOUSEBUTTONUP}}) {
            const auto events = Translate(MouseButton(type, sample.sdlButton, 100, 250));
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].type, type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp);
            EXPECT_EQ(events[0].button, sample.button);
            // The viewport doubles both coordinates: the point (100, 250) becomes the pixel (200,
            // 500).
            EXPECT_EQ(events[0].position, (Vector2{200, 500}));
            // Mouse events carry -1 because 0 is a valid finger id.
            EXPECT_EQ(events[0].fingerId, -1);
            EXPECT_EQ(events[0].timestamp, 77u);
        }
    }
}

TEST_F(SdlEventTranslatorTest, MouseBackButtonIsTheBackKey) {
    // The press yields a Back event alone, with no PointerDown beside it, so going back does not
    // also click whatever lies under the cursor.
    auto events = Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::Back);
    // Its release and the forward button say nothing.
    EXPECT_TRUE(Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 10, 10)).empty());
    EXPECT_TRUE(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 10, 10)).empty());
}

TEST_F(SdlEventTranslatorTest, IgnoresMouseCopiesOfTouches) {
    // SDL can report a touch a second time as a mouse event with this id. Letting the copy through
    // would make one tap act twice, so buttons, motion and wheel must each drop it.
    EXPECT_TRUE(Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)).empty());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Translate(motion).empty());
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Translate(wheel).empty());
}

TEST_F(SdlEventTranslatorTest, MotionCarriesItsDeltaAndHeldButton) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    motion.motion.xrel = 3;
    motion.motion.yrel = -4;
    // A motion event names no button of its own; the button comes from this mask of held buttons,
    // and an empty mask gives None.
    motion.motion.state = SDL_BUTTON_LMASK;
    auto events = Translate(motion);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::PointerMove);
    EXPECT_EQ(events[0].position, (Vector2{60, 80}));
    // The movement scales like the position: (3, -4) points become (6, -8) pixels, with the sign
    // kept.
    EXPECT_EQ(events[0].delta, (Vector2{6, -8}));
    EXPECT_EQ(events[0].button, PointerButton::Left);
    motion.motion.state = 0;
    EXPECT_EQ(Translate(motion)[0].button, PointerButton::None);
}

TEST_F(SdlEventTranslatorTest, WheelCarriesNotchesPositionAndCtrl) {
    struct Case {
        float y;
        uint32_t direction;
        SDL_Keymod mod;
        float expectedY;
        bool ctrl;
    };
    // A flipped wheel reports its amount with the opposite sign, so 2 must come out as -2. The
    // half notch must survive as -0.5, and the left and right ctrl keys both have to set the flag.
    for (const Case& sample : {Case{1, SDL_MOUSEWHEEL_NORMAL, KMOD_NONE, 1, false},
                               Case{-0.5f, SDL_MOUSEWHEEL_NORMAL, KMOD_LCTRL, -0.5f, true},
                               Case{2, SDL_MOUSEWHEEL_FLIPPED, KMOD_RCTRL, -2, true}}) {
        // The modifier state comes from the key events before the wheel, in order.
        Translate(KeyEvent(sample.mod == KMOD_NONE ? SDL_KEYUP : SDL_KEYDOWN, SDLK_LCTRL, sample.mod));
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // Only the precise amount is filled in. The whole-number field stays 0, so a translator
        // that read that one would report no movement.
        wheel.wheel.preciseY = sample.y;
        wheel.wheel.direction = sample.direction;
        wheel.wheel.mouseX = 50;
        wheel.wheel.mouseY = 60;
        auto events = Translate(wheel);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, InputEventType::Wheel);
        EXPECT_FLOAT_EQ(events[0].delta.y, sample.expectedY);
        EXPECT_EQ(events[0].modifiers.ctrl, sample.ctrl);
        EXPECT_EQ(events[0].position, (Vector2{100, 120}));
    }
}

TEST_F(SdlEventTranslatorTest, PointerEventsCarryTheModifiersOfTheirMoment) {
    // Ctrl pressed, click, ctrl released, click: all in one batch, as SDL hands them over.
    Translate(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL));
    const auto withCtrl = Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    Translate(KeyEvent(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE));
    const auto without = Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    ASSERT_EQ(withCtrl.size(), 1u);
    ASSERT_EQ(without.size(), 1u);
    // Both results are examined after ctrl was released, so each event must hold the modifiers as
    // they were when it was translated.
    EXPECT_TRUE(withCtrl[0].modifiers.ctrl);
    EXPECT_FALSE(without[0].modifiers.ctrl);
}

TEST_F(SdlEventTranslatorTest, TouchesKeepTheirFingerIds) {
    struct Case {
        uint32_t type;
        InputEventType expected;
    };
    for (const Case& sample : {Case{SDL_FINGERDOWN, InputEventType::TouchDown}, Case{SDL_FINGERMOTION, InputEventType::TouchMove},
                               Case{SDL_FINGERUP, InputEventType::TouchUp}}) {
        // Finger 0 is tested beside 7 so that a zero id is not taken for a missing one.
        for (const SDL_FingerID finger : {SDL_FingerID{0}, SDL_FingerID{7}}) {
            SDL_Event touch{};
            touch.type = sample.type;
            touch.tfinger.fingerId = finger;
            touch.tfinger.x = 0.25f;
            touch.tfinger.y = 0.5f;
            touch.tfinger.dx = 0.1f;
            auto events = Translate(touch);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].type, sample.expected);
            EXPECT_EQ(events[0].fingerId, finger);
            // Touch positions are fractions of the window, not points: 0.25 of 1080 is 270, 0.5 of
            // 1920 is 960, and a movement of 0.1 is 108 pixels. The tolerance absorbs the rounding
            // of values such as 0.1f.
            EXPECT_NEAR(events[0].position.x, 270, 0.01f);
            EXPECT_NEAR(events[0].position.y, 960, 0.01f);
            EXPECT_NEAR(events[0].delta.x, 108, 0.01f);
        }
    }
}

TEST_F(SdlEventTranslatorTest, KeysMapToTheEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Return and the keypad's Enter share one engine key. A key without an engine name, here w, is
    // still reported, as Key::Other, and its SDL code stays available in rawKeyCode.
    for (const Case& sample : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter},
                               Case{SDLK_BACKSPACE, Key::Backspace}, Case{SDLK_DELETE, Key::Delete},
                               Case{SDLK_LEFT, Key::Left}, Case{SDLK_RIGHT, Key::Right}, Case{SDLK_HOME, Key::Home},
                               Case{SDLK_END, Key::End}, Case{SDLK_F3, Key::F3}, Case{SDLK_c, Key::C},
                               Case{SDLK_v, Key::V}, Case{SDLK_q, Key::Q}, Case{SDLK_s, Key::S},
                               Case{SDLK_TAB, Key::Tab}, Case{SDLK_SPACE, Key::Space}, Case{SDLK_w, Key::Other}}) {
        const auto events = Translate(KeyEvent(SDL_KEYUP, sample.sdl, KMOD_LSHIFT));
        ASSERT_EQ(events.size(), 1u) << sample.sdl;
        EXPECT_EQ(events[0].type, InputEventType::KeyUp);
        EXPECT_EQ(events[0].key, sample.key) << KeyName(events[0].key);
        EXPECT_EQ(events[0].rawKeyCode, sample.sdl);
        EXPECT_TRUE(events[0].modifiers.shift);
        EXPECT_FALSE(events[0].modifiers.ctrl);
    }
    const auto paste = Translate(KeyEvent(SDL_KEYDOWN, SDLK_v, KMOD_RCTRL));
    ASSERT_EQ(paste.size(), 1u);
    EXPECT_EQ(paste[0].key, Key::V);
    EXPECT_TRUE(paste[0].modifiers.ctrl);
}

TEST_F(SdlEventTranslatorTest, EscapeIsAlsoTheBackKeyOncePerPress) {
    // One press gives two events in a fixed order, the KeyDown first and the Back after it.
    auto press = Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    ASSERT_EQ(press.size(), 2u);
    EXPECT_EQ(press[0].type, InputEventType::KeyDown);
    EXPECT_EQ(press[0].key, Key::Escape);
    EXPECT_EQ(press[1].type, InputEventType::Back);
    // Held down, the key repeats but the back key does not.
    auto repeat = Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, true));
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_TRUE(repeat[0].repeat);
    // The release is a single KeyUp; a Back here would make one press go back twice.
    ASSERT_EQ(Translate(KeyEvent(SDL_KEYUP, SDLK_ESCAPE)).size(), 1u);
    // A phone's own back key (on a keyboard with one) is only the back key.
    auto appBack = Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    ASSERT_EQ(appBack.size(), 1u);
    EXPECT_EQ(appBack[0].type, InputEventType::Back);
}

TEST_F(SdlEventTranslatorTest, TextAndCompositionArriveAsUtf8) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text array inside the SDL event has a fixed size and strcpy does not check it, so
    // samples must stay short; this one takes five bytes and its terminator.
    std::strcpy(text.text.text, "ë你");
    auto typed = Translate(text);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].type, InputEventType::TextInput);
    EXPECT_EQ(typed[0].text, "ë你");

    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "にほ");
    // Start and length come out as they went in: 1 and 1, although the two characters take six
    // bytes in UTF-8.
    editing.edit.start = 1;
    editing.edit.length = 1;
    auto composing = Translate(editing);
    ASSERT_EQ(composing.size(), 1u);
    EXPECT_EQ(composing[0].type, InputEventType::TextEditing);
    EXPECT_EQ(composing[0].text, "にほ");
    EXPECT_EQ(composing[0].editingStart, 1);
    EXPECT_EQ(composing[0].editingLength, 1);
}

TEST_F(SdlEventTranslatorTest, QuitIsPassedOnAndOtherEventsAreDropped) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto events = Translate(quit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::Quit);
    SDL_Event other{};
    // A joystick axis stands for the kinds of event that have no engine counterpart; they leave
    // the output empty instead of adding a blank event.
    other.type = SDL_JOYAXISMOTION;
    EXPECT_TRUE(Translate(other).empty());
}

}  // namespace
}  // namespace engine
