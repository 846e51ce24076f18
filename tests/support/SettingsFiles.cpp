#include "tests/support/SettingsFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

namespace Testing {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-journal")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<StoredRow> WriteGameLikeFile(const fs::path& dir) {
    std::vector<StoredRow> rows = {
        {"SessionSettings.Victory", "int", std::int64_t{7}},
        {"TOS_AND_PP_1_ACCEPTED", "int", std::int64_t{1}},
        {"ALLOW_PERSONALIZED_ADS_1", "int", std::int64_t{0}},
        {"Settings.SoundVolume", "float", double{0.35f}},
        {"AnalyticsModule_User_Data", "string",
         std::string(R"({"sessionCount":12,"firstSessionDate":"2026-01-02T10:11:12Z","cohort":")") +
             std::string(600, 'c') + R"("})"},
        {"CACHED ADVERTISING IDENTIFIER", "string", std::string("6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f")},
    };
    std::string queue = R"({"m_data":[)";
    for (int i = 0; i < 120; ++i) queue += fmt::format(R"({}{{"eventName":"event_{:03}","eventData":{{"n":{}}}}})", i == 0 ? "" : ",", i, i);
    rows.push_back({"Analytics_Events_To_Track", "string", queue + "]}"});
    for (int i = 0; i < 300; ++i) {
        rows.push_back({fmt::format("EVENT_DATABASE_{:03}", i), "string", fmt::format(R"({{"m_sendCount":{}}})", i * 7)});
    }
    Engine::SettingsStore store(dir);
    for (const StoredRow& row : rows) {
        if (const auto* integer = std::get_if<std::int64_t>(&row.value)) store.SetInt(row.key, static_cast<std::int32_t>(*integer));
        if (const auto* real = std::get_if<double>(&row.value)) store.SetFloat(row.key, static_cast<float>(*real));
        if (const auto* text = std::get_if<std::string>(&row.value)) store.SetString(row.key, *text);
    }
    store.SetString("Analytics_InstallParameters", "{not json");
    store.Reject("Analytics_InstallParameters", "a test fixture", Engine::SettingsStore::Notice::AlreadyWarned);
    static_cast<void>(store.Save());
    return rows;
}

std::vector<StoredRow> RowsSqliteReads(const fs::path& file) {
    std::vector<StoredRow> rows;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + fs::absolute(file).string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                const std::string keyText = key != nullptr ? std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0))) : "";
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                const std::string typeText = type != nullptr ? type : "";
                const int storage = sqlite3_column_type(select, 2);
                if (typeText == "int" && storage == SQLITE_INTEGER &&
                    std::in_range<std::int32_t>(sqlite3_column_int64(select, 2))) {
                    rows.push_back({keyText, typeText, std::int64_t{sqlite3_column_int64(select, 2)}});
                } else if (typeText == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) &&
                           std::abs(sqlite3_column_double(select, 2)) <= std::numeric_limits<float>::max()) {
                    rows.push_back({keyText, typeText, sqlite3_column_double(select, 2)});
                } else if (typeText == "string" && storage == SQLITE_TEXT) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                    rows.push_back({keyText, typeText, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))});
                }
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(db);
    return rows;
}

std::vector<StoredRow> RejectedRows(const fs::path& file) {
    std::vector<StoredRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM rejected", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                StoredRow row{key != nullptr ? key : "", "", std::int64_t{0}};
                switch (sqlite3_column_type(select, 1)) {
                    case SQLITE_INTEGER: row.value = std::int64_t{sqlite3_column_int64(select, 1)}; break;
                    case SQLITE_FLOAT: row.value = sqlite3_column_double(select, 1); break;
                    default: {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                        row.value = std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
                    }
                }
                rows.push_back(std::move(row));
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(db);
    return rows;
}

namespace {

bool Holds(const Engine::SettingsStore& store, const StoredRow& row) {
    if (!store.HasKey(row.key)) return false;
    if (const auto* integer = std::get_if<std::int64_t>(&row.value)) {
        return store.GetInt(row.key, ~static_cast<std::int32_t>(*integer)) == *integer;
    }
    if (const auto* real = std::get_if<double>(&row.value)) {
        const float expected = static_cast<float>(*real);
        return std::bit_cast<std::uint32_t>(store.GetFloat(row.key, -expected)) == std::bit_cast<std::uint32_t>(expected);
    }
    return store.GetString(row.key, "\x01 not this") == std::get<std::string>(row.value);
}

}  // namespace

std::vector<std::string> KeysLost(const Engine::SettingsStore& store, const std::vector<StoredRow>& rows) {
    std::map<std::string, bool> held;
    for (const StoredRow& row : rows) held[row.key] = held[row.key] || Holds(store, row);
    std::vector<std::string> lost;
    for (const auto& [key, isHeld] : held) {
        if (!isHeld) lost.push_back(key);
    }
    return lost;
}

}  // namespace Testing
