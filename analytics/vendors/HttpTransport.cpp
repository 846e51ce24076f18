#include "analytics/vendors/HttpTransport.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <mutex>

namespace QModules::Analytics::Vendors {

namespace {

// An answer longer than this is cut: the clients only read small JSON answers.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;
constexpr const char* kUserAgent = "QModules-Analytics/" QGAME_VERSION;

void InitializeCurlOnce() {
    // curl_global_init is not safe against other threads starting transfers,
    // so it runs before the first transport exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Reports every byte as taken even when it stores fewer, since curl fails a transfer whose
// callback returns less than it was given.
std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* target) {
    auto& answer = *static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    answer.append(data, std::min(bytes, kMaxAnswerBytes - std::min(answer.size(), kMaxAnswerBytes)));
    return bytes;
}

std::size_t CollectRetryAfter(char* data, std::size_t size, std::size_t count, void* target) {
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    constexpr std::string_view kName = "retry-after:";
    if (line.size() > kName.size() &&
        std::equal(kName.begin(), kName.end(), line.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
        line.remove_prefix(kName.size());
        *static_cast<std::optional<double>*>(target) = HttpTransport::RetryAfterSeconds(line);
    }
    return bytes;
}

constexpr int kAbortPollMilliseconds = 20;

bool IsLoopbackHost(std::string_view host) {
    std::string name(host);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "localhost") return true;
    // curl gives an IPv6 host in brackets.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A certificate failure gets its own Kind so that the caller can tell it from a passing network
// fault. Other TLS errors, such as a failed handshake, count as network errors.
bool IsCertificateProblem(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A multi handle around the easy one, so that a wait for the network can be
// cut short within kAbortPollMilliseconds when the owner stops.
struct HttpTransport::Handle {
    CURL* curl = nullptr;
    CURLM* multi = nullptr;
    ~Handle() {
        // The easy handle goes before the multi handle, the order libcurl asks for. Either may be
        // null when its creation failed.
        if (curl != nullptr) curl_easy_cleanup(curl);
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};

std::optional<double> HttpTransport::RetryAfterSeconds(std::string_view value) {
    value = TrimSpaces(value);
    if (value.empty()) return std::nullopt;
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (end == value.data() + value.size()) {
        // from_chars gives a huge value as infinity (result_out_of_range
        // leaves it unset): either way the caller's bound applies.
        if (error == std::errc::result_out_of_range) return value.front() == '-' ? -HUGE_VAL : HUGE_VAL;
        if (error == std::errc() && !std::isnan(seconds)) return seconds;
        return std::nullopt;
    }
    // An HTTP date.
    const std::string text(value);
    const std::time_t at = curl_getdate(text.c_str(), nullptr);
    if (at == -1) return std::nullopt;
    return std::difftime(at, std::time(nullptr));
}

std::string HttpTransport::PathOf(std::string_view url) {
    InitializeCurlOnce();
    const std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return {};
    char* rawPath = nullptr;
    curl_url_get(parsed.get(), CURLUPART_PATH, &rawPath, 0);
    const std::unique_ptr<char, CurlStringDeleter> path(rawPath);
    return path ? path.get() : "";
}

std::optional<std::string> HttpTransport::ProblemWithUrl(std::string_view url) {
    InitializeCurlOnce();
    const std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return "not a valid URL";
    }
    char* rawScheme = nullptr;
    char* rawHost = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0);
    // Owning the text at once frees it on every return path; a null pointer is simply not freed.
    const std::unique_ptr<char, CurlStringDeleter> scheme(rawScheme);
    curl_url_get(parsed.get(), CURLUPART_HOST, &rawHost, 0);
    const std::unique_ptr<char, CurlStringDeleter> host(rawHost);
    const std::string_view schemeText = scheme ? scheme.get() : "";
    if (schemeText == "https") return std::nullopt;
    if (schemeText == "http" && host && IsLoopbackHost(host.get())) return std::nullopt;
    if (schemeText == "http") return "plain http is only allowed to this machine; use https";
    return "only http and https are supported";
}

HttpTransport::HttpTransport(double timeoutSeconds, const std::atomic<bool>& abort, bool reuseConnections)
    : m_handle(std::make_unique<Handle>()),
      m_timeoutMilliseconds(static_cast<long>(std::clamp(timeoutSeconds, 0.001, 3600.0) * 1000.0)),
      m_abort(abort),
      m_reuseConnections(reuseConnections) {
    InitializeCurlOnce();
    m_handle->curl = curl_easy_init();
    m_handle->multi = curl_multi_init();
}

// Defined here because destroying the unique_ptr needs the complete Handle type, which the header
// only declares.
HttpTransport::~HttpTransport() = default;

int HttpTransport::PerformTransfer(void* easy, void* multiHandle) const {
    CURL* curl = static_cast<CURL*>(easy);
    CURLM* multi = static_cast<CURLM*>(multiHandle);
    curl_multi_add_handle(multi, curl);
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    // Starts at 1 so that the loop is entered; if the flag is already set, nothing is sent and the
    // result is an abort.
    int running = 1;
    while (running > 0 && !m_abort) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        // Returns early when the connection has something to do, so the limit bounds how late an
        // abort is noticed and does not slow the transfer.
        if (running > 0) curl_multi_poll(multi, nullptr, 0, kAbortPollMilliseconds, nullptr);
    }
    int waiting = 0;
    // The outcome of a finished transfer arrives only as a message in this queue, not from
    // curl_multi_perform.
    while (const CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
    }
    // Still above 0 only when the loop was left early. A transfer that finished just as the flag
    // was set has 0 here and keeps its real result.
    if (running > 0) code = CURLE_ABORTED_BY_CALLBACK;
    // The handle must be detached before the next call can add it again. The connection stays in
    // the multi handle's pool for reuse.
    curl_multi_remove_handle(multi, curl);
    return static_cast<int>(code);
}

HttpResult HttpTransport::Post(const HttpRequest& request) {
    HttpResult result;
    CURL* curl = m_handle->curl;
    CURLM* multi = m_handle->multi;
    if (curl == nullptr || multi == nullptr) {
        result.problem = "the transfer could not be set up";
        return result;
    }
    curl_easy_reset(curl);
    const std::string contentType = "Content-Type: " + request.contentType;
    std::unique_ptr<curl_slist, CurlListDeleter> headers(curl_slist_append(nullptr, contentType.c_str()));
    // No "Expect: 100-continue": it would cost a round trip for every body
    // over a kilobyte.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    for (const std::string& header : request.headers) headers.reset(curl_slist_append(headers.release(), header.c_str()));
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals cannot time out a transfer on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectRetryAfter);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.retryAfterSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (!m_reuseConnections) {
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }

    const auto code = static_cast<CURLcode>(PerformTransfer(curl, multi));
    // Connected and every byte of the body handed to the network.
    curl_off_t uploaded = 0;
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    result.requestSent = pretransfer > 0 && uploaded >= static_cast<curl_off_t>(request.body.size());
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.kind = HttpResult::Kind::Aborted;
        return result;
    }
    if (code != CURLE_OK) {
        result.kind = IsCertificateProblem(code)            ? HttpResult::Kind::CertificateError
                      : code == CURLE_OPERATION_TIMEDOUT ? HttpResult::Kind::TimedOut
                                                          : HttpResult::Kind::NetworkError;
        result.problem = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return result;
    }
    result.kind = HttpResult::Kind::Answered;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

}  // namespace QModules::Analytics::Vendors
