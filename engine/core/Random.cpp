#include "engine/core/Random.h"

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Fnv1a.h"

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    constexpr std::uint32_t kMask = (1u << 24) - 1u;
    return static_cast<float>(Generator()() & kMask) / static_cast<float>(kMask);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<std::int64_t> distribution(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(distribution(Generator()));
}

Vector2 Random::insideUnitCircle() {
    // The root evens out the density: a quarter of the draws fall below 0.25, giving radii below
    // 0.5, which is a quarter of the disc.
    const float radius = std::sqrt(value());
    const float angle = value() * 2.0f * Mathf::PI;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::uint64_t Random::StateHash() {
    // The standard's one way to read the state is its text form.
    std::ostringstream text;
    text << Generator();
    Fnv1a hash;
    hash.Add(text.str());
    return hash.value();
}

}  // namespace Engine
