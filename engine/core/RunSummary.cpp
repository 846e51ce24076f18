/*
 * Keeps named numbers in one function-local vector, searched linearly, so entries stay in order of
 * first use.
 */
#include "engine/core/RunSummary.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<RunSummary::Entry>& Values() {
    static std::vector<RunSummary::Entry> values;
    return values;
}

// Appends a missing name at 0, which lets Add start from nothing. The reference is valid only
// until the next append or Clear.
RunSummary::Entry& Find(std::string_view name) {
    auto& values = Values();
    const auto it = std::find_if(values.begin(), values.end(), [&](const RunSummary::Entry& e) { return e.first == name; });
    if (it != values.end()) return *it;
    values.emplace_back(std::string(name), 0.0);
    return values.back();
}

}  // namespace

void RunSummary::Set(std::string_view name, double value) { Find(name).second = value; }

void RunSummary::Add(std::string_view name, double amount) { Find(name).second += amount; }

double RunSummary::Get(std::string_view name) {
    const auto& values = Values();
    // Does not go through Find, so reading an unknown name adds no entry.
    const auto it = std::find_if(values.begin(), values.end(), [&](const Entry& e) { return e.first == name; });
    return it == values.end() ? 0.0 : it->second;
}

const std::vector<RunSummary::Entry>& RunSummary::Entries() { return Values(); }

void RunSummary::Clear() { Values().clear(); }

}  // namespace Engine
