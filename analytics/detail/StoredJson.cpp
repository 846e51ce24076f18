/*
 * Writes stored records as text and reads them back, tolerating invalid UTF-8 on the way out and
 * renamed members on the way in.
 */
#include "analytics/detail/StoredJson.h"

namespace QModules::Analytics::detail {

std::string DumpJson(const Engine::Json& json, bool prettyPrint) {
    return json.dump(prettyPrint ? 4 : -1, ' ', false, Engine::Json::error_handler_t::replace);
}

bool IsBlank(std::string_view text) {
    // A fixed set rather than std::isspace, which follows the process locale.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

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
