/*
 * Keeps a set of registrations in step with one listening flag: while it is on, entries are
 * registered as they come and go, and while it is off, they are only stored.
 */
#include "events/EventListenerGroup.h"

namespace QModules::EventsManager {

EventListenerGroup::EventListenerGroup(IReadOnlyEventBus& eventBus, bool startListening)
    : m_eventBus(eventBus), m_isListening(startListening) {
    m_wrappers.Reserve(kInitialCapacity);
}

EventListenerGroup::~EventListenerGroup() { Dispose(); }

void EventListenerGroup::AddWrapper(std::unique_ptr<AWrapper> wrapper) {
    std::unique_ptr<AWrapper>* stored = m_wrappers.Add(std::move(wrapper));
    if (stored != nullptr && m_isListening) (*stored)->StartListening();
}

// The stored entry is already gone here, so the equal one passed in does the unregistering.
void EventListenerGroup::RemoveWrapper(AWrapper& wrapper) {
    if (m_wrappers.Remove(static_cast<const AWrapper&>(wrapper)) && m_isListening) wrapper.StopListening();
}

void EventListenerGroup::StartListening() {
    if (m_isListening) return;
    m_wrappers.ForEach([](const std::unique_ptr<AWrapper>& wrapper) { wrapper->StartListening(); });
    m_isListening = true;
}

void EventListenerGroup::StopListening() {
    if (!m_isListening) return;
    m_wrappers.ForEach([](const std::unique_ptr<AWrapper>& wrapper) { wrapper->StopListening(); });
    m_isListening = false;
}

// Stopping must come first, because destroying an entry doesn't take it off the bus. Entries added
// afterwards wait for StartListening.
void EventListenerGroup::Dispose() {
    StopListening();
    m_wrappers.Clear();
}

}  // namespace QModules::EventsManager
