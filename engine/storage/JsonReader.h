#pragma once
// JsonReader: reads the members of a JSON object into typed fields, the way
// the loaders of designer data and stored records do.
//
// A missing member keeps the field's default (Read returns false). A value of
// the wrong type throws DataError naming the source, the field and the type
// found, e.g. "Settings.json: field "trackers[1].name" must be a string
// (found: number)", and a number the field cannot hold says so: "field "hp"
// is out of range: 1e+300 (must be a number from ... to ...)". The field is
// then left as it was. Members that no Read
// asked for are the unknown ones: UnknownMembers() lists them, nested objects
// included, and WarnAboutUnknownMembers() logs one warning for each.
//
// The reader borrows the JSON value; it must outlive the reader.
//
// Field types: bool, integers (range-checked; a number with a fraction is
// not an integer), float and double (any number), std::string, enumerations
// (their integer value), and std::vector of these. Colours are read with
// ReadColor.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/storage/Json.h"

namespace Engine {

class JsonReader;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept JsonScalar = std::same_as<T, bool> || std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>;

enum class Conversion { Done, WrongType, OutOfRange };

template <class T>
Conversion ConvertScalar(const Json& value, T& target) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return Conversion::WrongType;
        target = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (const Conversion result = ConvertScalar(value, raw); result != Conversion::Done) return result;
        target = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) {
            // A whole number written with an exponent or too large for 64 bits.
            const bool whole = value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>();
            return whole ? Conversion::OutOfRange : Conversion::WrongType;
        }
        if (value.is_number_unsigned()) {
            const auto raw = value.get<std::uint64_t>();
            if (!std::in_range<T>(raw)) return Conversion::OutOfRange;
            target = static_cast<T>(raw);
        } else {
            const auto raw = value.get<std::int64_t>();
            if (!std::in_range<T>(raw)) return Conversion::OutOfRange;
            target = static_cast<T>(raw);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return Conversion::WrongType;
        const auto raw = value.get<double>();
        // A finite number too large for the field must not become infinity.
        if (raw > std::numeric_limits<T>::max() || raw < std::numeric_limits<T>::lowest()) return Conversion::OutOfRange;
        target = static_cast<T>(raw);
    } else {
        if (!value.is_string()) return Conversion::WrongType;
        target = value.get_ref<const std::string&>();
    }
    return Conversion::Done;
}

template <class T>
std::string Describe() {
    if constexpr (std::is_same_v<T, bool>) {
        return "a boolean";
    } else if constexpr (std::is_enum_v<T>) {
        return Describe<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        return "an integer from " + std::to_string(std::numeric_limits<T>::lowest()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    } else if constexpr (std::is_floating_point_v<T>) {
        return "a number";
    } else {
        return "a string";
    }
}

// What a number must be to fit the field.
template <class T>
std::string DescribeRange() {
    if constexpr (std::is_floating_point_v<T>) {
        return fmt::format("a number from {} to {}", std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    } else {
        return Describe<T>();
    }
}

}  // namespace detail

class JsonReader {
public:
    // `object` must be a JSON object (else DataError). `source` names the file
    // or key in messages.
    JsonReader(const Json& object, std::string source);

    // Reads member `name` into `target`; false when it is missing.
    template <class T>
        requires detail::JsonScalar<T> || detail::IsVector<T>::value
    bool Read(std::string_view name, T& target);

    // Reads member `name`, a colour written "#RRGGBB" or "#RRGGBBAA" in
    // hexadecimal digits, into `target`; false when it is missing.
    bool ReadColor(std::string_view name, Color& target);
    // Reads member `name`, an array of such colours; false when it is missing.
    bool ReadColors(std::string_view name, std::vector<Color>& target);

    // Throws DataError about member `name` of this object for a value the
    // caller cannot use: "<source>: field "<path>" <problem>".
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

    // Hands the nested object `name` to `read`; false when it is missing.
    bool ReadObject(std::string_view name, const std::function<void(JsonReader&)>& read);
    // Hands each object of the array `name` to `read`, in order; false when
    // the member is missing.
    bool ReadObjects(std::string_view name, const std::function<void(JsonReader&)>& read);

    // Paths of the members nobody read ("extra", "nested.extra", "list[2].extra").
    [[nodiscard]] std::vector<std::string> UnknownMembers() const;
    void WarnAboutUnknownMembers() const;

    [[nodiscard]] const std::string& Source() const { return m_source; }

private:
    JsonReader(const Json& object, std::string source, std::string path);

    // The member, now counted as known; nullptr when missing.
    [[nodiscard]] const Json* Take(std::string_view name);
    [[nodiscard]] std::string PathOf(std::string_view name) const;
    [[nodiscard]] Color ColorOf(const std::string& field, const std::string& text) const;
    [[noreturn]] void ThrowInvalid(const std::string& field, std::string_view problem) const;
    [[noreturn]] void ThrowWrongType(const std::string& field, std::string_view expected, const Json& found) const;
    [[noreturn]] void ThrowOutOfRange(const std::string& field, std::string_view expected, const Json& found) const;
    void Adopt(const JsonReader& child);

    template <class T>
    void Convert(const std::string& field, const Json& value, T& target) const;

    const Json* m_object;
    std::string m_source;
    std::string m_path;  // of this object inside the document; empty at the top
    std::vector<std::string> m_known;
    std::vector<std::string> m_unknownBelow;
};

template <class T>
void JsonReader::Convert(const std::string& field, const Json& value, T& target) const {
    if constexpr (detail::IsVector<T>::value) {
        using Element = typename T::value_type;
        if (!value.is_array()) ThrowWrongType(field, "an array", value);
        T elements;
        elements.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            Element element{};
            Convert(field + "[" + std::to_string(i) + "]", value[i], element);
            elements.push_back(std::move(element));
        }
        target = std::move(elements);
    } else {
        T converted{};
        switch (detail::ConvertScalar(value, converted)) {
            case detail::Conversion::Done: break;
            case detail::Conversion::WrongType: ThrowWrongType(field, detail::Describe<T>(), value);
            case detail::Conversion::OutOfRange: ThrowOutOfRange(field, detail::DescribeRange<T>(), value);
        }
        target = std::move(converted);
    }
}

template <class T>
    requires detail::JsonScalar<T> || detail::IsVector<T>::value
bool JsonReader::Read(std::string_view name, T& target) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    Convert(PathOf(name), *value, target);
    return true;
}

}  // namespace Engine
