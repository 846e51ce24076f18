#pragma once
// Helpers shared by the stored records.

#include <cstddef>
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

// The longest identifier a stored record may hold (a device id, an
// advertising id, Adjust's adid): a longer text is no identifier.
inline constexpr std::size_t kMaxIdentifierLength = 64;
// The longest text any stored user-data value may be: every one of them goes
// with every event.
inline constexpr std::size_t kMaxStoredTextLength = 1024;

// Reads an identifier; Engine::DataError when it is longer than
// kMaxIdentifierLength. False when it is missing.
bool ReadIdentifier(Engine::JsonReader& reader, std::string_view name, std::string& target);
// Engine::DataError naming `source` and the member when a text anywhere in
// `json` is longer than kMaxStoredTextLength.
void CheckTextLengths(const Engine::Json& json, std::string_view source);

// Reads the first of `names` that is present (a member's current name, then
// its older ones); false when none is.
bool ReadListNamed(Engine::JsonReader& reader, std::initializer_list<std::string_view> names,
                   std::vector<std::string>& list);

}  // namespace QModules::Analytics::detail
