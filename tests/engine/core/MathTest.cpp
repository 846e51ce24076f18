/*
 * Checks rounding of halves to the even neighbour, and colour channels that round the same way and
 * stay within 0 to 255.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

TEST(MathTest, RoundingIsHalfToEven) {
    // Floats from 8388608 (2^23) up have no fraction and must come back unchanged. 4194304.5 is a
    // tie, settled at the even 4194304.
    const std::pair<float, float> cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},         {2.5f, 2.0f},      {-2.5f, -2.0f},
                                             {127.5f, 128.0f}, {-0.4f, 0.0f},       {3.7f, 4.0f},      {8388609.0f, 8388609.0f},
                                             {1e10f, 1e10f},   {4194304.5f, 4194304.0f}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(Engine::Mathf::Round(value), expected) << value;
    EXPECT_EQ(Engine::Color32::Channel(0.5f), 128) << "0.5 * 255 = 127.5 rounds to the even 128";
    EXPECT_EQ(Engine::Color32::Channel(2.5f / 255.0f), 2);
    EXPECT_EQ(Engine::Color32::Channel(-1.0f), 0);
    EXPECT_EQ(Engine::Color32::Channel(7.0f), 255);
}

}  // namespace
