#include <gtest/gtest.h>

#include <string>

#include "buttons/FocusIndicator.h"
#include "buttons/StyledButton.h"
#include "engine/core/Lifecycle.h"
#include "engine/storage/Json.h"
#include "engine/ui/RectTransform.h"
#include "safearea/LayoutRectScaler.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using Engine::GameObject;
using QModules::Buttons::ButtonStyleAsset;
using QModules::Buttons::MakeButtonParts;
using QModules::Buttons::MakeStyledButton;
using QModules::Buttons::QButtonUI;
using QModules::Buttons::StyledButtonParts;
using QModules::ProceduralPolygons::ProceduralPolygon;

// Red at rest, green while held, grey while disabled; the flare only at
// rest; the body shrinks while held.
const ButtonStyleAsset& Style() {
    static const ButtonStyleAsset style = ButtonStyleAsset::FromJson(Engine::Json::parse(R"({
      "normal": {"color": {"top": {"body": {"color": "#FF0000"}}, "flare": {"body": {"color": "#FFFFFF"}}},
                 "composition": {"flare": true}, "size": {"body": 1}},
      "pressed": {"color": {"top": {"body": {"color": "#00FF00"}}}, "composition": {"flare": false},
                  "size": {"body": 0.9}},
      "disabled": {"color": {"top": {"body": {"color": "#808080"}}}},
      "focus": {"color": {"body": {"color": "#FFD700"}}}
    })"), "Styles/Buttons/Test.json");
    return style;
}

class StyledButtonTest : public ButtonsTesting::ButtonsTest {
protected:
    // A 100 x 100 button at the canvas's lower left corner.
    GameObject& Placed(const std::string& name) {
        GameObject& object = scene().CreateGameObject(name, &canvas.transform());
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.sizeDelta({100, 100});
        return object;
    }

    [[nodiscard]] static Engine::Color TopColor(const StyledButtonParts& parts) {
        return parts.polygons.top->GetBodySettings().color();
    }
};

TEST_F(StyledButtonTest, OneCallGivesTheStylesLooksForEachStateAndAGatedVibration) {
    int gateAsked = 0;
    int taps = 0;
    StyledButtonParts parts;
    QButtonUI* button = nullptr;
    {
        Engine::CreationBatch batch(runtime.scenes().lifecycle());
        GameObject& object = Placed("Play");
        parts = MakeButtonParts(object);
        button = &MakeStyledButton(object, Style(), parts, {.vibrationGate = [&] {
                                                              ++gateAsked;
                                                              return false;
                                                          }});
        button->OnTap().AddListener([&] { ++taps; });
    }
    Frames(1);
    EXPECT_EQ(TopColor(parts), Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(parts.polygons.flare->enabled());
    EXPECT_FALSE(parts.focusRing->gameObject().activeSelf()) << "the ring shows the focus only";
    EXPECT_NE(button->GetComponent<QModules::Buttons::FocusIndicator>(), nullptr);
    // Only the overlay takes the pointer.
    EXPECT_TRUE(parts.polygons.overlay->raycastTarget());
    EXPECT_FALSE(parts.polygons.top->raycastTarget());

    Down({50, 50});
    Frames(1);
    EXPECT_EQ(TopColor(parts), Engine::Color(0, 1, 0, 1));
    EXPECT_FALSE(parts.polygons.flare->enabled());
    EXPECT_FLOAT_EQ(parts.sizes.body->scale(), 0.9f);
    EXPECT_FLOAT_EQ(parts.sizes.content->scale(), 1.0f);

    Up({50, 50});
    Frames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(gateAsked, 1);
    EXPECT_EQ(TopColor(parts), Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(parts.polygons.flare->enabled());
    EXPECT_FLOAT_EQ(parts.sizes.body->scale(), 1.0f);

    button->enabled(false);
    Frames(1);
    EXPECT_EQ(TopColor(parts), Engine::Color(0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1));
}

// A button of another shape: one polygon, no scalers, no ring.
TEST_F(StyledButtonTest, PartsOfItsOwnMayLeaveRolesOut) {
    StyledButtonParts parts;
    {
        Engine::CreationBatch batch(runtime.scenes().lifecycle());
        GameObject& object = Placed("Flat");
        auto& polygon = object.AddComponent<ProceduralPolygon>();
        polygon.raycastTarget(true);
        parts.polygons.top = &polygon;
        MakeStyledButton(object, Style(), parts, {.tapSound = nullptr});
    }
    Frames(1);
    EXPECT_EQ(TopColor(parts), Engine::Color(1, 0, 0, 1));
    Down({50, 50});
    Frames(1);
    EXPECT_EQ(TopColor(parts), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(parts.polygons.top->GetComponent<QModules::Buttons::FocusIndicator>(), nullptr);
}

}  // namespace
