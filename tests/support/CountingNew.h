#pragma once
// Heap allocations made through operator new so far in this program, for
// tests that show a hot path does not allocate. Link q_counting_new.

#include <cstddef>

namespace Testing {

[[nodiscard]] std::size_t AllocationCount();

} // namespace Testing
