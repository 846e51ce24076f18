#pragma once
// The project's JSON type and parsing.
//
// Stored records keep their members in declaration order, so the JSON type is
// nlohmann's ordered one (the plain one sorts members). dump() without an
// indent is compact, and numbers are written and read in the same form
// whatever the process locale is; keep number text going through it (or
// fmt's "{}"), never through printf's %f. Trap: dump() throws on a string
// that is not valid UTF-8; text from outside the program is dumped with
// dump(-1, ' ', false, Json::error_handler_t::replace).

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

// Objects and arrays nest at most this deep in a parsed text. Deeper input is
// refused while parsing: copying a document recurses once per level.
inline constexpr std::size_t kMaxJsonDepth = 128;

// Parses one complete JSON text; the only way text becomes Json in this
// program. Every fault is a DataError naming `sourceName` (a file name or a
// settings key) and, where known, the position and the member:
// - syntax, including text that is not valid UTF-8: "Settings.json: parse
//   error at line 3, column 5: ...";
// - a number no double holds: "key: number out of range in member "a.b":
//   1e400 at line 1, column 12";
// - nesting deeper than kMaxJsonDepth;
// - a member that appears twice in one object: "key: member "a.b" appears
//   twice" (readers rely on unique member names).
// No exception of the JSON library leaves it.
[[nodiscard]] Json ParseJson(std::string_view text, std::string_view sourceName);

// For text whose faults need no words (a server's answer, a record of our
// own outbox): the document, or null when ParseJson would refuse it.
[[nodiscard]] Json ParseJsonOrNull(std::string_view text);

// A float as a JSON number written with the float's shortest text: 4.99f is
// written "4.99" and reads back as 4.99f. Assigning the float directly would
// widen it to double and write "4.989999771118164". Infinities and NaN have no
// JSON form; they are written as null.
[[nodiscard]] Json JsonFloat(float value);

}  // namespace Engine
