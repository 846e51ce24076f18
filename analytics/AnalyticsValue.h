#pragma once
// AnalyticsValue: one value of event data or user data: none, a boolean, an
// integer, a float, a double or a text.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace QModules::Analytics {

// A value that is none is stored as this text and read back as none.
inline constexpr std::string_view STRING_NULL_VALUE = "__ANALYTICS_MODULE_NULL_VALUE";

// "True" or "False": the text form of a boolean in stored values and logs.
[[nodiscard]] std::string_view BoolText(bool value);

class AnalyticsValue {
public:
    using Storage = std::variant<std::monostate, bool, int, float, double, std::string>;

    // None.
    AnalyticsValue() = default;
    // Values convert implicitly, so that event data reads like a table:
    // {{"level", 5}, {"result", "win"}, {"bad value", std::nullopt}}.
    AnalyticsValue(std::nullopt_t) {}                                        // NOLINT(google-explicit-constructor)
    AnalyticsValue(bool value) : m_value(value) {}                           // NOLINT(google-explicit-constructor)
    AnalyticsValue(int value) : m_value(value) {}                            // NOLINT(google-explicit-constructor)
    AnalyticsValue(float value) : m_value(value) {}                          // NOLINT(google-explicit-constructor)
    AnalyticsValue(double value) : m_value(value) {}                         // NOLINT(google-explicit-constructor)
    AnalyticsValue(std::string value) : m_value(std::move(value)) {}         // NOLINT(google-explicit-constructor)
    AnalyticsValue(std::string_view value) : m_value(std::string(value)) {}  // NOLINT(google-explicit-constructor)
    AnalyticsValue(const char* value) : m_value(std::string(value)) {}       // NOLINT(google-explicit-constructor)
    // An optional text: none stays none.
    AnalyticsValue(const std::optional<std::string>& value) {  // NOLINT(google-explicit-constructor)
        if (value) m_value = *value;
    }

    [[nodiscard]] bool IsNone() const { return std::holds_alternative<std::monostate>(m_value); }
    [[nodiscard]] const Storage& storage() const { return m_value; }
    // The held value when it has type T, else nullptr.
    template <class T>
    [[nodiscard]] const T* TryGet() const {
        return std::get_if<T>(&m_value);
    }

    // The value's text form, the same whatever the process locale: numbers in
    // their shortest form that reads back the same (4.99f gives "4.99"),
    // booleans as "True"/"False", none as "".
    [[nodiscard]] std::string ToText() const;

    [[nodiscard]] bool operator==(const AnalyticsValue&) const = default;

private:
    Storage m_value;
};

}  // namespace QModules::Analytics
