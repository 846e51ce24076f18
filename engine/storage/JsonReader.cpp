/*
 * Walks a JSON object member by member, turning faults into errors that carry the full path of the
 * field. Lookups go through Take, which also records the name as known. Nested objects get a child
 * reader with an extended path, and once the callback returns, Adopt brings the child's unknown
 * members up to the parent. Ask for UnknownMembers only after all reads, since a member not yet
 * read counts as unknown.
 */
#include "engine/storage/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/DataError.h"

namespace Engine {

JsonReader::JsonReader(const Json& object, std::string source) : JsonReader(object, std::move(source), std::string()) {}

JsonReader::JsonReader(const Json& object, std::string source, std::string path)
    : m_object(&object), m_source(std::move(source)), m_path(std::move(path)) {
    if (!object.is_object()) {
        if (m_path.empty()) throw DataError(fmt::format("{}: must be a JSON object (found: {})", m_source, object.type_name()));
        ThrowWrongType(m_path, "an object", object);
    }
}

const Json* JsonReader::Take(std::string_view name) {
    const auto found = m_object->find(name);
    if (found == m_object->end()) return nullptr;
    // Recorded before any conversion and only once, however often the member is read. A member
    // asked for but absent is not recorded.
    if (std::ranges::find(m_known, name) == m_known.end()) m_known.emplace_back(name);
    return &*found;
}

std::string JsonReader::PathOf(std::string_view name) const {
    return m_path.empty() ? std::string(name) : fmt::format("{}.{}", m_path, name);
}

void JsonReader::ThrowWrongType(const std::string& field, std::string_view expected, const Json& found) const {
    throw DataError(fmt::format("{}: field \"{}\" must be {} (found: {})", m_source, field, expected, found.type_name()));
}

void JsonReader::ThrowOutOfRange(const std::string& field, std::string_view expected, const Json& found) const {
    // Only numbers are reported as out of range, so dump() never meets a string with invalid UTF-8
    // here.
    throw DataError(fmt::format("{}: field \"{}\" is out of range: {} (must be {})", m_source, field, found.dump(), expected));
}

void JsonReader::ThrowInvalid(const std::string& field, std::string_view problem) const {
    throw DataError(fmt::format("{}: field \"{}\" {}", m_source, field, problem));
}

void JsonReader::Fail(std::string_view name, std::string_view problem) const { ThrowInvalid(PathOf(name), problem); }

Color JsonReader::ColorOf(const std::string& field, const std::string& text) const {
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The length is tested first, so text[0] exists, and the digit test means std::stoi below gets
    // two hexadecimal digits each time.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), isHex)) {
        ThrowInvalid(field, fmt::format("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (found: \"{}\")", text));
    }
    const auto channel = [&](std::size_t index) {
        // In "#FF8000" channel 1 starts at offset 3 and reads "80", which is 128 and gives about
        // 0.502. Without an alpha pair the colour is opaque.
        return static_cast<float>(std::stoi(text.substr(1 + 2 * index, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

bool JsonReader::ReadColor(std::string_view name, Color& target) {
    std::string text;
    if (!Read(name, text)) return false;
    target = ColorOf(PathOf(name), text);
    return true;
}

bool JsonReader::ReadColors(std::string_view name, std::vector<Color>& target) {
    std::vector<std::string> texts;
    if (!Read(name, texts)) return false;
    std::vector<Color> colors;
    colors.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) colors.push_back(ColorOf(fmt::format("{}[{}]", PathOf(name), i), texts[i]));
    // Assigned only after each text has converted, so a bad colour in the middle leaves the target
    // unchanged.
    target = std::move(colors);
    return true;
}

void JsonReader::Adopt(const JsonReader& child) {
    const std::vector<std::string> unknown = child.UnknownMembers();
    // The child's paths already start at the top of the document, so they are copied without a
    // prefix.
    m_unknownBelow.insert(m_unknownBelow.end(), unknown.begin(), unknown.end());
}

bool JsonReader::ReadObject(std::string_view name, const std::function<void(JsonReader&)>& read) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    JsonReader child(*value, m_source, PathOf(name));
    read(child);
    Adopt(child);
    return true;
}

bool JsonReader::ReadObjects(std::string_view name, const std::function<void(JsonReader&)>& read) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    const std::string path = PathOf(name);
    if (!value->is_array()) ThrowWrongType(path, "an array", *value);
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The index becomes part of the path, as in "trackers[1].name". An element that isn't an
        // object throws here, after the earlier ones have already been handed to read.
        JsonReader child((*value)[i], m_source, fmt::format("{}[{}]", path, i));
        read(child);
        Adopt(child);
    }
    return true;
}

std::vector<std::string> JsonReader::UnknownMembers() const {
    std::vector<std::string> unknown;
    for (const auto& member : m_object->items()) {
        // A nested object nobody read is listed once under its own path; its members are not
        // listed, as no child reader was made for it.
        if (std::ranges::find(m_known, member.key()) == m_known.end()) unknown.push_back(PathOf(member.key()));
    }
    unknown.insert(unknown.end(), m_unknownBelow.begin(), m_unknownBelow.end());
    return unknown;
}

void JsonReader::WarnAboutUnknownMembers() const {
    for (const std::string& member : UnknownMembers()) {
        Log::Warning(fmt::format("{}: unknown member \"{}\" ignored", m_source, member));
    }
}

}  // namespace Engine
