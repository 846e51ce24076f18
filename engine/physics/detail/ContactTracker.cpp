/*
 * Keeps one record per collider pair and kind, and derives events by comparing each changed record
 * with what was last reported. Box2D's callbacks count touching fixtures while the scan sets a
 * separate flag; a pair touches while either holds. Both routes only update the record and queue
 * its key, and CollectEvents later turns the queue into events. Scan overlaps must be reported
 * between BeginScan and EndScan, because a stamp tells fresh ones from stale ones.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <functional>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include "engine/physics/detail/Box2DMath.h"
#include "engine/physics/detail/FixtureOwner.h"

namespace Engine::detail {
namespace {

ContactKind KindOf(const b2Contact& contact) {
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor() ? ContactKind::Trigger
                                                                                   : ContactKind::Collision;
}

Vector2 VelocityAt(const b2Body& body, const b2Vec2& point) {
    return ToVector2(body.GetLinearVelocityFromWorldPoint(point));
}

}  // namespace

size_t ContactTracker::PairKeyHash::operator()(const PairKey& key) const {
    const auto first = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first));
    const auto second = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.second));
    // Ids 3 and 5 pack to 0x0000000300000005, and a trigger flips the top bit. The casts through
    // 32 bits keep a negative id from spreading its sign over the other half.
    return std::hash<std::uint64_t>{}(((first << 32) | second) ^ static_cast<std::uint64_t>(key.kind) << 63);
}

// Orders the two by instance id, so (a, b) and (b, a) reach the same record, and hands the key
// back for MarkDirty. The references are set only when the record is new.
ContactTracker::PairState& ContactTracker::StateOf(Collider2D& a, Collider2D& b, ContactKind kind, PairKey& key) {
    const bool aFirst = a.GetInstanceID() < b.GetInstanceID();
    Collider2D& first = aFirst ? a : b;
    Collider2D& second = aFirst ? b : a;
    key = {first.GetInstanceID(), second.GetInstanceID(), kind};
    const auto [it, inserted] = m_pairs.try_emplace(key);
    if (inserted) {
        it->second.first = first;
        it->second.second = second;
    }
    return it->second;
}

// The flag keeps a key in the queue once however often its pair changes, which also fixes its
// place at the first change.
void ContactTracker::MarkDirty(const PairKey& key, PairState& state) {
    if (state.dirty) return;
    state.dirty = true;
    m_dirty.push_back(key);
}

void ContactTracker::RecordBegin(const b2Contact& contact, bool firstIsA, ContactEvent& enter) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    const int count = std::min(contact.GetManifold()->pointCount, Collision2D::kMaxContacts);
    // Box2D's normal points from fixture A to fixture B.
    const Vector2 towardsFirst = firstIsA ? -ToVector2(manifold.normal) : ToVector2(manifold.normal);
    for (int i = 0; i < count; ++i) {
        enter.points[static_cast<size_t>(i)] = {ToVector2(manifold.points[i]), towardsFirst};
    }
    enter.pointCount = count;
    const b2Body& bodyA = *contact.GetFixtureA()->GetBody();
    const b2Body& bodyB = *contact.GetFixtureB()->GetBody();
    const b2Body& first = firstIsA ? bodyA : bodyB;
    const b2Body& second = firstIsA ? bodyB : bodyA;
    // Without manifold points the velocity is taken at the centre of mass of the first body.
    const b2Vec2 at = count > 0 ? manifold.points[0] : first.GetWorldCenter();
    enter.relativeVelocity = VelocityAt(second, at) - VelocityAt(first, at);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D& a = ColliderOf(*contact->GetFixtureA());
    Collider2D& b = ColliderOf(*contact->GetFixtureB());
    const ContactKind kind = KindOf(*contact);
    PairKey key{};
    PairState& state = StateOf(a, b, kind, key);
    // Must be read before the count goes up. When a capsule's second fixture lands, the count goes
    // from 1 to 2 and the details of the first touch stay as recorded.
    const bool wasTouching = state.touchingFixtures > 0 || state.scanTouching;
    ++state.touchingFixtures;
    state.touchedSinceCollect = true;
    if (!wasTouching && kind == ContactKind::Collision) {
        RecordBegin(*contact, key.first == a.GetInstanceID(), state.enter);
    }
    MarkDirty(key, state);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D& a = ColliderOf(*contact->GetFixtureA());
    Collider2D& b = ColliderOf(*contact->GetFixtureB());
    const bool aFirst = a.GetInstanceID() < b.GetInstanceID();
    const PairKey key{aFirst ? a.GetInstanceID() : b.GetInstanceID(), aFirst ? b.GetInstanceID() : a.GetInstanceID(),
                      KindOf(*contact)};
    const auto it = m_pairs.find(key);
    // The record may already have been dropped by CollectEvents because a collider was gone.
    if (it == m_pairs.end()) return;
    PairState& state = it->second;
    // A count below zero would make a later begin bring it only to 0, and the pair would look
    // apart while touching.
    state.touchingFixtures = std::max(0, state.touchingFixtures - 1);
    // Taken when the last fixture lets go, since CollectEvents no longer has the bodies at hand.
    // There is no touching point left, so both velocities are measured at the centre of the first
    // body.
    if (state.touchingFixtures == 0 && key.kind == ContactKind::Collision) {
        const b2Body& bodyA = *contact->GetFixtureA()->GetBody();
        const b2Body& bodyB = *contact->GetFixtureB()->GetBody();
        const b2Body& first = aFirst ? bodyA : bodyB;
        const b2Body& second = aFirst ? bodyB : bodyA;
        state.exitVelocity = VelocityAt(second, first.GetWorldCenter()) - VelocityAt(first, first.GetWorldCenter());
    }
    MarkDirty(key, state);
}

// A new stamp makes the overlaps of earlier scans stale at once, without visiting their records.
void ContactTracker::BeginScan() { ++m_scanStamp; }

void ContactTracker::ReportScanOverlap(Collider2D& a, Collider2D& b) {
    PairKey key{};
    PairState& state = StateOf(a, b, ContactKind::Trigger, key);
    // Refreshed before the early return, or EndScan would end an overlap that is still going on.
    state.scanStamp = m_scanStamp;
    if (state.scanTouching) return;
    state.scanTouching = true;
    state.touchedSinceCollect = true;
    m_scanTouching.push_back(key);
    MarkDirty(key, state);
}

// Ends the overlaps that this scan did not report again: with the stamp at 8, a pair last seen at
// 7 loses its flag and is queued. The pair may still count as touching through fixture contacts.
void ContactTracker::EndScan() {
    std::erase_if(m_scanTouching, [this](const PairKey& key) {
        const auto it = m_pairs.find(key);
        if (it == m_pairs.end()) return true;
        PairState& state = it->second;
        if (state.scanStamp == m_scanStamp) return false;
        state.scanTouching = false;
        MarkDirty(key, state);
        return true;
    });
}

void ContactTracker::CollectEvents(std::vector<ContactEvent>& out) {
    for (const PairKey& key : m_dirty) {
        const auto it = m_pairs.find(key);
        if (it == m_pairs.end()) continue;
        PairState& state = it->second;
        state.dirty = false;
        if (!state.first || !state.second) {
            m_pairs.erase(it);
            continue;
        }
        const auto emit = [&](bool entered) {
            // An exit starts from a blank event, so it carries no contact points, only the exit
            // velocity.
            ContactEvent event = entered ? state.enter : ContactEvent{};
            event.kind = key.kind;
            event.entered = entered;
            event.first = state.first;
            event.second = state.second;
            if (!entered) event.relativeVelocity = state.exitVelocity;
            out.push_back(std::move(event));
        };
        const bool touching = state.touchingFixtures > 0 || state.scanTouching;
        if (touching && !state.reported) {
            emit(true);
            state.reported = true;
        } else if (!touching && state.reported) {
            emit(false);
            state.reported = false;
        } else if (!touching && state.touchedSinceCollect) {
            // A begin and an end since the last collection leave the count at 0 with nothing
            // reported, so both events go out together.
            emit(true);
            emit(false);
        }
        state.touchedSinceCollect = false;
        // Only a pair that is apart is forgotten; a touching one needs its count and its reported
        // flag to produce the exit later.
        if (!touching && !state.reported) m_pairs.erase(it);
    }
    m_dirty.clear();
}

}  // namespace Engine::detail
