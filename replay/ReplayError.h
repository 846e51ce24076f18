#pragma once
// ReplayError: a replay file that cannot be played: unreadable, damaged,
// of another format, or made by another game version or with other
// designer data. The message names the file and what is wrong, written for
// the person who sent or received the file.

#include <stdexcept>

namespace Replay {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Replay
