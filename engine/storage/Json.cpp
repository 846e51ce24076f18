#include "engine/storage/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/DataError.h"

namespace Engine {

namespace {

// nlohmann's messages start with an id in brackets that helps nobody
// editing the file.
std::string_view WithoutExceptionId(std::string_view message) {
    if (message.starts_with("[json.exception.")) {
        if (const auto end = message.find("] "); end != std::string_view::npos) return message.substr(end + 2);
    }
    return message;
}

// The parser quotes the text it stopped at, which may be any bytes; a message
// goes to logs and into the store, so it must itself be plain text.
std::string Printable(std::string_view message) {
    std::string printable;
    printable.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            printable += fmt::format("<{:02X}>", byte);
        } else {
            printable += c;
        }
    }
    return printable;
}

// Builds the document from the parser's events with an explicit stack, so
// that no depth of input recurses here, and stops at the first fault with a
// DataError naming the source, the position and the member.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    DocumentBuilder(std::string_view text, std::string_view sourceName) : m_text(text), m_source(sourceName) {}

    Json TakeDocument() { return std::move(m_document); }

    bool null() override { return Place(nullptr); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(number_integer_t value) override { return Place(value); }
    bool number_unsigned(number_unsigned_t value) override { return Place(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Place(value); }
    bool string(string_t& value) override { return Place(std::move(value)); }
    bool binary(binary_t& value) override { return Place(std::move(value)); }

    bool start_object(std::size_t /*elements*/) override { return Open(Json::object()); }
    bool key(string_t& name) override {
        Level& level = m_levels.back();
        if (!level.names.insert(name).second) {
            Fail(fmt::format("member \"{}\" appears twice", PathWith(name)));
        }
        level.key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) override {
        if (dynamic_cast<const nlohmann::detail::parse_error*>(&error) != nullptr) {
            throw DataError(fmt::format("{}: {}", m_source, Printable(WithoutExceptionId(error.what()))));
        }
        // The only other fault the reader reports: a number no double holds.
        Fail(fmt::format("number out of range in member \"{}\": {}", PathWith(CurrentSlot()), Printable(lastToken)),
             position - std::min(position, lastToken.size()));
    }

private:
    struct Level {
        Json* container;
        std::string key;  // of the member being read, in an object
        std::unordered_set<std::string> names;  // members seen so far, in an object
    };

    bool Place(Json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (m_levels.size() >= kMaxJsonDepth) {
            // The whole path would be as long as the nesting; its start finds the place.
            const std::string top = m_levels.front().container->is_array() ? "[0]" : m_levels.front().key;
            Fail(fmt::format("nesting deeper than {} levels under member \"{}\"", kMaxJsonDepth, top));
        }
        Json* placed = Insert(std::move(container));
        m_levels.push_back(Level{placed, {}, {}});
        return true;
    }

    bool Close() {
        m_levels.pop_back();
        return true;
    }

    // Pointers into a container stay valid while it is open: nothing is added
    // to a parent until its open child is closed.
    Json* Insert(Json value) {
        if (m_levels.empty()) {
            m_document = std::move(value);
            return &m_document;
        }
        Level& level = m_levels.back();
        if (level.container->is_array()) {
            level.container->push_back(std::move(value));
            return &level.container->back();
        }
        // Keys are known to be new: append without the map's linear search.
        auto& members = level.container->get_ref<Json::object_t&>();
        members.emplace_back(level.key, std::move(value));
        return &members.back().second;
    }

    // The member or element the next value goes to.
    [[nodiscard]] std::string CurrentSlot() const {
        if (m_levels.empty()) return {};
        const Level& level = m_levels.back();
        return level.container->is_array() ? fmt::format("[{}]", level.container->size()) : level.key;
    }

    // The path of `slot` (a member name or "[i]") inside the open containers.
    [[nodiscard]] std::string PathWith(std::string_view slot) const {
        std::string path;
        const auto append = [&path](std::string_view part) {
            if (!path.empty() && !part.starts_with('[')) path += '.';
            path += part;
        };
        // Every level but the innermost holds its open child last.
        for (std::size_t i = 0; i + 1 < m_levels.size(); ++i) {
            const Level& level = m_levels[i];
            append(level.container->is_array() ? fmt::format("[{}]", level.container->size() - 1) : level.key);
        }
        append(slot);
        return path;
    }

    // `position`: the offset of the first byte at fault.
    [[noreturn]] void Fail(const std::string& problem, std::optional<std::size_t> position = std::nullopt) const {
        if (!position) throw DataError(fmt::format("{}: {}", m_source, problem));
        std::size_t line = 1;
        std::size_t lineStart = 0;
        const std::size_t end = std::min(*position, m_text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (m_text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        throw DataError(fmt::format("{}: {} at line {}, column {}", m_source, problem, line, end - lineStart + 1));
    }

    std::string_view m_text;
    std::string_view m_source;
    Json m_document;
    std::vector<Level> m_levels;
};

}  // namespace

Json ParseJson(std::string_view text, std::string_view sourceName) {
    DocumentBuilder builder(text, sourceName);
    try {
        Json::sax_parse(text, &builder);
    } catch (const DataError&) {
        throw;
    } catch (const nlohmann::json::exception& error) {
        // Not expected from a text parse; still never the library's own.
        throw DataError(fmt::format("{}: {}", sourceName, WithoutExceptionId(error.what())));
    }
    return builder.TakeDocument();
}

Json ParseJsonOrNull(std::string_view text) {
    try {
        return ParseJson(text, "text");
    } catch (const DataError&) {
        return nullptr;
    }
}

Json JsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest to the float's shortest text prints as that text.
    // For a few floats (two of all 2^32) it narrows to the neighbouring float
    // by double rounding; those keep the exact, longer form.
    const std::string text = fmt::format("{}", value);
    double nearest = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

}  // namespace Engine
