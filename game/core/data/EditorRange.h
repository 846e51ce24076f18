#pragma once
// EditorRange: the values the content editor allows for a designer field.
// The asset loader clamps a stored value outside the range into it and warns
// with the file, the field, the value and the range.
//
// Bounds: below.
//
// Records of the asset list their designer fields (stored name, field and
// range, in declaration order) to detail::AssetFields only, which the loader
// defines; gameplay code reads them through their attributes.

namespace GameTemplate::Scripts::GameData {

struct EditorRange {
    double min;
    double max;
};

// Sane bounds of a field the editor leaves open: a count that would have the
// game build millions of objects, or a duration that must be positive because
// zero would divide or spin. The loader refuses a stored value outside them
// with a DataError naming the file, the field and the bounds, which ends the
// program. README.md lists every bound.
struct Bounds {
    double min;
    double max;
};

// The bounds in use. Durations are in seconds; "positive" ones start at a
// millisecond.
inline constexpr Bounds kCountBounds{0, 10'000};
inline constexpr Bounds kSmallCountBounds{0, 100};
inline constexpr Bounds kLevelBounds{0, 1'000};
inline constexpr Bounds kPositiveDurationBounds{0.001, 3'600};

namespace detail {
struct AssetFields;
}  // namespace detail

}  // namespace GameTemplate::Scripts::GameData
