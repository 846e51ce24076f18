/*
 * Keeps key and value pairs in a vector and finds them by a linear scan that Add, Set and the
 * lookups share. Keys stay unique because both ways of inserting search first.
 */
#include "analytics/AnalyticsDictionary.h"

#include <algorithm>
#include <stdexcept>

namespace QModules::Analytics {

AnalyticsDictionary::AnalyticsDictionary(std::initializer_list<Entry> entries) {
    m_entries.reserve(entries.size());
    // Goes through Add, so a repeated key in the list throws instead of overwriting.
    for (const Entry& entry : entries) Add(entry.first, entry.second);
}

void AnalyticsDictionary::Add(std::string_view key, AnalyticsValue value) {
    if (Find(key) != nullptr) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + std::string(key));
    }
    m_entries.emplace_back(std::string(key), std::move(value));
}

void AnalyticsDictionary::Set(std::string_view key, AnalyticsValue value) {
    if (AnalyticsValue* existing = FindMutable(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(std::string(key), std::move(value));
}

const AnalyticsValue* AnalyticsDictionary::Find(std::string_view key) const {
    const auto found = std::ranges::find(m_entries, key, &Entry::first);
    return found == m_entries.end() ? nullptr : &found->second;
}

AnalyticsValue* AnalyticsDictionary::FindMutable(std::string_view key) {
    return const_cast<AnalyticsValue*>(std::as_const(*this).Find(key));
}

}  // namespace QModules::Analytics
