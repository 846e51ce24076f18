#include "polygons/MeshCache.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace QModules::ProceduralPolygons {

namespace {

// Counting from the moment of creation keeps the values small, where a float still resolves short
// intervals.
MeshCache::TimeSource SteadyClock() {
    return [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    };
}

template <typename Table>
auto FindIn(Table& table, const MeshGenerator::Key& key) {
    using Comparer = MeshGenerator::Key::EqualityComparer;
    const std::int32_t hash = Comparer::GetHashCode(key);
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) {
        // The hash is a cheap filter ahead of the full comparison, so keys with different hashes
        // never match, even if their colours are within tolerance.
        return Comparer::GetHashCode(entry.key) == hash && Comparer::IsEquals(entry.key, key);
    });
}

}  // namespace

MeshCache::MeshCache(TimeSource now) : m_now(now ? std::move(now) : SteadyClock()) {
    // One slot above the limit, because AddMesh trims before it inserts: a table exactly at the
    // limit is left alone and then grows by one.
    m_cache.reserve(m_maxCacheSize + 1);
}

MeshCache& MeshCache::shared() {
    static MeshCache cache;
    return cache;
}

// Times already stored in entries stay as they are, so eviction compares them directly with values
// from the new source.
void MeshCache::timeSource(TimeSource now) { m_now = now ? std::move(now) : SteadyClock(); }

std::shared_ptr<const CustomVertexHelper> MeshCache::AddMesh(const IMeshOwner& owner,
                                                             const std::optional<MeshGenerator::Key>& previousKey,
                                                             const MeshGenerator::Key& key) {
    if (previousKey && !MeshGenerator::Key::EqualityComparer::IsEquals(*previousKey, key))
        RemoveUnusedFromCache(owner, *previousKey);

    while (m_cache.size() > m_maxCacheSize) RemoveOutdatedMesh();

    if (const auto found = Find(key); found != m_cache.end()) {
        found->data.AddOwner(owner);
        found->data.lastUsedTime = m_now();
        return found->data.vertexHelper;
    }

    Entry entry = GetData(key);
    entry.data.lastUsedTime = m_now();
    entry.data.AddOwner(owner);
    // A failure drops the entry: nothing is cached for this key.
    MeshGenerator::FillMesh(entry.key, *entry.data.vertexHelper, m_shapeCache);
    auto helper = entry.data.vertexHelper;
    m_cache.push_back(std::move(entry));
    return helper;
}

void MeshCache::RemoveMesh(const IMeshOwner& owner, const MeshGenerator::Key& key) {
    RemoveUnusedFromCache(owner, key);
}

std::size_t MeshCache::OwnerCount(const MeshGenerator::Key& key) const {
    const auto found = Find(key);
    return found == m_cache.end() ? 0 : found->data.owners.size();
}

MeshCache::Table::iterator MeshCache::Find(const MeshGenerator::Key& key) { return FindIn(m_cache, key); }

MeshCache::Table::const_iterator MeshCache::Find(const MeshGenerator::Key& key) const { return FindIn(m_cache, key); }

// Order is of no concern to the table: the last entry fills the gap.
void MeshCache::Erase(Table::iterator entry) {
    // Skipped for the last entry, which would otherwise be moved onto itself. Iterators to the
    // erased and the last entry must not be used afterwards.
    if (entry != m_cache.end() - 1) *entry = std::move(m_cache.back());
    m_cache.pop_back();
}

void MeshCache::CachedData::AddOwner(const IMeshOwner& owner) {
    if (std::find(owners.begin(), owners.end(), &owner) == owners.end()) owners.push_back(&owner);
}

void MeshCache::CachedData::RemoveOwner(const IMeshOwner& owner) {
    const auto found = std::find(owners.begin(), owners.end(), &owner);
    if (found == owners.end()) return;
    *found = owners.back();
    owners.pop_back();
}

void MeshCache::RemoveUnusedFromCache(const IMeshOwner& owner, const MeshGenerator::Key& key) {
    const auto found = Find(key);
    if (found == m_cache.end()) return;
    found->data.RemoveOwner(owner);
    if (!found->data.owners.empty()) return;
    Entry entry = std::move(*found);
    Erase(found);
    AddUnusedDataToCache(std::move(entry));
}

void MeshCache::AddUnusedDataToCache(Entry&& entry) {
    if (m_unusedDataCache.size() <= m_maxHelperCacheSize) m_unusedDataCache.push_back(std::move(entry));
}

MeshCache::Entry MeshCache::GetData(const MeshGenerator::Key& key) {
    if (m_unusedDataCache.empty()) return {key, {std::make_shared<CustomVertexHelper>(), {}, 0.0f}};
    Entry entry = std::move(m_unusedDataCache.front());
    m_unusedDataCache.pop_front();
    entry.key = key;
    entry.data.owners.clear();
    // A graphic may still draw the released mesh; refilling it would change
    // what that graphic shows, so it keeps the old one and this gets a new one.
    if (entry.data.vertexHelper.use_count() > 1) entry.data.vertexHelper = std::make_shared<CustomVertexHelper>();
    return entry;
}

void MeshCache::RemoveOutdatedMesh() {
    auto pick = m_cache.begin();
    for (auto entry = m_cache.begin(); entry != m_cache.end(); ++entry) {
        const std::size_t owners = entry->data.owners.size();
        const std::size_t pickOwners = pick->data.owners.size();
        // Fewest owners goes first, then the oldest use, and a full tie goes to the later entry.
        // With (2 owners, time 1), (1 owner, time 9) and (1 owner, time 4), the third is picked.
        if (owners < pickOwners || (owners == pickOwners && entry->data.lastUsedTime <= pick->data.lastUsedTime))
            pick = entry;
    }
    // Its owners keep the mesh they hold; their later release finds no entry.
    Erase(pick);
}

}  // namespace QModules::ProceduralPolygons
