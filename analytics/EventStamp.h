#pragma once
// EventStamp: what makes one reported event itself on its way to the
// services: an id (a service that deduplicates counts the event once under
// it, and a client's outbox stores it once), the moment it was reported and
// the analytics session it belongs to. The module makes it when it first
// meets the event, and the persistent queue keeps it with the event, so that
// a queue replayed after a kill sends the same ids.

#include <cstddef>
#include <cstdint>
#include <string>

#include "analytics/UtcTime.h"

namespace QModules::Analytics {

struct EventStamp {
    static constexpr std::int64_t kNoSession = -1;
    // A stored id longer than this is not taken for one.
    static constexpr std::size_t kMaxInsertIdLength = 64;

    std::string insertId;
    UtcTime reportedAt;
    // The session's start in Unix milliseconds (the session tracker's
    // lastSessionDateTime); kNoSession when none was open.
    std::int64_t sessionId = kNoSession;
};

}  // namespace QModules::Analytics
