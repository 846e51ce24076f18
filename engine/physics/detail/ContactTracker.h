#pragma once
// ContactTracker: turns Box2D's fixture contacts into enter and exit events
// between colliders.
//
// A collider pair counts as touching while any of their fixtures touch (a
// capsule is three fixtures), so it enters once and exits once. Events are
// decided by the state of each pair from one collection to the next: a pair
// that let go and touched again in between reports nothing, one that touched
// and let go in between reports both. Contacts may end outside the step too
// (a collider disabled or destroyed by the game); those are reported with
// the next step's events. A pair whose collider has been deleted is dropped
// without an event: there is no collider left to name.
//
// Box2D makes no contact unless one of the bodies is dynamic; the overlaps
// of triggers on kinematic bodies with static and kinematic colliders are
// fed in by a scan after each step (BeginScan .. EndScan).

#include <array>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

enum class ContactKind : std::uint8_t { Collision, Trigger };

struct ContactEvent {
    ContactKind kind = ContactKind::Collision;
    bool entered = false;  // else exited
    WeakRef<Collider2D> first;
    WeakRef<Collider2D> second;
    // Seen from `first`: normals point from `second` towards `first`, the
    // velocity is `second`'s relative to `first`.
    std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};
    int pointCount = 0;
    Vector2 relativeVelocity;
};

class ContactTracker final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void BeginScan();
    void ReportScanOverlap(Collider2D& a, Collider2D& b);
    void EndScan();

    // Appends the events since the last call, in the order the pairs first
    // changed.
    void CollectEvents(std::vector<ContactEvent>& out);

private:
    struct PairKey {
        int first;   // instance ids, the smaller first
        int second;
        ContactKind kind;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& key) const;
    };
    struct PairState {
        WeakRef<Collider2D> first;
        WeakRef<Collider2D> second;
        int touchingFixtures = 0;
        bool scanTouching = false;
        unsigned scanStamp = 0;
        bool reported = false;             // an enter was delivered, no exit yet
        bool touchedSinceCollect = false;
        bool dirty = false;
        ContactEvent enter;                // how it began, as seen from first
        Vector2 exitVelocity;
    };

    PairState& StateOf(Collider2D& a, Collider2D& b, ContactKind kind, PairKey& key);
    void MarkDirty(const PairKey& key, PairState& state);
    static void RecordBegin(const b2Contact& contact, bool firstIsA, ContactEvent& enter);

    // Pairs begin and end all the time in a crowd; their nodes come back to
    // this pool and are reused, so a steady crowd does not touch the heap.
    std::pmr::unsynchronized_pool_resource m_pairNodes;
    std::pmr::unordered_map<PairKey, PairState, PairKeyHash> m_pairs{&m_pairNodes};
    std::vector<PairKey> m_dirty;
    std::vector<PairKey> m_scanTouching;
    unsigned m_scanStamp = 0;
};

}  // namespace Engine::detail
