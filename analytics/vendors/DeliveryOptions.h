#pragma once
// DeliveryOptions: how a substitute vendor client hands its records to its
// service over HTTP.

#include <cstddef>
#include <string>

namespace QModules::Analytics::Vendors {

struct DeliveryOptions {
    // The service's endpoint; empty switches delivery off, so that the
    // client only logs what it would send. https is required unless the
    // host is this machine (a test or a local relay).
    std::string url;
    // One attempt, connection included, ends after this long.
    double timeoutSeconds = 10.0;
    // Attempts per record before it is dropped.
    int maxAttempts = 5;
    // Wait after the first failed attempt; it doubles after each further
    // failure, up to kMaxRetryDelaySeconds.
    double retryDelaySeconds = 2.0;
    // Records waiting in memory; a record beyond that is dropped.
    std::size_t outboxCapacity = 500;

    static constexpr double kMaxRetryDelaySeconds = 60.0;
};

}  // namespace QModules::Analytics::Vendors
