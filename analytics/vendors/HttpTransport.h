#pragma once
// HttpTransport: one POST at a time to a vendor's server over libcurl, for a
// client's worker thread. TLS peers and host names are always verified;
// plain http is refused unless the host is this machine.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QModules::Analytics::Vendors {

struct HttpRequest {
    std::string url;
    std::string contentType;
    std::string body;
};

struct HttpResult {
    enum class Kind {
        Answered,          // the server answered; see status
        NetworkError,      // no connection, a time-out, a broken transfer
        CertificateError,  // the server's certificate does not verify
        Aborted,           // the owner stopped the transfer
    };
    Kind kind = Kind::NetworkError;
    long status = 0;
    std::string body;
    // From a Retry-After header given in seconds.
    std::optional<double> retryAfterSeconds;
    // What went wrong, for the log.
    std::string problem;
};

class HttpTransport {
public:
    // Why `url` cannot be used (not http or https, or plain http to another
    // machine, which would expose the client's secrets), or none.
    [[nodiscard]] static std::optional<std::string> ProblemWithUrl(std::string_view url);

    // A transfer in progress ends soon after `abort` becomes true; `abort`
    // must outlive the transport.
    HttpTransport(double timeoutSeconds, const std::atomic<bool>& abort);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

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
};

}  // namespace QModules::Analytics::Vendors
