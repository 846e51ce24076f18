#include "analytics/detail/StoredJson.h"

#include <fmt/format.h>

#include "engine/storage/DataError.h"

namespace QModules::Analytics::detail {

std::string DumpJson(const Engine::Json& json, bool prettyPrint) {
    return json.dump(prettyPrint ? 4 : -1, ' ', false, Engine::Json::error_handler_t::replace);
}

bool IsBlank(std::string_view text) {
    // A fixed set rather than std::isspace, which follows the process locale.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

bool ReadIdentifier(Engine::JsonReader& reader, std::string_view name, std::string& target) {
    std::string text;
    if (!reader.Read(name, text)) return false;
    if (text.size() > kMaxIdentifierLength) {
        reader.Fail(name, fmt::format("is longer than an identifier may be ({} characters)", kMaxIdentifierLength));
    }
    target = std::move(text);
    return true;
}

namespace {

void CheckTextLengthsBelow(const Engine::Json& json, std::string_view source, const std::string& path) {
    if (json.is_string() && json.get_ref<const std::string&>().size() > kMaxStoredTextLength) {
        throw Engine::DataError(fmt::format("{}: field \"{}\" is longer than {} characters", source, path,
                                            kMaxStoredTextLength));
    }
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) CheckTextLengthsBelow(value, source, path.empty() ? name : path + "." + name);
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) CheckTextLengthsBelow(json[i], source, fmt::format("{}[{}]", path, i));
    }
}

}  // namespace

void CheckTextLengths(const Engine::Json& json, std::string_view source) { CheckTextLengthsBelow(json, source, ""); }

bool ReadListNamed(Engine::JsonReader& reader, std::initializer_list<std::string_view> names,
                   std::vector<std::string>& list) {
    // The order of the names is their priority: once one is read, the later ones are not looked
    // at.
    for (const std::string_view name : names) {
        if (reader.Read(name, list)) return true;
    }
    return false;
}

}  // namespace QModules::Analytics::detail
