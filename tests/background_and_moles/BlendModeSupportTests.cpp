#include <gtest/gtest.h>

#include <cmath>

#include "background_and_moles/BlendEffectSupport.h"
#include "background_and_moles/BlendModeSupportController.h"
#include "background_and_moles/Move.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BlendModes.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "harness/UiHarness.h"
#include "shell/core/FigurioManager.h"

namespace figurio {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::Color32;
using engine::GameObject;

constexpr BlendMode BLENDING_MODES[] = {BlendMode::Multiply, BlendMode::Screen, BlendMode::Overlay,
                                        BlendMode::SoftLight, BlendMode::LinearLight};
constexpr Color UNDER{0.8f, 0.3f, 0.55f, 1};
constexpr Color OVER{0.35f, 0.9f, 0.6f, 1};

// Two full-screen layers, the upper one carrying a blend-mode effect; what the screen shows is
// read back from a real render.
class BlendModeSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &ui.CreateCanvas()->GetGameObject();
        ui.RunFrame();
    }
    engine::Image* Layer(const char* pName, Color pColor) {
        GameObject* object = engine::UiHarness::CreateRect(pName, canvas, {0, 0, 1080, 1920});
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor(pColor);
        return image;
    }
    // An upper layer with the effect; the mark and the controller are added by the caller.
    engine::Image* BlendedLayer(BlendMode pMode) {
        Layer("Under", UNDER);
        engine::Image* over = Layer("Over", OVER);
        over->GetGameObject().AddComponent<engine::BlendModeEffect>()->SetMode(pMode);
        return over;
    }
    Color32 Drawn() {
        ui.RunFrame();
        renderer.Render(target, true);
        return target.StraightAt(10, 10);
    }
    // What an opaque OVER drawn in pMode over an opaque UNDER gives.
    static Color32 Expected(BlendMode pMode) {
        float backdrop[4] = {UNDER.r, UNDER.g, UNDER.b, 1};
        const float source[4] = {OVER.r, OVER.g, OVER.b, 1};
        engine::BlendModes::ReferenceComposite(pMode, source, backdrop);
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
        return {byte(backdrop[0]), byte(backdrop[1]), byte(backdrop[2]), 255};
    }
    static void ExpectNear(Color32 pActual, Color32 pExpected, const char* pWhat) {
        EXPECT_NEAR(pActual.r, pExpected.r, 1) << pWhat;
        EXPECT_NEAR(pActual.g, pExpected.g, 1) << pWhat;
        EXPECT_NEAR(pActual.b, pExpected.b, 1) << pWhat;
    }

    engine::UiHarness ui{54, 96};
    GameObject* canvas = nullptr;
    engine::UiRenderer renderer{1};
    engine::RenderTarget target;
};

// Unmarked, a layer draws in its mode and the app manager's switch turns the mode off and on.
TEST_F(BlendModeSupportTest, AnUnmarkedLayerDrawsEveryModeAndIsSwitched) {
    for (BlendMode mode : BLENDING_MODES) {
        SCOPED_TRACE(engine::BlendModeName(mode));
        engine::Image* over = BlendedLayer(mode);
        auto* controller = GameObject::Create("Fallback")->AddComponent<BlendModeSupportController>();
        ASSERT_NE(Expected(mode), Expected(BlendMode::Normal)) << "the colours must tell the mode from normal";
        ExpectNear(Drawn(), Expected(mode), "switched on");
        FigurioManager::SetBlendEffectStatus(over, false);
        ExpectNear(Drawn(), Expected(BlendMode::Normal), "switched off");
        FigurioManager::SetBlendEffectStatus(over, true);
        ExpectNear(Drawn(), Expected(mode), "switched on again");
        engine::DestroyImmediate(&controller->GetGameObject());
        engine::DestroyImmediate(&over->GetGameObject());
        engine::DestroyImmediate(canvas->GetChild(0));
    }
}

