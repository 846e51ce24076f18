#pragma once
// DataError: a file or an input that cannot be used as it is (missing,
// unreadable, malformed, or a value of the wrong type). The message names the
// file and, where there is one, the field: it is written for the person who
// has to fix the file, so callers pass it on unchanged.

#include <stdexcept>

namespace Engine {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
