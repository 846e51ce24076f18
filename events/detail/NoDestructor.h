#pragma once
// Holds a process-wide object that is never destroyed, so that objects torn down
// during static destruction (an event, a listener group) can still reach it.

#include <utility>

namespace QModules::EventsManager::detail {

template <class T>
class NoDestructor {
public:
    template <class... Args>
    explicit NoDestructor(Args&&... args) : m_value(std::forward<Args>(args)...) {}
    ~NoDestructor() {}
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    [[nodiscard]] T& operator*() { return m_value; }
    [[nodiscard]] T* operator->() { return &m_value; }

private:
    union {
        T m_value;
    };
};

}  // namespace QModules::EventsManager::detail
