/*
 * Drives a slider, a floating joystick, filled images and a text label through a real canvas.
 * Pointer events go into the event system, which finds the control under the pointer, and the
 * tests then read the control's value and the rectangles it moves. The image and label tests send
 * no input: they change properties, call Update to have the mesh rebuilt, and measure the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Input::PointerPhase;
using Engine::UI::Image;

class ControlsTest : public UiTesting::UiTest {
protected:
    ControlsTest()
        : canvas(MakeCanvas()),
          events(scene().CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>()) {}

    // Takes positions with y up, like the rectangles, and flips them because the event system
    // expects y counted from the top. The id tells fingers apart, and leaving it out means finger
    // 0.
    void Pointer(PointerPhase phase, float x, float y, std::int64_t id = 0) {
        events.ProcessPointerEvent({id, phase, {x, UiTesting::kScreenHeight - y}});
    }

    GameObject& canvas;
    Engine::UI::EventSystem& events;
};

TEST_F(ControlsTest, ASliderClampsRoundsNotifiesAndFollowsThePointer) {
    GameObject& object = MakeRect("slider", canvas, {100, 100}, {200, 20});
    // Gives the slider's rectangle something for a pointer to hit.
    object.AddComponent<Image>();
    auto& slider = object.AddComponent<Engine::UI::Slider>();
    GameObject& fill = MakeRect("fill", object, {0, 0}, {0, 0});
    slider.fillRect(&RectOf(fill));
    std::vector<float> seen;
    slider.onValueChanged().AddListener([&seen](float v) { seen.push_back(v); });

    // The value is 0 at this point and stays within the new range, so neither this nor the next
    // line adds an entry to the list.
    slider.maxValue(10);
    slider.wholeNumbers(true);
    // Rounds to 4, which is why setting 4.0 next is no change. The 25 after it is clamped to the
    // maximum of 10.
    slider.value(3.6f);
    slider.value(4.0f);  // no change, no notification
    slider.value(25.0f);
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f}));
    slider.SetValueWithoutNotify(5.0f);
    EXPECT_EQ(seen.size(), 2u);
    // The silent setter skips the listeners but still moves the fill, whose right anchor is the
    // value's share of the range: 5 of 10.
    EXPECT_FLOAT_EQ(RectOf(fill).anchorMax().x, 0.5f);

    // Needed for the fractions below: with whole numbers on, 2.5 could not be reached.
    slider.wholeNumbers(false);
    // The slider spans x 100 to 300, so 150 is 50 / 200 of the way and gives 2.5. The move to 250
    // gives 150 / 200, or 7.5.
    Pointer(PointerPhase::Down, 150, 110);  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Pointer(PointerPhase::Move, 250, 110);
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    // Far outside the rectangle. The slider keeps following the pointer that pressed it, and the
    // value stops at the maximum.
    Pointer(PointerPhase::Move, 900, 110);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    Pointer(PointerPhase::Up, 900, 110);

    canvas.AddComponent<Engine::UI::CanvasGroup>().interactable(false);
    // This press would set 2.5 if it were taken. The group sits on the canvas, so the slider is
    // switched off through its ancestor.
    Pointer(PointerPhase::Down, 150, 110);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST_F(ControlsTest, TheJoystickAppearsUnderTheFingerClampsToOneAndResetsOnRelease) {
    GameObject& area = MakeRect("area", canvas, {0, 0}, {1000, 1000});
    area.AddComponent<Image>();
    auto& joystick = area.AddComponent<Engine::UI::FloatingJoystick>();
    GameObject& base = MakeRect("base", area, {0, 0}, {200, 200});
    auto& baseRect = RectOf(base);
    // With the pivot in the middle, the base's position is also its centre, the point that has to
    // land under the finger.
    baseRect.pivot({0.5f, 0.5f});
    GameObject& knob = scene().CreateGameObject("knob", &base.transform());
    RectOf(knob).sizeDelta({50, 50});
    joystick.background(&baseRect);
    joystick.handle(&RectOf(knob));
    // Lets the joystick run a first frame, after which the base is hidden until a press.
    runtime.Frame();
    EXPECT_FALSE(base.activeSelf());

    Pointer(PointerPhase::Down, 400, 300);
    EXPECT_TRUE(base.activeSelf());
    EXPECT_EQ(Vector2(baseRect.GetWorldCorners()[0]), Vector2(300, 200));  // centred on the finger
    EXPECT_EQ(joystick.Direction(), Vector2(0, 0));

    // The stick's reach is half the base's width, 100 units, so a move of 50 on both axes reads
    // 0.5. The knob itself moves by the full 50 units from the base's centre.
    Pointer(PointerPhase::Move, 450, 350);
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(joystick.Vertical(), 0.5f);
    EXPECT_EQ(RectOf(knob).anchoredPosition(), Vector2(50, 50));

    Pointer(PointerPhase::Move, 900, 300);
    EXPECT_EQ(joystick.Direction(), Vector2(1, 0));
    // The finger is (300, 300) from the centre. The direction is limited by its length and not per
    // axis, so it becomes about (0.707, 0.707) and not (1, 1).
    Pointer(PointerPhase::Move, 700, 600);
    EXPECT_NEAR(joystick.Direction().magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(joystick.Horizontal(), std::sqrt(0.5f), 1e-6f);

    // Another finger passes the held stick by.
    Pointer(PointerPhase::Down, 100, 100, 1);
    Pointer(PointerPhase::Move, 120, 100, 1);
    EXPECT_NEAR(joystick.Horizontal(), std::sqrt(0.5f), 1e-6f);

    Pointer(PointerPhase::Up, 700, 600);
    EXPECT_EQ(joystick.Direction(), Vector2(0, 0));
    EXPECT_EQ(RectOf(knob).anchoredPosition(), Vector2(0, 0));
    EXPECT_FALSE(base.activeSelf());

    // A different finger may take the stick once the first has let go. It moves 100 units down,
    // exactly the full reach.
    Pointer(PointerPhase::Down, 400, 300, 2);
    Pointer(PointerPhase::Move, 400, 200, 2);
    EXPECT_FLOAT_EQ(joystick.Vertical(), -1.0f);
    // The call without event data resets the stick too, although finger 2 is still down.
    joystick.OnPointerUp();
    EXPECT_EQ(joystick.Direction(), Vector2(0, 0));
}

// The area the image's triangles cover, in rectangle units.
float MeshArea(const Engine::UI::VertexHelper& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector2 a = v[static_cast<std::size_t>(i[t])].position;
        const Vector2 b = v[static_cast<std::size_t>(i[t + 1])].position;
        const Vector2 c = v[static_cast<std::size_t>(i[t + 2])].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes
        // winding irrelevant. Overlapping triangles would count twice, so a mesh that covers
        // itself fails the area checks.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_F(ControlsTest, FilledImagesCoverTheirShareOfTheRectangle) {
    auto& image = MakeRect("bar", canvas, {0, 0}, {100, 40}).AddComponent<Image>();
    image.type(Image::Type::Filled);
    image.fillMethod(Image::FillMethod::Horizontal);
    image.fillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
    image.fillAmount(0.25f);
    Update();
    // A quarter of 100 x 40. Filling from the right leaves the strip from x 75 to 100, and its
    // texture coordinate also starts at 0.75: the picture is cropped, not squeezed into the strip.
    EXPECT_FLOAT_EQ(MeshArea(image.mesh()), 1000);
    EXPECT_FLOAT_EQ(image.mesh().vertices()[0].position.x, 75);
    EXPECT_FLOAT_EQ(image.mesh().vertices()[0].uv0.x, 0.75f);

    struct Case {
        float amount;
        Image::Origin360 origin;
        bool clockwise;
        float expectedArea;  // of the 100 x 40 rectangle's 4000
    };
    // The amounts are whole quarters, so the filled part is a number of 50 x 20 quadrants of 1000
    // each, whatever the origin or direction.
    const Case cases[] = {
        {0.25f, Image::Origin360::Top, true, 1000},
        {0.5f, Image::Origin360::Left, false, 2000},
        {0.75f, Image::Origin360::Bottom, true, 3000},
        {0.0f, Image::Origin360::Top, true, 0},
    };
    image.fillMethod(Image::FillMethod::Radial360);
    for (const Case& c : cases) {
        image.fillAmount(c.amount);
        image.fillOrigin(static_cast<int>(c.origin));
        image.fillClockwise(c.clockwise);
        Update();
        EXPECT_NEAR(MeshArea(image.mesh()), c.expectedArea, 0.05f) << c.amount;
    }
    // A quarter clockwise from the top covers the top right quadrant.
    image.fillAmount(0.25f);
    image.fillOrigin(static_cast<int>(Image::Origin360::Top));
    image.fillClockwise(true);
    Update();
    // The area alone cannot tell which quadrant was filled. The rectangle's centre is (50, 20), so
    // no vertex may lie left of or below it, apart from rounding.
    for (const Engine::UI::UIVertex& vertex : image.mesh().vertices()) {
        EXPECT_GE(vertex.position.x, 50 - 1e-4f);
        EXPECT_GE(vertex.position.y, 20 - 1e-4f);
    }
}

TEST_F(ControlsTest, ATextLabelPrefersItsTextsSizeAndDrawsItsImage) {
    auto& label = MakeRect("label", canvas, {0, 0}, {400, 100}).AddComponent<Engine::UI::Text>();
    label.fontSize(32);
    label.text("Level");
    // The preferred size follows the text at once, without an update in between.
    const float shortWidth = label.preferredWidth();
    label.text("Level Up!");
    EXPECT_GT(label.preferredWidth(), shortWidth);
    EXPECT_GT(shortWidth, 0.0f);
    EXPECT_GT(label.preferredHeight(), 30.0f);

    Update();
    EXPECT_NE(label.canvasTexture(), Engine::Render::kWhiteTexture);
    // The whole label is one quad showing an image of the text, not a quad per letter. Stopping
    // here on a wrong count protects the vertex access below.
    ASSERT_EQ(label.mesh().currentVertCount(), 4);
    EXPECT_FLOAT_EQ(label.mesh().vertices()[1].position.y, 100);  // upper left by default

    label.text("");
    Update();
    // Empty text leaves no quad behind from the previous label.
    EXPECT_EQ(label.mesh().currentVertCount(), 0);
}

}  // namespace
