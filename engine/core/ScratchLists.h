#pragma once
// ScratchLists<T>: working lists that keep their storage from one use to the
// next, for code that needs a list per call and may be re-entered while it
// holds one (a hook run from the list's walk can start the same walk again).
// Each nesting depth has its own list; a lease hands out the list of its
// depth, empty, and gives the depth back when it ends. Main thread only.

#include <cstddef>
#include <deque>
#include <vector>

namespace Engine {

template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : m_owner(owner), m_list(owner.Take()) {}
        ~Lease() { m_owner.Give(m_list); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        [[nodiscard]] std::vector<T>& operator*() const { return m_list; }
        [[nodiscard]] std::vector<T>* operator->() const { return &m_list; }

    private:
        ScratchLists& m_owner;
        std::vector<T>& m_list;
    };

private:
    std::vector<T>& Take() {
        // A deque keeps the outer depths' lists in place while a deeper one is added.
        if (m_inUse == m_lists.size()) m_lists.emplace_back();
        return m_lists[m_inUse++];
    }
    void Give(std::vector<T>& list) {
        list.clear();
        --m_inUse;
    }

    std::deque<std::vector<T>> m_lists;
    std::size_t m_inUse = 0;
};

}  // namespace Engine
