#include "engine/storage/SettingsStore.h"

#include <stdexcept>


namespace Engine {

namespace {

SettingsStore* s_current = nullptr;

}  // namespace

SettingsStore::SettingsStore() = default;

// Open writes into m_values while m_file is being initialised, so m_values must be declared before
// m_file.
SettingsStore::SettingsStore(const std::filesystem::path& dataDir)
    : m_file(detail::SettingsFile::Open(dataDir / kFileName, m_values)) {
    if (m_file != nullptr) m_dataDir = dataDir;
}

SettingsStore::~SettingsStore() {
    if (s_current == this) s_current = nullptr;
}

template <class T>
T SettingsStore::Get(std::string_view key, T defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    // Types are not converted: a key stored as int 3 makes GetFloat return its default.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void SettingsStore::Put(std::string_view key, detail::SettingValue value) {
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_changedKeys.emplace(key);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const { return Get(key, defaultValue); }
void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}
void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const { return m_values.contains(key); }

// A key noted as changed but absent from m_values is what makes Write delete its row.
void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto found = m_values.find(key); found != m_values.end()) m_values.erase(found);
    // Also when this store never saw the key: another process may have written it.
    m_changedKeys.emplace(key);
}

void SettingsStore::DeleteAll() {
    m_values.clear();
    // Earlier changes are moot once every row goes; keys set after this are noted anew and written
    // after the deletion.
    m_changedKeys.clear();
    m_deleteAllPending = true;
}

void SettingsStore::Reject(std::string_view key, std::string_view reason, Notice notice) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return;
    if (notice == Notice::Warn) detail::ReportRejected(key, reason);
    m_rejected.push_back({std::string(key), detail::ToStored(found->second), std::string(reason), detail::RejectionTime()});
    DeleteKey(key);
}

std::string SettingsStore::RejectionNotice(std::string_view key, std::string_view reason) {
    return detail::RejectionNotice(key, reason);
}

bool SettingsStore::Save() {
    if (m_file == nullptr) return false;
    if (m_changedKeys.empty() && !m_deleteAllPending && m_rejected.empty()) return true;
    if (!m_file->Write(m_values, m_changedKeys, m_deleteAllPending, m_rejected)) return false;
    // Reached only after a successful write, so a failed Save leaves the same work pending.
    m_changedKeys.clear();
    m_deleteAllPending = false;
    m_rejected.clear();
    return true;
}

SettingsStore& SettingsStore::Current() {
    if (s_current == nullptr) throw std::logic_error("no settings store is installed (SettingsStore::SetCurrent)");
    return *s_current;
}

SettingsStore* SettingsStore::TryCurrent() { return s_current; }

void SettingsStore::SetCurrent(SettingsStore* store) { s_current = store; }

SettingsStore::ScopedCurrent::ScopedCurrent(SettingsStore& store) : m_previous(s_current) { s_current = &store; }

// Nested scopes must end in reverse order, and the previous store must outlive the scope, or this
// restores a stale pointer.
SettingsStore::ScopedCurrent::~ScopedCurrent() { s_current = m_previous; }

}  // namespace Engine
