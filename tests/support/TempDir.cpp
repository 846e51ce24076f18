/*
 * Creates a uniquely named directory and later removes the whole tree, ignoring errors.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qgame-test-XXXXXX").string();
    // mkdtemp fills in the final name in place, so pattern must be writable.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace Testing
