#pragma once
// Switches many registrations on one bus on and off together.
//
// The group owns its entries, not the listeners (those stay borrowed as on the
// bus). A listening group registers each new entry at once; StopListening
// removes every entry from the bus and StartListening puts them back, in the
// order of the group's set. The group does no validation: the bus validates
// (and warns) when an entry starts or stops listening. The bus must outlive
// the group, which disposes of itself when destroyed.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "events/Callback.h"
#include "events/IEventListener.h"
#include "events/IReadOnlyEventBus.h"
#include "events/detail/SlotSet.h"

namespace QModules::EventsManager {

class EventListenerGroup {
public:
    // One registration of the group.
    class AWrapper {
    public:
        virtual ~AWrapper() = default;
        virtual void StartListening() = 0;
        virtual void StopListening() = 0;
        // Equal entries register the same thing; the bus takes no part in it.
        [[nodiscard]] virtual bool Equals(const AWrapper& other) const = 0;
        [[nodiscard]] virtual std::size_t Hash() const = 0;
    };

    static constexpr std::size_t kInitialCapacity = 100;

    explicit EventListenerGroup(IReadOnlyEventBus& eventBus, bool startListening = true);
    ~EventListenerGroup();
    EventListenerGroup(const EventListenerGroup&) = delete;
    EventListenerGroup& operator=(const EventListenerGroup&) = delete;

    template <class T>
    void Add(IEventListener<T>* listener) {
        AddWrapper(MakeWrapper<T>(listener, std::nullopt));
    }
    template <class T>
    void AddToName(IEventListener<T>* listener, std::string_view name) {
        AddWrapper(MakeWrapper<T>(listener, name));
    }
    template <class T>
    void Add(Callback<void(T&)> callback) {
        AddWrapper(MakeWrapper<T>(callback, std::nullopt));
    }
    template <class T>
    void AddToName(Callback<void(T&)> callback, std::string_view name) {
        AddWrapper(MakeWrapper<T>(callback, name));
    }
    template <class T>
    void Remove(IEventListener<T>* listener) {
        Wrapper<T, IEventListener<T>*> wrapper(m_eventBus, listener, std::nullopt);
        RemoveWrapper(wrapper);
    }
    template <class T>
    void RemoveFromName(IEventListener<T>* listener, std::string_view name) {
        Wrapper<T, IEventListener<T>*> wrapper(m_eventBus, listener, name);
        RemoveWrapper(wrapper);
    }
    template <class T>
    void Remove(Callback<void(T&)> callback) {
        Wrapper<T, Callback<void(T&)>> wrapper(m_eventBus, callback, std::nullopt);
        RemoveWrapper(wrapper);
    }
    template <class T>
    void RemoveFromName(Callback<void(T&)> callback, std::string_view name) {
        Wrapper<T, Callback<void(T&)>> wrapper(m_eventBus, callback, name);
        RemoveWrapper(wrapper);
    }

    // Keeps `wrapper` unless an equal entry is there; a listening group starts it at once.
    void AddWrapper(std::unique_ptr<AWrapper> wrapper);
    // Drops the equal entry; if there was one and the group is listening,
    // `wrapper` (equal to it) stops listening.
    void RemoveWrapper(AWrapper& wrapper);

    void StartListening();
    void StopListening();
    // StopListening, then forget every entry.
    void Dispose();

    [[nodiscard]] bool IsListening() const { return m_isListening; }

private:
    // A registration of a listener object (Target = IEventListener<T>*, equal
    // when it is the same object) or of a callback (equal callbacks), unnamed
    // or to a name.
    template <class T, class Target>
    class Wrapper final : public AWrapper {
    public:
        Wrapper(IReadOnlyEventBus& eventBus, Target target, std::optional<std::string_view> name)
            : m_eventBus(eventBus), m_target(target), m_name(name) {}

        void StartListening() override {
            if (m_name) {
                m_eventBus.AddListenerToName(m_target, *m_name);
            } else {
                m_eventBus.AddListener(m_target);
            }
        }
        void StopListening() override {
            if (m_name) {
                m_eventBus.RemoveListenerFromName(m_target, *m_name);
            } else {
                m_eventBus.RemoveListener(m_target);
            }
        }
        [[nodiscard]] bool Equals(const AWrapper& other) const override {
            const auto* same = dynamic_cast<const Wrapper*>(&other);
            return same != nullptr && same->m_target == m_target && same->m_name == m_name;
        }
        [[nodiscard]] std::size_t Hash() const override { return std::hash<Target>{}(m_target); }

    private:
        IReadOnlyEventBus& m_eventBus;
        Target m_target;
        std::optional<std::string> m_name;
    };

    struct WrapperHash {
        std::size_t operator()(const AWrapper& wrapper) const { return wrapper.Hash(); }
        std::size_t operator()(const std::unique_ptr<AWrapper>& wrapper) const { return wrapper->Hash(); }
    };
    struct WrapperEqual {
        bool operator()(const std::unique_ptr<AWrapper>& stored, const AWrapper& other) const {
            return stored->Equals(other);
        }
        bool operator()(const std::unique_ptr<AWrapper>& stored, const std::unique_ptr<AWrapper>& other) const {
            return stored->Equals(*other);
        }
    };

    template <class T, class Target>
    [[nodiscard]] std::unique_ptr<AWrapper> MakeWrapper(Target target, std::optional<std::string_view> name) {
        return std::make_unique<Wrapper<T, Target>>(m_eventBus, target, name);
    }

    IReadOnlyEventBus& m_eventBus;
    detail::SlotSet<std::unique_ptr<AWrapper>, WrapperHash, WrapperEqual> m_wrappers;
    bool m_isListening;
};

}  // namespace QModules::EventsManager
