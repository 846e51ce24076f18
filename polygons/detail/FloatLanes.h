#pragma once
// Four floats computed side by side, in the target's vector registers where
// it has them (the vector types of GCC and Clang, lowered to plain scalar
// code on targets without). Every operation is the IEEE one lane by lane,
// square roots and divisions included, so each lane holds exactly the bits
// the scalar expression would: the mesh builders use the lanes for speed
// without changing a single vertex.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace QModules::ProceduralPolygons::detail {

using FloatLanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));
// Comparisons of lanes: all bits set where true.
using MaskLanes = IntLanes;
inline constexpr std::size_t kLanes = 4;

[[nodiscard]] inline FloatLanes Sqrt(FloatLanes values) {
#if defined(__SSE__)
    return _mm_sqrt_ps(values);
#else
    return FloatLanes{std::sqrt(values[0]), std::sqrt(values[1]), std::sqrt(values[2]), std::sqrt(values[3])};
#endif
}

[[nodiscard]] inline FloatLanes Abs(FloatLanes values) {
    return std::bit_cast<FloatLanes>(std::bit_cast<MaskLanes>(values) & 0x7fffffff);
}

// `whenTrue` where `mask` is set, else `whenFalse`.
[[nodiscard]] inline FloatLanes Select(MaskLanes mask, FloatLanes whenTrue, FloatLanes whenFalse) {
    return std::bit_cast<FloatLanes>((std::bit_cast<MaskLanes>(whenTrue) & mask) |
                                     (std::bit_cast<MaskLanes>(whenFalse) & ~mask));
}

// `first`, then the first three lanes of `values`.
[[nodiscard]] inline FloatLanes ShiftIn(float first, FloatLanes values) {
    return __builtin_shufflevector(values, FloatLanes{first, first, first, first}, 4, 0, 1, 2);
}

[[nodiscard]] inline bool All(MaskLanes mask) { return (mask[0] & mask[1] & mask[2] & mask[3]) != 0; }

}  // namespace QModules::ProceduralPolygons::detail
