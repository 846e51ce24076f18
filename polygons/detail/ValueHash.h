#pragma once
// Hash codes and tolerant comparisons shared by the polygon records. Hash
// codes are 32-bit and follow the usual platform rules (a float by its bit
// pattern, a bool and an enumeration by their integer value); they only steer
// the mesh cache, so records that compare equal within the colour tolerance
// may still hash apart and then simply do not share a mesh.

#include <bit>
#include <cstdint>
#include <type_traits>

#include "engine/core/Math.h"

namespace QModules::ProceduralPolygons::detail {

// Squared distance below which two vectors or colours count as equal.
inline constexpr float kSquaredTolerance = 9.9999994e-11f;

[[nodiscard]] inline std::int32_t Hash(float value) { return std::bit_cast<std::int32_t>(value); }
[[nodiscard]] inline std::int32_t Hash(bool value) { return value ? 1 : 0; }
[[nodiscard]] inline std::int32_t Hash(std::int32_t value) { return value; }
template <typename Enum>
requires std::is_enum_v<Enum>
[[nodiscard]] std::int32_t Hash(Enum value) { return static_cast<std::int32_t>(value); }

// Shifts on the 32-bit pattern: left shifts drop the high bits, right shifts
// carry the sign, as the hash codes of the stored content expect.
[[nodiscard]] inline std::int32_t ShiftLeft(std::int32_t hash, int bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash) << bits);
}
[[nodiscard]] inline std::int32_t ShiftRight(std::int32_t hash, int bits) { return hash >> bits; }

[[nodiscard]] inline std::int32_t HashColor(Engine::Color color) {
    return Hash(color.r) ^ ShiftLeft(Hash(color.g), 2) ^ ShiftRight(Hash(color.b), 2) ^ ShiftRight(Hash(color.a), 1);
}
// A vector whose second component is shifted, as every 2D value is hashed.
[[nodiscard]] inline std::int32_t HashVector(Engine::Vector2 value) {
    return Hash(value.x) ^ ShiftLeft(Hash(value.y), 2);
}

[[nodiscard]] inline bool NearlyEqual(Engine::Vector2 a, Engine::Vector2 b) {
    return (a - b).sqrMagnitude() < kSquaredTolerance;
}
[[nodiscard]] inline bool NearlyEqual(Engine::Color a, Engine::Color b) {
    const Engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kSquaredTolerance;
}

}  // namespace QModules::ProceduralPolygons::detail
