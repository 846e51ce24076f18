/*
 * Checks JSON storage in two layers. ParseJson turns text into an ordered document and reports
 * faults of the text with source, position or member path; JsonReader then copies members into
 * typed fields, leaves the defaults of missing ones and reports wrong types by field path. Both
 * layers signal faults as DataError, which ErrorOf turns into text so that whole messages can be
 * compared. ReadRecord is the sample reader shared by the JsonReader tests. The reader also
 * remembers what was asked for, which is how it can list unknown members afterwards.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataError.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace {

using Engine::DataError;
using Engine::Json;
using Engine::JsonReader;
using Engine::ParseJson;

// Catches DataError alone: another type of exception leaves this function and fails the test, so a
// comparison with its result also checks the type. When nothing is thrown, the fixed text returned
// matches no expected message.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& error) {
        return error.what();
    }
    return "no DataError";
}

TEST(JsonTest, ParseErrorsNameTheSourceAndThePosition) {
    EXPECT_EQ(ErrorOf([] { static_cast<void>(ParseJson("{\n  \"a\": 1,\n  \"b\" true\n}", "Settings.json")); }),
              "Settings.json: parse error at line 3, column 10: syntax error while parsing object separator - "
              "unexpected true literal; expected ':'");
    EXPECT_NE(ErrorOf([] { static_cast<void>(ParseJson("{} trailing", "key X")); }).find("key X: parse error"), std::string::npos);
    EXPECT_NE(ErrorOf([] { static_cast<void>(ParseJson("", "empty.json")); }).find("empty.json: "), std::string::npos);
}

// Every fault of the text is a DataError naming the source and the member;
// none of the library's own exceptions gets out.
TEST(JsonTest, EveryFaultOfTheTextIsADataErrorNamingTheMember) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Deep enough that a parser recursing once per bracket could run out of stack; the limit has
    // to stop it long before that.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The object itself is a level, so the arrays pass the limit of 128 inside member "a", and the
    // message names that member instead of an index.
    const std::string deepInObject = R"({"a": )" + std::string(129, '[') + std::string(129, ']') + "}";
    // Positions differ by the kind of fault. A number out of range is placed at its first
    // character: 1e400 begins at column 17. A syntax error is placed at the last character read:
    // the ill-formed byte is column 11. Faults of nesting and repeated names give a member path
    // without a position. A number at the top level has the empty path.
    const std::vector<Case> cases = {
        {R"({"a": {"b": [1, 1e400]}})", R"(key: number out of range in member "a.b[1]": 1e400 at line 1, column 17)"},
        {"{\n \"n\": -1e999}", R"(key: number out of range in member "n": -1e999 at line 2, column 7)"},
        {"1" + std::string(400, '0'), "key: number out of range in member \"\": 1" + std::string(400, '0') + " at line 1, column 1"},
        {deep, R"(key: nesting deeper than 128 levels under member "[0]")"},
        {deepInObject, R"(key: nesting deeper than 128 levels under member "a")"},
        {R"({"m_keys": ["x"], "m_keys": ["y"]})", R"(key: member "m_keys" appears twice)"},
        {R"({"a": [{"x": 1, "y": 2, "x": 3}]})", R"(key: member "a[0].x" appears twice)"},
        {"{\"name\": \"\xff\"}", "key: parse error at line 1, column 11: syntax error while parsing value - invalid string: "
                                  "ill-formed UTF-8 byte; last read: '\"<FF>'"},
        {"[1,]", "key: parse error at line 1, column 4: syntax error while parsing value - unexpected ']'; expected '[', "
                 "'{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(ErrorOf([&] { static_cast<void>(ParseJson(c.text, "key")); }), c.message);
    }
    // The limit itself is fine, and the same names in sibling objects are too.
    const std::string atLimit = std::string(128, '[') + std::string(128, ']');
    // Exactly 128 levels must parse, where one more would fail; dumping it again shows that no
    // level was lost.
    EXPECT_EQ(ParseJson(atLimit, "key").dump(), atLimit);
    EXPECT_EQ(ParseJson(R"({"a": {"x": 1}, "b": {"x": 2}})", "key").dump(), R"({"a":{"x":1},"b":{"x":2}})");
}

TEST(JsonTest, RecordsKeepMemberOrderAndDumpCompactly) {
    Json record;
    record["zeta"] = 1;
    // JsonFloat keeps the short form. Stored as a plain double, 4.99f would be written with the
    // digits of its widened value, about 4.98999977.
    record["alpha"] = Engine::JsonFloat(4.99f);
    record["mid"] = {{"b", true}, {"a", nullptr}};
    // The members come out as they were added, not sorted: zeta stays before alpha, and b before a
    // in the nested object.
    EXPECT_EQ(record.dump(), R"({"zeta":1,"alpha":4.99,"mid":{"b":true,"a":null}})");
    EXPECT_EQ(ParseJson(record.dump(), "record").dump(), record.dump());
}

TEST(JsonTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
    const std::uint32_t doubleRoundingTrap = 0x15ae43fd;  // shortest text narrows to a neighbour via double
    for (const float value : {4.99f, 0.1f, -0.0f, 1.0f / 3.0f, 1e-45f, 3.4028235e38f, std::bit_cast<float>(doubleRoundingTrap)}) {
        SCOPED_TRACE(value);
        const std::string text = Engine::JsonFloat(value).dump();
        // Compares bits, because -0.0f == 0.0f holds and a lost sign would go unnoticed. Reading
        // goes straight to float, since a detour through double can round twice.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ParseJson(text, "float").get<float>()), std::bit_cast<std::uint32_t>(value)) << text;
    }
    EXPECT_EQ(Engine::JsonFloat(4.99f).dump(), "4.99");
    EXPECT_EQ(Engine::JsonFloat(0.1f).dump(), "0.1");
    EXPECT_EQ(Engine::JsonFloat(-0.0f).dump(), "-0.0");
    // JSON has no notation for infinity, so it is written as null and doesn't come back as a
    // number.
    EXPECT_EQ(Engine::JsonFloat(std::numeric_limits<float>::infinity()).dump(), "null");
}

enum class Mode : std::int32_t { Off = 0, On = 1, Auto = 2 };

struct Nested {
    std::string label = "none";
    double weight = 0.0;
};

// The initial values are the defaults: a member missing from the JSON must leave its field as it
// is set here.
struct Record {
    bool enabled = true;
    std::int32_t count = 7;
    std::uint8_t small = 1;
    float seconds = 300.0f;
    std::string name = "default";
    Mode mode = Mode::Off;
    std::vector<std::string> tags;
    Nested nested;
    std::vector<Nested> items;
};

// Reads each field in turn and asks for the unknown members last, because a member counts as known
// only once it has been read. A wrong type throws out of the function, so no half-filled record is
// returned.
Record ReadRecord(const Json& json, std::vector<std::string>* unknown = nullptr) {
    Record record;
    JsonReader reader(json, "Settings.json");
    reader.Read("enabled", record.enabled);
    reader.Read("count", record.count);
    reader.Read("small", record.small);
    reader.Read("seconds", record.seconds);
    reader.Read("name", record.name);
    reader.Read("mode", record.mode);
    reader.Read("tags", record.tags);
    reader.ReadObject("nested", [&](JsonReader& r) {
        r.Read("label", record.nested.label);
        r.Read("weight", record.nested.weight);
    });
    reader.ReadObjects("items", [&](JsonReader& r) {
        // A fresh item for each array element, so a label or weight missing there gets its default
        // and not the value of the element before.
        Nested item;
        r.Read("label", item.label);
        r.Read("weight", item.weight);
        record.items.push_back(item);
    });
    if (unknown != nullptr) *unknown = reader.UnknownMembers();
    return record;
}

TEST(JsonReaderTest, ReadsPresentFieldsAndKeepsDefaultsOfMissingOnes) {
    // Leaves out enabled, small and name, and one field in each nested object, so defaults are
    // checked at every level. The whole number 2 must be accepted for a float, and 1e3 for a
    // double.
    const Json json = ParseJson(R"({"count": -3, "seconds": 2, "mode": 2, "tags": ["a", "b"],
                                    "nested": {"weight": 0.5}, "items": [{"label": "x"}, {"weight": 1e3}]})",
                                "Settings.json");
    const Record record = ReadRecord(json);
    EXPECT_TRUE(record.enabled);
    EXPECT_EQ(record.count, -3);
    EXPECT_EQ(record.small, 1);
    EXPECT_EQ(record.seconds, 2.0f);
    EXPECT_EQ(record.name, "default");
    EXPECT_EQ(record.mode, Mode::Auto);
    EXPECT_EQ(record.tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(record.nested.label, "none");
    EXPECT_EQ(record.nested.weight, 0.5);
    ASSERT_EQ(record.items.size(), 2u);
    EXPECT_EQ(record.items[0].label, "x");
    EXPECT_EQ(record.items[1].weight, 1000.0);
}

TEST(JsonReaderTest, WrongTypesAreErrorsNamingTheFieldAndTheFile) {
    // Two kinds of message: a value of the wrong type is reported by the type found, while a
    // number that doesn't fit is quoted with the permitted range. So 1.5 is not an integer at all,
    // but 1e10 is a whole number and merely too large. The enum is checked as its underlying
    // 32-bit integer, so a name such as "Auto" is refused. Paths lead through objects and array
    // indices, as in items[1].weight.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"enabled": 1})", R"(Settings.json: field "enabled" must be a boolean (found: number))"},
        {R"({"count": 1.5})", R"(Settings.json: field "count" must be an integer from -2147483648 to 2147483647 (found: number))"},
        {R"({"count": 3000000000})", R"(Settings.json: field "count" is out of range: 3000000000 (must be an integer from -2147483648 to 2147483647))"},
        {R"({"count": 1e10})", R"(Settings.json: field "count" is out of range: 10000000000.0 (must be an integer from -2147483648 to 2147483647))"},
        {R"({"small": -1})", R"(Settings.json: field "small" is out of range: -1 (must be an integer from 0 to 255))"},
        {R"({"seconds": "300"})", R"(Settings.json: field "seconds" must be a number (found: string))"},
        {R"({"seconds": 1e300})", R"(Settings.json: field "seconds" is out of range: 1e+300 (must be a number from -3.4028235e+38 to 3.4028235e+38))"},
        {R"({"name": null})", R"(Settings.json: field "name" must be a string (found: null))"},
        {R"({"mode": "Auto"})", R"(Settings.json: field "mode" must be an integer from -2147483648 to 2147483647 (found: string))"},
        {R"({"tags": "a"})", R"(Settings.json: field "tags" must be an array (found: string))"},
        {R"({"tags": ["a", 2]})", R"(Settings.json: field "tags[1]" must be a string (found: number))"},
        {R"({"nested": []})", R"(Settings.json: field "nested" must be an object (found: array))"},
        {R"({"nested": {"label": false}})", R"(Settings.json: field "nested.label" must be a string (found: boolean))"},
        {R"({"items": [{}, {"weight": "heavy"}]})", R"(Settings.json: field "items[1].weight" must be a number (found: string))"},
        {R"({"items": [{}, 3]})", R"(Settings.json: field "items[1]" must be an object (found: number))"},
        {R"([1, 2])", R"(Settings.json: must be a JSON object (found: array))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Json json = ParseJson(c.json, "Settings.json");
        EXPECT_EQ(ErrorOf([&] { static_cast<void>(ReadRecord(json)); }), c.message);
    }
}

TEST(JsonReaderTest, UnknownMembersAreListedAndWarnedAbout) {
    const Json json = ParseJson(R"({"count": 1, "extra": 2, "nested": {"label": "l", "stray": 0},
                                    "items": [{"label": "a"}, {"old": true}], "last": {}})",
                                "Settings.json");
    std::vector<std::string> unknown;
    static_cast<void>(ReadRecord(json, &unknown));
    // The outer object's own unknown members come first, then those of the objects inside it; this
    // is why "last" stands before "nested.stray" although it ends the text.
    EXPECT_EQ(unknown, (std::vector<std::string>{"extra", "last", "nested.stray", "items[1].old"}));

    // A new reader with no memory of the reads above. It reads just count, so nested and items are
    // now unknown as a whole, and their inner strays get no warning of their own.
    JsonReader reader(json, "Settings.json");
    std::int32_t count = 0;
    reader.Read("count", count);
    Engine::ScopedLogCapture capture;
    reader.WarnAboutUnknownMembers();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, R"(Settings.json: unknown member "extra" ignored)"));
    EXPECT_EQ(capture.Lines().size(), 4u);  // extra, nested, items, last
}

}  // namespace
