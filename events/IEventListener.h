#pragma once
// Listener interfaces. IEventListener<> is the marker that every typed
// listener derives from; IEventListener<T> hears events of type T.
// A bus borrows listener objects: the owner removes them before they die.

namespace QModules::EventsManager {

template <class T = void>
class IEventListener;

template <>
class IEventListener<void> {
public:
    virtual ~IEventListener() = default;

protected:
    IEventListener() = default;
    IEventListener(const IEventListener&) = default;
    IEventListener& operator=(const IEventListener&) = default;
};

template <class T>
class IEventListener : public IEventListener<void> {
public:
    // The event is borrowed for the call only.
    virtual void OnEventSent(T& event) = 0;
};

}  // namespace QModules::EventsManager
