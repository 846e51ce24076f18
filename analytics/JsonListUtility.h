#pragma once
// JsonListUtility: a bare list stored as JSON, wrapped in an object with the
// single member "list": ["a","b"] is stored as {"list":["a","b"]}.
//
// T is a type Engine::JsonReader reads: bool, an integer, float, double,
// std::string or an enumeration.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "analytics/detail/StoredJson.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace QModules::Analytics {

class JsonListUtility {
public:
    JsonListUtility() = delete;

    template <class T>
    struct Wrapper {
        std::vector<T> list;
    };

    // Compact, or indented when `prettyPrint`.
    template <class T>
    [[nodiscard]] static std::string ToJson(const std::vector<T>& list, bool prettyPrint = false) {
        Engine::Json items = Engine::Json::array();
        for (const T& item : list) {
            // A float widened to double would be written with its binary noise.
            if constexpr (std::is_same_v<T, float>) {
                items.push_back(Engine::JsonFloat(item));
            } else {
                items.push_back(item);
            }
        }
        Engine::Json json = Engine::Json::object();
        json["list"] = std::move(items);
        return detail::DumpJson(json, prettyPrint);
    }

    // "{}" gives an empty list. Engine::DataError naming `source` for text
    // that is not such an object.
    template <class T>
    [[nodiscard]] static std::vector<T> FromJson(std::string_view json, std::string_view source = "JSON list") {
        Wrapper<T> wrapper;
        const Engine::Json parsed = Engine::ParseJson(json, source);
        Engine::JsonReader reader(parsed, std::string(source));
        reader.Read("list", wrapper.list);
        return std::move(wrapper.list);
    }
};

}  // namespace QModules::Analytics
