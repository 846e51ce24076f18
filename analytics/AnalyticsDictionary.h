#pragma once
// AnalyticsDictionary: event data or user data, keys in insertion order.
//
// Meant to be cleared and refilled: Clear() keeps the capacity. Lookups are
// linear, which is the fast choice for the few dozen keys an event carries.
// Add, Set and Clear invalidate references and iterators into it.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/AnalyticsValue.h"

namespace QModules::Analytics {

class AnalyticsDictionary {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsDictionary() = default;
    AnalyticsDictionary(std::initializer_list<Entry> entries);

    // Appends a new key. A key that is already there is an error:
    // std::invalid_argument "An item with the same key has already been
    // added. Key: " + key, and the dictionary is left as it was.
    void Add(std::string_view key, AnalyticsValue value);
    // Replaces the value of a key that is there, else appends it.
    void Set(std::string_view key, AnalyticsValue value);

    // The value under `key`, or nullptr when the key is missing.
    [[nodiscard]] const AnalyticsValue* Find(std::string_view key) const;
    [[nodiscard]] bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }
    void Reserve(std::size_t count) { m_entries.reserve(count); }

    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

    [[nodiscard]] bool operator==(const AnalyticsDictionary&) const = default;

private:
    [[nodiscard]] AnalyticsValue* FindMutable(std::string_view key);

    std::vector<Entry> m_entries;
};

}  // namespace QModules::Analytics
