#pragma once
// CoreAllocator<T>: places tween cores (and their shared_ptr counts) in the
// tween manager's pool instead of on the heap; a busy frame starts and ends
// thousands of short tweens. Each core's count keeps a share of the pool, so
// a handle may hold its core beyond the runtime that made it.

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>

namespace Engine::detail {

template <class T>
class CoreAllocator {
public:
    using value_type = T;

    explicit CoreAllocator(std::shared_ptr<std::pmr::memory_resource> memory) : m_memory(std::move(memory)) {}
    template <class U>
    explicit(false) CoreAllocator(const CoreAllocator<U>& other) : m_memory(other.memory()) {}

    [[nodiscard]] T* allocate(std::size_t count) {
        return static_cast<T*>(m_memory->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t count) { m_memory->deallocate(pointer, count * sizeof(T), alignof(T)); }

    [[nodiscard]] const std::shared_ptr<std::pmr::memory_resource>& memory() const { return m_memory; }

    template <class U>
    friend bool operator==(const CoreAllocator& a, const CoreAllocator<U>& b) {
        return a.m_memory == b.memory();
    }

private:
    std::shared_ptr<std::pmr::memory_resource> m_memory;
};

}  // namespace Engine::detail
