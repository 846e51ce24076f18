#pragma once
// A bounded cache of polygon meshes, so that graphics that look the same
// (same settings, corners and rectangle size) share one computed mesh.
//
// An entry lives from the first request for its key until its last owner
// releases it (its storage then waits in a reuse queue) or until it is
// evicted to make room. Every request first evicts while more than 20
// entries are cached, fewest owners first and least recently used among
// those, so at most 21 stay cached after an insertion; at most 21 released
// entries wait for reuse.
//
// Meshes are handed out as shared, read-only pointers: an owner whose entry
// is evicted or released may go on drawing the mesh it holds; the cache only
// recycles a mesh's storage when nobody else holds it.
//
// Main thread only: nothing here is synchronised.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "polygons/CustomVertexHelper.h"
#include "polygons/IMeshOwner.h"
#include "polygons/MeshGenerator.h"
#include "polygons/ShapeGenerator.h"

namespace QModules::ProceduralPolygons {

class MeshCache {
public:
    // Seconds of real time, unaffected by the time scale; only differences
    // and order matter.
    using TimeSource = std::function<float()>;

    static constexpr std::size_t m_maxCacheSize = 20;
    static constexpr std::size_t m_maxHelperCacheSize = 20;

    // Without a time source the cache reads a steady clock.
    explicit MeshCache(TimeSource now = {});
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The process-wide cache behind MeshGenerator::AddMesh/RemoveMesh,
    // created on first use and destroyed with the other statics at exit.
    [[nodiscard]] static MeshCache& shared();

    // Replaces where "now" comes from (for the shared cache: the engine's
    // real-time clock); an empty function restores the steady clock.
    void timeSource(TimeSource now);

    // Registers `owner` under `key` and returns the mesh; see
    // MeshGenerator::AddMesh. The claim on a different `previousKey` is
    // released first, even when the new mesh then fails to build.
    [[nodiscard]] std::shared_ptr<const CustomVertexHelper> AddMesh(
        const IMeshOwner& owner, const std::optional<MeshGenerator::Key>& previousKey, const MeshGenerator::Key& key);
    // Releases `owner`'s claim on `key`. An entry left without owners goes to
    // the reuse queue. A key that is no longer cached is ignored.
    void RemoveMesh(const IMeshOwner& owner, const MeshGenerator::Key& key);

    [[nodiscard]] std::size_t size() const { return m_cache.size(); }
    [[nodiscard]] std::size_t unusedSize() const { return m_unusedDataCache.size(); }
    [[nodiscard]] bool Contains(const MeshGenerator::Key& key) const { return Find(key) != m_cache.end(); }
    // 0 when the key is not cached.
    [[nodiscard]] std::size_t OwnerCount(const MeshGenerator::Key& key) const;

private:
    struct CachedData {
        std::shared_ptr<CustomVertexHelper> vertexHelper;
        // A set kept as a plain list: a mesh has few owners, and a list is
        // cleared for reuse without freeing anything.
        std::vector<const IMeshOwner*> owners;
        float lastUsedTime = 0.0f;

        void AddOwner(const IMeshOwner& owner);
        void RemoveOwner(const IMeshOwner& owner);
    };

    struct Entry {
        MeshGenerator::Key key;
        CachedData data;
    };
    // The table never holds more than 21 entries: a scan that compares hash
    // codes first is cheaper than hashing into buckets and needs no nodes.
    using Table = std::vector<Entry>;

    [[nodiscard]] Table::iterator Find(const MeshGenerator::Key& key);
    [[nodiscard]] Table::const_iterator Find(const MeshGenerator::Key& key) const;
    void Erase(Table::iterator entry);

    void RemoveUnusedFromCache(const IMeshOwner& owner, const MeshGenerator::Key& key);
    void AddUnusedDataToCache(Entry&& entry);
    // An entry for `key` with no owners, in the storage of a released one
    // when there is one: its key's corners and its mesh's lists are reused.
    [[nodiscard]] Entry GetData(const MeshGenerator::Key& key);
    void RemoveOutdatedMesh();

    Table m_cache;
    std::deque<Entry> m_unusedDataCache;
    std::vector<ShapeGenerator::Vertex> m_shapeCache;
    TimeSource m_now;
};

}  // namespace QModules::ProceduralPolygons
