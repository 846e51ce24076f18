#include "engine/storage/JsonReader.h"

#include <algorithm>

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
    throw DataError(fmt::format("{}: field \"{}\" is out of range: {} (must be {})", m_source, field, found.dump(), expected));
}

void JsonReader::Adopt(const JsonReader& child) {
    const std::vector<std::string> unknown = child.UnknownMembers();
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
        JsonReader child((*value)[i], m_source, fmt::format("{}[{}]", path, i));
        read(child);
        Adopt(child);
    }
    return true;
}

std::vector<std::string> JsonReader::UnknownMembers() const {
    std::vector<std::string> unknown;
    for (const auto& member : m_object->items()) {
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
