/*
 * Counts sends per event name in memory and moves the counts to and from one text entry of the
 * settings store. Construction fills the records from that entry; later calls work on memory until
 * Save writes them back. A vector owns the records in order and a map points into them by name, so
 * both must change together. Changes to a count set two flags, one that lets Save write and one
 * that makes the list of sent names rebuild when next asked for.
 */
#include "events/EventDatabaseInstance.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/storage/DataError.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/SettingsStore.h"
#include "events/EventsManagerDebug.h"
#include "events/detail/IsBlank.h"

namespace QModules::EventsManager {
namespace {

constexpr std::size_t kInitialRecords = 100;
constexpr std::string_view kRecordsMember = "m_serializedMetaData";

// Builds the whole list before the caller stores anything, so a bad record throws with the
// database untouched. The path given to each record uses the size before it is added: the first is
// "m_serializedMetaData[0]".
[[nodiscard]] std::vector<EventMetaData> ParseRecords(std::string_view text, const std::string& storeKey) {
    const Engine::Json json = Engine::ParseJson(text, storeKey);
    Engine::JsonReader reader(json, storeKey);
    std::vector<EventMetaData> records;
    records.reserve(kInitialRecords);
    const bool hasRecords = reader.ReadObjects(kRecordsMember, [&](Engine::JsonReader& record) {
        records.push_back(EventMetaData::FromJson(record, fmt::format("{}[{}]", kRecordsMember, records.size())));
    });
    if (!hasRecords) throw Engine::DataError(fmt::format("{}: field \"{}\" is missing", storeKey, kRecordsMember));
    return records;
}

}  // namespace

EventDatabaseInstance::EventDatabaseInstance(std::string_view id) {
    if (detail::IsBlank(id)) throw std::invalid_argument("Please, pass in a valid id");
    m_id = id;
    m_storeKey = fmt::format("{}{}", kStoreKeyPrefix, id);
    m_metaData.reserve(kInitialRecords);
    m_metaDataByName.reserve(kInitialRecords);
    Load();
}

void EventDatabaseInstance::Load() {
    const std::string text = Engine::SettingsStore::Current().GetString(m_storeKey);
    if (text.empty()) return;
    try {
        for (EventMetaData& record : ParseRecords(text, m_storeKey)) {
            // Duplicates are checked here because Add doesn't look for them. By then earlier
            // records are already in, which is why the handler below empties both containers.
            if (Find(record.name()) != nullptr) {
                throw Engine::DataError(fmt::format("{}: the event \"{}\" is stored twice", m_storeKey, record.name()));
            }
            Add(std::move(record));
        }
    } catch (const Engine::DataError& error) {
        m_metaData.clear();
        m_metaDataByName.clear();
        EventsManagerDebug::LogWarningFormat("The stored event database can't be read and starts empty: {0}",
                                             error.what());
        Engine::SettingsStore::Current().Reject(m_storeKey, error.what(), Engine::SettingsStore::Notice::AlreadyWarned);
    }
}

void EventDatabaseInstance::Register(std::string_view eventName) {
    GetOrCreate(eventName).Register(EventClock::UtcNow());
    MarkChanged();
}

// Asking for an unknown name creates a record with count 0. No change is marked, since such a
// record appears neither in the saved text nor in the list of sent names.
const EventMetaData& EventDatabaseInstance::GetMetaData(std::string_view eventName) { return GetOrCreate(eventName); }

// An unknown name is ignored and gets no record.
void EventDatabaseInstance::ResetMetaData(std::string_view eventName) {
    EventMetaData* record = Find(eventName);
    if (record == nullptr) return;
    record->Reset();
    MarkChanged();
}

// The returned reference is to the cached vector, which is refilled in place: after a Register or
// reset, the next call changes what earlier callers see.
const std::vector<std::string>& EventDatabaseInstance::GetAllRegisteredEvents() {
    if (m_isCachedListStale) {
        m_isCachedListStale = false;
        m_cachedEventsSent.clear();
        for (const std::unique_ptr<EventMetaData>& record : m_metaData) {
            if (record->hasBeenRegistered()) m_cachedEventsSent.push_back(record->name());
        }
    }
    return m_cachedEventsSent;
}

void EventDatabaseInstance::Save() {
    if (!m_isDirty) return;
    m_isDirty = false;
    Engine::Json records = Engine::Json::array();
    for (const std::unique_ptr<EventMetaData>& record : m_metaData) {
        // Names that were only looked up or have been reset are left out: with A at 2 and B at 0,
        // only A is written.
        if (record->hasBeenRegistered()) records.push_back(record->ToJson());
    }
    Engine::Json document = Engine::Json::object();
    document[kRecordsMember] = std::move(records);
    // Names come from callers and may be any bytes; invalid UTF-8 must not
    // make the save throw.
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetString(m_storeKey, document.dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
    store.Save();
}

void EventDatabaseInstance::ResetAllMetaData() {
    // Records are reset, not erased, so references handed out by GetMetaData stay valid. The next
    // Save then writes a document with an empty array.
    for (const std::unique_ptr<EventMetaData>& record : m_metaData) record->Reset();
    Engine::SettingsStore::Current().DeleteKey(m_storeKey);
    MarkChanged();
}

EventMetaData& EventDatabaseInstance::GetOrCreate(std::string_view eventName) {
    if (detail::IsBlank(eventName)) throw std::invalid_argument("The name of an event can't be null or empty");
    if (EventMetaData* record = Find(eventName)) return *record;
    Add(EventMetaData(std::string(eventName)));
    return *m_metaData.back();
}

EventMetaData* EventDatabaseInstance::Find(std::string_view eventName) {
    const auto found = m_metaDataByName.find(eventName);
    return found == m_metaDataByName.end() ? nullptr : found->second;
}

// The name must not be known yet: the map would keep its old pointer while the vector gained a
// second record. The index is filled from the stored record because the parameter has been moved
// from.
void EventDatabaseInstance::Add(EventMetaData record) {
    EventMetaData& added = *m_metaData.emplace_back(std::make_unique<EventMetaData>(std::move(record)));
    m_metaDataByName.emplace(added.name(), &added);
}

void EventDatabaseInstance::MarkChanged() {
    m_isDirty = true;
    m_isCachedListStale = true;
}

}  // namespace QModules::EventsManager
