/*
 * Builds type descriptors: a dotted name, a process-wide number and a flat list of ancestors
 * copied from the base, so ancestry checks need no walk up the chain.
 */
#include "events/EventType.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace QModules::EventsManager {
namespace {

std::string QualifiedNameOf(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    // Falls back to the raw type name when demangling fails. The loop then turns "A::B::C" into
    // "A.B.C".
    const std::string_view readable = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(readable.size());
    for (std::size_t at = 0; at < readable.size(); ++at) {
        if (readable.compare(at, 2, "::") == 0) {
            name += '.';
            ++at;
        } else {
            name += readable[at];
        }
    }
    return name;
}

// Relaxed order is enough because the numbers need only be unique.
std::size_t NextIndex() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// The base descriptor must be complete by now, since its list is copied once.
EventType::EventType(const std::type_info& type, const EventType* base)
    : m_qualifiedName(QualifiedNameOf(type)), m_index(NextIndex()) {
    if (base == nullptr) return;
    m_hierarchy.reserve(base->m_hierarchy.size() + 1);
    m_hierarchy.push_back(base);
    m_hierarchy.insert(m_hierarchy.end(), base->m_hierarchy.begin(), base->m_hierarchy.end());
}

// Comparing addresses works because each type has one descriptor.
bool EventType::IsAncestor(const EventType& other) const {
    return std::ranges::find(m_hierarchy, &other) != m_hierarchy.end();
}

}  // namespace QModules::EventsManager
