#pragma once
// EditorRange: the values the content editor allows for a designer field.
// The asset loader clamps a stored value outside the range into it and warns
// with the file, the field, the value and the range.
//
// Bounds: below.
//
// Records of the asset list their designer fields (stored name, field and
// range or bounds, in declaration order) to detail::AssetFields only, which
// the loader defines; gameplay code reads them through their attributes.

#include <cstddef>

namespace GameTemplate::Scripts::GameData {

struct EditorRange {
    double min;
    double max;
};

// The bounds of a field the editor leaves open: what a designer could need
// and no more. A count that would have the game build millions of objects,
// a duration that must be positive because zero would divide or spin, a
// force that overflows the physics: the loader refuses a stored value
// outside its bounds with a DataError naming the file, the field and the
// bounds, which ends the program. README.md lists every bound; the largest
// load they allow (bench/largest_load/GameData.json, every field at its
// costly end) still plays 30 s in under 60 s on one core (bench_largest_load).
struct Bounds {
    double min;
    double max;
};

// A list's length and each element's bounds.
struct ListBounds {
    std::size_t maxLength;
    Bounds element;
};

// Counts. What is spawned or split per event is the costly kind.
inline constexpr Bounds kSmallCountBounds{0, 10};
inline constexpr Bounds kSpawnCountBounds{0, 10};
inline constexpr Bounds kLevelBounds{0, 1'000};
inline constexpr Bounds kEnemyCountBounds{0, 1'000};

// Durations in seconds; a round lasts an hour at most. A period repeats an
// action: a check or a spawn within a burst at most a hundred times a
// second, a shot ten, a blast over an area two, a volley of rockets one.
inline constexpr Bounds kPeriodBounds{0.01, 3'600};

// How fast the crowd can grow: bursts of up to 10 enemies (plus the stored
// victories' share), at least 2 s apart, growing at most twofold every 10 s.
// An enemy nobody kills stays, and every cost of a frame grows with the
// crowd (a black hole piles it up, shooters fire from all of it): within
// these bounds the crowd of a round's first 30 s stays near 300.
inline constexpr Bounds kBurstPeriodBounds{2, 3'600};
inline constexpr Bounds kGrowthFactorBounds{0, 2};
inline constexpr Bounds kGrowthPeriodBounds{10, 3'600};
inline constexpr Bounds kShotPeriodBounds{0.1, 3'600};
inline constexpr Bounds kBlastPeriodBounds{0.5, 3'600};
inline constexpr Bounds kVolleyPeriodBounds{1, 3'600};
inline constexpr Bounds kDurationBounds{0, 3'600};
inline constexpr Bounds kLingeringDurationBounds{0, 10};
inline constexpr Bounds kEffectDurationBounds{0, 10};
// A wait before the game goes on by itself (the results screen, a gem's drift).
inline constexpr Bounds kWaitBounds{0, 60};
inline constexpr Bounds kRoundLengthBounds{1, 3'600};
inline constexpr ListBounds kBossTimesBounds{20, {0, 3'600}};

// Space, in world units: the arena is 15 wide and 24 high, so 30 reaches
// across it.
inline constexpr Bounds kDistanceBounds{0, 30};
inline constexpr Bounds kHeightBounds{-30, 30};
inline constexpr Bounds kSpeedBounds{0, 1'000};
inline constexpr Bounds kProjectileSpeedBounds{1, 1'000};
inline constexpr Bounds kSlideSpeedBounds{-1'000, 1'000};
inline constexpr Bounds kTurnSpeedBounds{0, 3'600};  // degrees per second
inline constexpr Bounds kForceBounds{0, 10'000};
// How fast a black hole draws bodies in, in units a second, and how far.
// What it gathers piles up in one place, and the physics' pair search grows
// with the square of the pile: a reach of 6 already doubles the largest
// load's cost.
inline constexpr Bounds kPullSpeedBounds{0, 100};
inline constexpr Bounds kPullRadiusBounds{0, 5};

// Amounts.
inline constexpr Bounds kHitPointBounds{1, 1'000'000};
inline constexpr Bounds kDamageBounds{0, 1'000'000};
inline constexpr Bounds kFractionBounds{0, 1};  // a chance, an amplitude
inline constexpr Bounds kCoefficientBounds{0, 10};
inline constexpr Bounds kFactorBounds{0, 1};  // a multiplier that shrinks
inline constexpr Bounds kExperienceBounds{1, 1'000'000};
inline constexpr Bounds kExperienceGrowthBounds{1, 10};
inline constexpr Bounds kFrameRateBounds{-1, 1'000};  // 0 or less: no cap
inline constexpr Bounds kUnitTypeBounds{0, 1};

namespace detail {
struct AssetFields;
}  // namespace detail

}  // namespace GameTemplate::Scripts::GameData
