#pragma once
// IWireFormat: what one service asks of a request and says in its answers.
// The DeliveryWorker applies the rules every service shares (retry network
// errors, time-outs, 429 and 5xx; halve a batch on 413 or a time-out; keep
// the records on any other refusal unless the format calls it final); a
// format builds the request from stored records, names the records a 400
// rejects, and says what its service makes of a repeated record. Called on
// the worker thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/vendors/HttpTransport.h"

namespace QModules::Analytics::Vendors {

class IWireFormat {
public:
    // A server's request-body limits that apply when no setting overrides
    // them.
    static constexpr std::size_t kOneMegabyte = 1'000'000;

    // One request being filled with the oldest stored records, one at a
    // time, so that the body is the only copy of them.
    class Batch {
    public:
        enum class Added {
            Taken,
            // Not taken: the request already carries all it may (records or
            // bytes). A first record that is Full can never be sent.
            Full,
            // Not a record of this service (not JSON, or not its shape):
            // never sent.
            Invalid,
        };
        struct Offer {
            Added added = Added::Taken;
            // How the log names the record: its event type or its kind.
            std::string label;
        };

        virtual ~Batch() = default;
        virtual Offer Add(std::string_view record) = 0;
        // What Add answers for a record it cannot use: named by its start.
        [[nodiscard]] static Offer Unusable(std::string_view record) {
            return {Added::Invalid, std::string(record.substr(0, 80))};
        }
        // The request with every record taken, in order. Called once.
        [[nodiscard]] virtual HttpRequest Finish() = 0;
    };

    virtual ~IWireFormat() = default;

    // Records one request may carry.
    [[nodiscard]] virtual std::size_t maxBatch() const = 0;
    // The largest body the service takes at `url` (by its path).
    [[nodiscard]] virtual std::size_t maxBodyBytes(std::string_view url) const {
        static_cast<void>(url);
        return kOneMegabyte;
    }
    // A request to `url` of at most `maxRecords` records and `maxBytes`
    // bytes of body.
    [[nodiscard]] virtual std::unique_ptr<Batch> StartBatch(const std::string& url, std::size_t maxRecords,
                                                            std::size_t maxBytes) const = 0;

    // The records (indices into the batch) a refusal answer names as
    // invalid, each with the reason the server gave; empty when it names
    // none.
    [[nodiscard]] virtual std::vector<std::pair<std::size_t, std::string>> InvalidRecords(
        const std::string& answer, std::size_t batchSize) const {
        static_cast<void>(answer);
        static_cast<void>(batchSize);
        return {};
    }
    // Whether a refusal for good blames the request rather than any record in
    // it (a key missing from the settings): the records are kept, and the
    // client backs off as after any other refusal.
    [[nodiscard]] virtual bool BlamesTheRequest(const std::string& answer) const {
        static_cast<void>(answer);
        return false;
    }
    // Whether the service ignores a record it has counted before (by an id
    // the record carries), so that sending again a request that may have
    // arrived costs nothing. A service that does not is never sent such a
    // request again: the records are dropped with a warning instead.
    [[nodiscard]] virtual bool deduplicates() const { return true; }
    // Whether an answer with `status` refuses the batch for good: the named
    // records (or the batch split in halves down to the one refused) are
    // dropped and the rest go on. Other refusals keep the records.
    [[nodiscard]] virtual bool refusesForGood(long status) const { return status == 400; }
    // The wait the service asks for after a 429 without a Retry-After.
    [[nodiscard]] virtual double tooManyRequestsSeconds() const { return 0.0; }
};

}  // namespace QModules::Analytics::Vendors
