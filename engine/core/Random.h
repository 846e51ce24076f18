#pragma once
// Random: the process-wide uniform random numbers, seedable for
// reproducible runs (--seed). Main thread only.

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed);

    // min..max with both ends included (the ends swap when min > max).
    [[nodiscard]] static float Range(float min, float max);
    // min..max-1: the upper end is excluded; min when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    // 0..1, both ends included.
    [[nodiscard]] static float value();
    // A point inside (or on) the circle of radius 1, uniformly by area.
    [[nodiscard]] static Vector2 insideUnitCircle();

    // A 64-bit hash of the generator's whole state: equal states give equal
    // hashes, so two runs that drew differently almost surely differ here.
    [[nodiscard]] static std::uint64_t StateHash();
};

}  // namespace Engine
