#pragma once
// AUserData: the base of the user-data records that trackers attach to every
// event and keep in the settings store as JSON under their storeKey.
//
// Stored form: one compact JSON object, storeKey first, then the fields of
// the derived record in declaration order. On reading, missing members keep
// their defaults and unknown members are ignored. Records are used on the
// main thread only; Save() writes to Engine::SettingsStore::Current() without
// flushing it, so the text reaches the disk with the store's next save.

#include <string>
#include <string_view>

#include "analytics/AnalyticsDictionary.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace QModules::Analytics {

class AUserData {
public:
    virtual ~AUserData() = default;
    AUserData(const AUserData&) = delete;
    AUserData& operator=(const AUserData&) = delete;

    // Fills a brand-new record (nothing usable was stored).
    virtual void InitializeUserData() = 0;
    // Whether a record read from the store is usable.
    [[nodiscard]] virtual bool IsValid() const = 0;
    // Adds this record's analytics keys; a key already in `dictionary` is an
    // error (AnalyticsDictionary::Add).
    virtual void Populate(AnalyticsDictionary& dictionary) const = 0;

    [[nodiscard]] const std::string& storeKey() const { return m_storeKey; }
    void storeKey(std::string value) { m_storeKey = std::move(value); }

    // Writes ToJson() under storeKey.
    void Save() const;

    [[nodiscard]] Engine::Json ToJson() const;
    // Reads the members of a stored object, then runs OnAfterRead().
    // Engine::DataError, naming `sourceName`, when `json` is not an object, a
    // member has the wrong type, a text is longer than 1,024 characters or an
    // identifier longer than 64.
    void FromJson(const Engine::Json& json, std::string_view sourceName);

    // The record as the loader's log lines show it; the compact JSON unless a
    // record says more.
    [[nodiscard]] virtual std::string ToString() const;

protected:
    AUserData() = default;

    // The derived record's own members, in declaration order.
    virtual void WriteFields(Engine::Json& json) const = 0;
    virtual void ReadFields(Engine::JsonReader& reader) = 0;
    // Runs after a stored record has been read.
    virtual void OnAfterRead() {}

private:
    std::string m_storeKey;
};

}  // namespace QModules::Analytics