// Marked and listed by the controller, a layer loses its effect at start and draws with the
// default material; the switch then finds nothing, either way.
TEST_F(BlendModeSupportTest, AMarkedLayerFallsBackToNormalAndIgnoresTheSwitch) {
    for (BlendMode mode : BLENDING_MODES) {
        SCOPED_TRACE(engine::BlendModeName(mode));
        engine::Image* over = BlendedLayer(mode);
        // The mark is added switched off, so that only the controller confirms it.
        GameObject& overObject = over->GetGameObject();
        overObject.SetActive(false);
        auto* mark = overObject.AddComponent<BlendEffectSupport>();
        auto* controller = GameObject::Create("Fallback")->AddComponent<BlendModeSupportController>();
        EXPECT_FALSE(mark->Initialized());
        controller->SetEffects({mark});
        overObject.SetActive(true);
        GameObject* second = GameObject::Create("SecondFallback");
        second->SetActive(false);
        second->AddComponent<BlendModeSupportController>()->SetEffects({mark});
        second->SetActive(true);

        EXPECT_TRUE(mark->Initialized());
        EXPECT_EQ(overObject.GetComponent<engine::BlendModeEffect>(), nullptr);
        ASSERT_NE(over->GetMaterial(), nullptr);
        EXPECT_EQ(over->GetMaterial()->ShaderName(), "UI/Default");
        EXPECT_EQ(mark->LayerImage(), over);
        ExpectNear(Drawn(), Expected(BlendMode::Normal), "after start");
        for (bool status : {true, false, true}) {
            FigurioManager::SetBlendEffectStatus(over, status);
            ExpectNear(Drawn(), Expected(BlendMode::Normal), status ? "switched on" : "switched off");
        }
        engine::DestroyImmediate(second);
        engine::DestroyImmediate(&controller->GetGameObject());
        engine::DestroyImmediate(&overObject);
        engine::DestroyImmediate(canvas->GetChild(0));
    }
}

// A marked layer confirms itself at its creation, even where no controller lists it; a layer
// with two effects loses both.
TEST_F(BlendModeSupportTest, AMarkConfirmsItselfAndRemovesEveryEffect) {
    engine::Image* over = BlendedLayer(BlendMode::Screen);
    GameObject& overObject = over->GetGameObject();
    overObject.SetActive(false);
    overObject.AddComponent<engine::BlendModeEffect>()->SetMode(BlendMode::Multiply);
    auto* mark = overObject.AddComponent<BlendEffectSupport>();
    overObject.SetActive(true);
    EXPECT_TRUE(mark->Initialized());
    EXPECT_EQ(overObject.GetComponent<engine::BlendModeEffect>(), nullptr);
    ExpectNear(Drawn(), Expected(BlendMode::Normal), "two effects gone");
}

// The authoring aid lists every mark of the loaded scenes, inactive ones too, and only while
// its flag is set; it clears the flag.
TEST_F(BlendModeSupportTest, ValidatingListsEveryMarkOnce) {
    GameObject* shown = GameObject::Create("Shown");
    auto* first = shown->AddComponent<BlendEffectSupport>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* second = hidden->AddComponent<BlendEffectSupport>();
    auto* controller = GameObject::Create("Fallback")->AddComponent<BlendModeSupportController>();

    controller->OnValidate();
    EXPECT_TRUE(controller->Effects().empty()) << "nothing happens while the flag is clear";
    controller->SetValidate(true);
    controller->OnValidate();
    EXPECT_FALSE(controller->Validate());
    ASSERT_EQ(controller->Effects().size(), 2u);
    std::vector<BlendEffectSupport*> listed;
    for (const auto& entry : controller->Effects()) listed.push_back(entry.Get());
    EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), second), listed.end());
    controller->SetValidate(true);
    controller->OnValidate();
    EXPECT_EQ(controller->Effects().size(), 2u) << "a second run lists them again, not twice";
}

// The sway: each axis it is asked for follows sin(t) x amp from the start; the other stays.
TEST_F(BlendModeSupportTest, MoveSwaysAlongTheAxesAskedForWithinItsAmplitude) {
    const struct {
        bool x, y;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        GameObject* object = engine::UiHarness::CreateRect("Swaying", canvas, {100, 200, 40, 40});
        object->SetActive(false);
        auto* move = object->AddComponent<Move>();
        move->moveOnX = c.x;
        move->moveOnY = c.y;
        move->amp = 30;
        const engine::Vector3 start = object->Transform().Position();
        object->SetActive(true);
        EXPECT_EQ(move->originalPos.x, start.x);
        EXPECT_EQ(move->originalPos.y, start.y);
        float largest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            ui.RunFrame(0.05);
            const engine::Vector3 now = object->Transform().Position();
            const float dx = now.x - start.x;
            const float dy = now.y - start.y;
            EXPECT_LE(std::fabs(dx), 30.01f);
            EXPECT_LE(std::fabs(dy), 30.01f);
            if (!c.x) {
                EXPECT_NEAR(dx, 0, 1e-3f);
            }
            if (!c.y) {
                EXPECT_NEAR(dy, 0, 1e-3f);
            }
            if (c.x && c.y) {
                EXPECT_NEAR(dx, dy, 1e-3f) << "both axes move together, along the diagonal";
            }
            largest = std::max({largest, std::fabs(dx), std::fabs(dy)});
        }
        if (c.x || c.y) {
            EXPECT_GT(largest, 25.0f) << "six seconds of sway reach near the amplitude";
        } else {
            EXPECT_EQ(largest, 0.0f);
        }
        engine::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace figurio
