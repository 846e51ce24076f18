#pragma once
// DeliveryProgress: how far a service's client has got with what it was
// handed: records handed to it so far, and how many of the first ones are
// safe from a kill (stored in its outbox, or never to be stored). A caller
// that must not lose a record keeps its own copy until `stored` has reached
// the record's number.

#include <cstdint>

namespace QModules::Analytics {

struct DeliveryProgress {
    std::uint64_t handedOver = 0;
    std::uint64_t stored = 0;
};

}  // namespace QModules::Analytics
