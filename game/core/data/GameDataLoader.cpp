#include "game/core/data/GameDataLoader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/DataError.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/Resources.h"

namespace GameTemplate::Scripts::GameData {

namespace detail {

// The one way into the records' field lists.
struct AssetFields {
    template <class Record>
    static constexpr bool IsRecord = requires(Record& record) {
        // Only checked for validity, never run. The catch-all lambda accepts whatever arguments a
        // record passes, with or without a range. VisitFields is private in the records, so the
        // test works because they befriend this struct.
        record.VisitFields([](auto&&...) {});
    };

    template <class Record, class Visitor>
    static void Visit(Record& record, Visitor&& visit) {
        record.VisitFields(std::forward<Visitor>(visit));
    }
};

}  // namespace detail

namespace {

using detail::AssetFields;

// Reads the fields one record lists into it; nested records recurse.
class FieldReader {
public:
    FieldReader(Engine::JsonReader& reader, std::string path, std::string_view source)
        : m_reader(reader), m_path(std::move(path)), m_source(source) {}

    template <class Field>
    void operator()(std::string_view name, Field& field, std::optional<EditorRange> range = std::nullopt) const {
        // The kind of field is chosen at compile time: records first, then layer masks, then plain
        // numbers. What is left, such as the UnitType enum, goes to the reader's own overload, and
        // a range given with it is not applied.
        if constexpr (AssetFields::IsRecord<Field>) {
            // The path is empty only while the root's fields are visited, so a record missing
            // deeper down passes without this warning.
            const bool present = m_reader.ReadObject(name, [&](Engine::JsonReader& nested) {
                AssetFields::Visit(field, FieldReader(nested, PathOf(name), m_source));
            });
            // A whole record of the asset left out makes a game without
            // enemies or a player who dies at once: say so.
            if (!present && m_path.empty()) {
                Engine::Log::Warning(fmt::format("{}: the record \"{}\" is missing; all its fields keep their defaults",
                                                 m_source, PathOf(name)));
            }
        } else if constexpr (std::is_same_v<Field, Engine::LayerMask>) {
            std::uint32_t bits = field.value();
            if (m_reader.Read(name, bits)) field = Engine::LayerMask{bits};
        } else if constexpr (std::is_arithmetic_v<Field>) {
            // The range is applied only to a value that was read; a default is left alone even if
            // it lies outside.
            if (m_reader.Read(name, field) && range) Clamp(name, field, *range);
        } else {
            m_reader.Read(name, field);
        }
    }

    template <class Field>
        requires std::is_arithmetic_v<Field> || std::is_enum_v<Field>
    void operator()(std::string_view name, Field& field, Bounds bounds) const {
        if (m_reader.Read(name, field)) Check(PathOf(name), field, bounds);
    }

    void operator()(std::string_view name, std::vector<float>& field, ListBounds bounds) const {
        if (!m_reader.Read(name, field)) return;
        if (field.size() > bounds.maxLength) {
            throw Engine::DataError(fmt::format("{}: field \"{}\" holds {} values, more than its bound of {}", m_source,
                                                PathOf(name), field.size(), bounds.maxLength));
        }
        for (std::size_t i = 0; i < field.size(); ++i) Check(fmt::format("{}[{}]", PathOf(name), i), field[i], bounds.element);
    }

private:
    // Inside "_playerData._unitData" the name "_hp" becomes "_playerData._unitData._hp"; at the
    // root the name stands alone, without a leading dot.
    [[nodiscard]] std::string PathOf(std::string_view name) const {
        return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
    }

    // Numbers as short as they read back ("0.001", "3600").
    template <class Field>
    void Check(const std::string& path, Field field, Bounds bounds) const {
        const auto value = [&] {
            if constexpr (std::is_enum_v<Field>) {
                return static_cast<std::underlying_type_t<Field>>(field);
            } else {
                return field;
            }
        }();
        // In the field's own type, so that a stored 0.01 is not found
        // outside bounds that start at 0.01.
        using Value = decltype(value);
        if (value >= static_cast<Value>(bounds.min) && value <= static_cast<Value>(bounds.max)) return;
        throw Engine::DataError(fmt::format("{}: field \"{}\" is {}, outside its bounds {} to {}", m_source, path, value,
                                            bounds.min, bounds.max));
    }

    // Compared in the field's own type, so that a stored 0.2 is not found
    // outside a range that ends at 0.2.
    template <class Field>
    void Clamp(std::string_view name, Field& field, EditorRange range) const {
        const auto low = static_cast<Field>(range.min);
        const auto high = static_cast<Field>(range.max);
        if (field >= low && field <= high) return;
        // With the range 0 to 1, an inertia of 1.4 becomes 1 and one of -0.2 becomes 0.
        const Field clamped = field < low ? low : high;
        Engine::Log::Warning(fmt::format("{}: field \"{}\" is {}, outside the editor's range {} to {}; using {}",
                                         m_source, PathOf(name), field, low, high, clamped));
        field = clamped;
    }

    Engine::JsonReader& m_reader;
    std::string m_path;
    // A view, so the source text must outlive the reader; the path is an owned string because
    // PathOf returns a temporary.
    std::string_view m_source;
};

}  // namespace

GameData GameDataLoader::Load(std::string_view resourcePath) {
    const Engine::Json asset = Engine::Resources::Load(resourcePath);
    // The joined name is a temporary that lives until FromJson has returned, long enough for the
    // views taken of it.
    return FromJson(asset, std::string(resourcePath) + ".json");
}

GameData GameDataLoader::FromJson(const Engine::Json& asset, std::string_view source) {
    GameData data;
    Engine::JsonReader reader(asset, std::string(source));
    if (asset.empty()) {
        // One word for the whole asset rather than one per record.
        Engine::Log::Warning(fmt::format("{}: the asset sets no field; every field keeps its default", source));
        data.ResetAllDeltas();
        return data;
    }
    AssetFields::Visit(data, FieldReader(reader, "", source));
    // Has to follow the visit, since the field names are given to the reader only there.
    reader.WarnAboutUnknownMembers();
    data.ResetAllDeltas();
    return data;
}

}  // namespace GameTemplate::Scripts::GameData
