#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/ui/components/LayoutMaxSize.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace {

struct CapCase {
    int maxWidth;
    float contentWidth;
    float statedWidth;  // what LayoutMaxSize states itself
    float seenWidth;    // what the layout sees for the object
    friend void PrintTo(const CapCase& c, std::ostream* os) {
        *os << "max " << c.maxWidth << ", content " << c.contentWidth;
    }
};

class LayoutMaxSizeTest : public ::testing::TestWithParam<CapCase> {
protected:
    Engine::Runtime runtime;
};

TEST_P(LayoutMaxSizeTest, CapsTheContentsPreferredWidth) {
    const CapCase c = GetParam();
    Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Capped");
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Content states its size below the cap's priority, like a text or a group.
    auto& content = object.AddComponent<Engine::UI::LayoutElement>();
    content.layoutPriority(0);
    content.preferredWidth(c.contentWidth);
    auto& cap = object.AddComponent<GameTemplate::UI::Components::LayoutMaxSize>();
    cap.maxWidth(c.maxWidth);

    cap.CalculateLayoutInputHorizontal();
    EXPECT_EQ(cap.preferredWidth(), c.statedWidth);
    EXPECT_EQ(cap.preferredHeight(), -1.0f) << "no height cap";
    EXPECT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect), c.seenWidth);

    // Content that grows later is measured again, not capped at the old value.
    content.preferredWidth(c.contentWidth + 100.0f);
    rect.sizeDelta({123.0f, 45.0f});
    EXPECT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(rect),
              c.maxWidth >= 0 ? std::min(c.contentWidth + 100.0f, static_cast<float>(c.maxWidth))
                              : c.contentWidth + 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Widths, LayoutMaxSizeTest,
                         ::testing::Values(CapCase{600, 900.0f, 600.0f, 600.0f}, CapCase{600, 400.0f, 400.0f, 400.0f},
                                           CapCase{-1, 900.0f, -1.0f, 900.0f}));

}  // namespace
