#pragma once
// EditorRange: the values the content editor allows for a designer field.
// The asset loader clamps a stored value outside the range into it and warns
// with the file, the field, the value and the range.
//
// Records of the asset list their designer fields (stored name, field and
// range, in declaration order) to detail::AssetFields only, which the loader
// defines; gameplay code reads them through their attributes.

namespace GameTemplate::Scripts::GameData {

struct EditorRange {
    double min;
    double max;
};

namespace detail {
struct AssetFields;
}  // namespace detail

}  // namespace GameTemplate::Scripts::GameData
