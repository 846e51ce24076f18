/*
 * Pins down when two callbacks count as equal, when one counts as empty, and what calling one
 * does. Equality decides whether a registration is a duplicate and whether a removal finds its
 * target, so a callback bound afresh to the same function and object has to equal the earlier one.
 * The small class hierarchy exists to make one object visible under different addresses and to
 * exercise virtual and const functions.
 */
#include "events/Callback.h"

#include <gtest/gtest.h>

#include <functional>

#include "events/Sender.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using namespace QModules::EventsManager;

struct Base {
    virtual ~Base() = default;
    void OnPing(Ping&) {}
    void OnPingConst(const Ping&) const {}
    virtual void OnVirtual(Ping&) {}
};
// Comes first among Derived's bases and so moves the Base part away from the start of the object.
// A Derived pointer and a Base pointer to one object then hold different addresses.
struct Second {
    virtual ~Second() = default;
    int padding = 0;
};
struct Derived : Second, Base {
    void OnOther(Ping&) {}
};

void FreeOnPing(Ping&) {}
void OtherFreeOnPing(Ping&) {}

// Equal callbacks must also hash alike, or a lookup in a hashed container would miss them;
// std::hash has to agree with Hash().
template <class Signature>
void ExpectSameIdentity(const Callback<Signature>& a, const Callback<Signature>& b) {
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(std::hash<Callback<Signature>>{}(a), b.Hash());
}

TEST(CallbackTest, IdentityIsTheFunctionAndTheTarget) {
    Derived derived;
    Derived other;
    const Derived& constDerived = derived;

    ExpectSameIdentity(Bind<&Base::OnPing>(&derived), Bind<&Base::OnPing>(&derived));
    // The same object seen through another pointer type (Base is not at offset 0).
    ExpectSameIdentity(Bind<&Base::OnPing>(&derived), Bind<&Base::OnPing>(static_cast<Base*>(&derived)));
    ExpectSameIdentity(Bind<&Base::OnPingConst>(&constDerived), Bind<&Base::OnPingConst>(&derived));
    ExpectSameIdentity(Bind<&Base::OnVirtual>(&derived), Bind<&Base::OnVirtual>(&derived));
    ExpectSameIdentity(Bind<&FreeOnPing>(), Bind<&FreeOnPing>());

    EXPECT_NE(Bind<&Base::OnPing>(&derived), Bind<&Base::OnPing>(&other));
    EXPECT_NE(Bind<&Base::OnPing>(&derived), Bind<&Derived::OnOther>(&derived));
    EXPECT_NE(Bind<&Base::OnPing>(&derived), Bind<&Base::OnPingConst>(&derived));
    EXPECT_NE(Bind<&FreeOnPing>(), Bind<&OtherFreeOnPing>());
    // Naming LoudPing binds functions that take a Ping to callbacks for the derived event. The
    // function still has to be part of the identity.
    EXPECT_NE((Bind<LoudPing, &Base::OnPing>(&derived)), (Bind<LoudPing, &Derived::OnOther>(&derived)));
}

TEST(CallbackTest, AListenerObjectIsNotACallbackOnItsOwnFunction) {
    std::vector<std::string> log;
    Recorder recorder("r", log);
    const Callback<void(Ping&)> asListener = detail::ListenerCallback<Ping>(&recorder);

    // Object and function are the same on both sides, yet registering an object as a listener and
    // binding its function are separate registrations.
    EXPECT_NE(asListener, Bind<&Recorder::OnEventSent>(&recorder));
    EXPECT_EQ(asListener, detail::ListenerCallback<Ping>(&recorder));
}

TEST(CallbackTest, EmptyCallbacksAreEqualAndFalse) {
    // The pointer needs a type so that Bind can be called with it. A null target gives an empty
    // callback, whereas a free function has no target and still counts as bound.
    Derived* missing = nullptr;
    EXPECT_FALSE(Callback<void(Ping&)>{});
    EXPECT_FALSE(Bind<&Base::OnPing>(missing));
    EXPECT_EQ(Bind<&Base::OnPing>(missing), Callback<void(Ping&)>{});
    EXPECT_TRUE(Bind<&FreeOnPing>());
}

TEST(CallbackTest, CallsTheBoundFunctionOnTheTarget) {
    struct Counter {
        void Add(Ping& event) { total += event.number; }
        virtual void Twice(Ping& event) { total += 2 * event.number; }
        virtual ~Counter() = default;
        int total = 0;
    };
    struct Tripler : Counter {
        void Twice(Ping& event) override { total += 3 * event.number; }
    };
    Tripler counter;
    Ping event(5);

    Bind<&Counter::Add>(&counter)(event);
    Bind<&Counter::Twice>(&counter)(event);
    // The temporary event lives until the end of the full expression, so the reference stays valid
    // throughout the call.
    Bind<LoudPing, &Counter::Add>(&counter)(*std::make_unique<LoudPing>(1));

    // Add gives 5, the virtual call lands in Tripler and gives 3 * 5 = 15, and the LoudPing adds
    // 1. A call that bypassed the override would give 10 in place of 15.
    EXPECT_EQ(counter.total, 5 + 15 + 1);
}

}  // namespace
}  // namespace QModulesTests::Events
