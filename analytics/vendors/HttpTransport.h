#pragma once
// HttpTransport: one POST at a time to a vendor's server over libcurl, for a
// client's worker thread. TLS peers and host names are always verified;
// plain http is refused unless the URL's host is this machine.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QModules::Analytics::Vendors {

struct HttpRequest {
    std::string url;
    std::string contentType;
    std::string body;
    // Further header lines ("Authorization: Bearer ..."); they may carry
    // secrets and are never logged.
    std::vector<std::string> headers;
};

struct HttpResult {
    enum class Kind {
        Answered,          // the server answered; see status
        NetworkError,      // no connection, a reset, a broken transfer
        TimedOut,          // no answer within the time-out
        CertificateError,  // the server's certificate does not verify
        Aborted,           // the owner stopped the transfer
    };
    Kind kind = Kind::NetworkError;
    long status = 0;
    std::string body;
    // The Retry-After header as the server gave it, in seconds from now
    // (RetryAfterSeconds); unbounded: the caller bounds it.
    std::optional<double> retryAfterSeconds;
    // Whether the whole request left this machine, so that the server may
    // have acted on it although no answer says so. False when the answer
    // proves it did not (no connection, or the body was not all sent).
    bool requestSent = false;
    // What went wrong, for the log.
    std::string problem;
};

class HttpTransport {
public:
    // Why `url` cannot be used (not http or https, or plain http to another
    // machine, which would expose the client's secrets), or none. This
    // machine is a loopback address (127.0.0.0/8, ::1) or "localhost", as
    // the parsed URL names its host: "127.0.0.1.example.invalid" is not.
    [[nodiscard]] static std::optional<std::string> ProblemWithUrl(std::string_view url);
    // The URL's path ("/2/httpapi"); empty when it does not parse.
    [[nodiscard]] static std::string PathOf(std::string_view url);
    // A Retry-After value in seconds from now: a number of seconds (which
    // may be negative, huge or infinite: the caller bounds it) or an HTTP
    // date. None for anything else, "nan" included.
    [[nodiscard]] static std::optional<double> RetryAfterSeconds(std::string_view value);

    // A transfer in progress ends soon after `abort` becomes true; `abort`
    // must outlive the transport. `reuseConnections` false opens a
    // connection for every request: libcurl sends a request again on its
    // own when a kept-alive connection breaks before the answer, which only
    // a service that deduplicates may be sent.
    HttpTransport(double timeoutSeconds, const std::atomic<bool>& abort, bool reuseConnections = true);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // The body is sent from `request` itself, not copied.
    [[nodiscard]] HttpResult Post(const HttpRequest& request);

private:
    // Runs the transfer of the easy handle in the multi handle (CURL*,
    // CURLM*, kept out of this header); CURLE_ABORTED_BY_CALLBACK when
    // stopped.
    [[nodiscard]] int PerformTransfer(void* easy, void* multi) const;

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    long m_timeoutMilliseconds;
    const std::atomic<bool>& m_abort;
    bool m_reuseConnections;
};

}  // namespace QModules::Analytics::Vendors
