#pragma once
// IWireFormat: what one service asks of a request and says in its answers.
// The DeliveryWorker applies the rules every service shares (retry network
// errors, time-outs, 429 and 5xx; halve a batch on 413; keep the records on
// any other refusal); a format adds the request's form and the records a
// 400 names as invalid. Called on the worker thread only.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "analytics/vendors/HttpTransport.h"

namespace QModules::Analytics::Vendors {

class IWireFormat {
public:
    virtual ~IWireFormat() = default;

    // Records one request may carry.
    [[nodiscard]] virtual std::size_t maxBatch() const = 0;
    // The request that carries `records` (stored texts, oldest first) to the
    // server at `url`.
    [[nodiscard]] virtual HttpRequest Request(const std::string& url,
                                              const std::vector<const std::string*>& records) const = 0;
    // The records (indices into the batch) a 400 answer rejects, each with
    // the reason the server gave; empty when the answer names none.
    [[nodiscard]] virtual std::vector<std::pair<std::size_t, std::string>> InvalidRecords(
        const std::string& answer, std::size_t batchSize) const {
        static_cast<void>(answer);
        static_cast<void>(batchSize);
        return {};
    }
};

}  // namespace QModules::Analytics::Vendors
