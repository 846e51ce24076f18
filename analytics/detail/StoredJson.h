#pragma once
// Helpers shared by the stored records.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace QModules::Analytics::detail {

// Compact JSON (or indented by four spaces); text that is not valid UTF-8 is
// written with replacement characters instead of throwing.
[[nodiscard]] std::string DumpJson(const Engine::Json& json, bool prettyPrint = false);

// Empty or only white space.
[[nodiscard]] bool IsBlank(std::string_view text);

// Reads the first of `names` that is present (a member's current name, then
// its older ones); false when none is.
bool ReadListNamed(Engine::JsonReader& reader, std::initializer_list<std::string_view> names,
                   std::vector<std::string>& list);

}  // namespace QModules::Analytics::detail
