/*
 * Ends a run by printing the finding to stderr and aborting; the view's length is passed because
 * it need not be null-terminated.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void Finding(std::string_view what) {
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace Fuzz
