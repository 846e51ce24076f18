#include "analytics/vendors/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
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
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        double seconds = 0.0;
        // Only the seconds form; an HTTP date falls back to the backoff.
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), seconds);
        if (error == std::errc() && seconds >= 0.0) *static_cast<std::optional<double>*>(target) = seconds;
    }
    return bytes;
}

constexpr int kAbortPollMilliseconds = 20;

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.starts_with("127.");
}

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
        if (curl != nullptr) curl_easy_cleanup(curl);
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};

std::optional<std::string> HttpTransport::ProblemWithUrl(std::string_view url) {
    InitializeCurlOnce();
    const std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return "not a valid URL";
    }
    char* rawScheme = nullptr;
    char* rawHost = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0);
    const std::unique_ptr<char, CurlStringDeleter> scheme(rawScheme);
    curl_url_get(parsed.get(), CURLUPART_HOST, &rawHost, 0);
    const std::unique_ptr<char, CurlStringDeleter> host(rawHost);
    const std::string_view schemeText = scheme ? scheme.get() : "";
    if (schemeText == "https") return std::nullopt;
    if (schemeText == "http" && host && IsLoopbackHost(host.get())) return std::nullopt;
    if (schemeText == "http") return "plain http is only allowed to this machine; use https";
    return "only http and https are supported";
}

HttpTransport::HttpTransport(double timeoutSeconds, const std::atomic<bool>& abort)
    : m_handle(std::make_unique<Handle>()),
      m_timeoutMilliseconds(static_cast<long>(std::max(timeoutSeconds, 0.001) * 1000.0)),
      m_abort(abort) {
    InitializeCurlOnce();
    m_handle->curl = curl_easy_init();
    m_handle->multi = curl_multi_init();
}

HttpTransport::~HttpTransport() = default;

int HttpTransport::PerformTransfer(void* easy, void* multiHandle) const {
    CURL* curl = static_cast<CURL*>(easy);
    CURLM* multi = static_cast<CURLM*>(multiHandle);
    curl_multi_add_handle(multi, curl);
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (running > 0 && !m_abort) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running > 0) curl_multi_poll(multi, nullptr, 0, kAbortPollMilliseconds, nullptr);
    }
    int waiting = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
    }
    if (running > 0) code = CURLE_ABORTED_BY_CALLBACK;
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
    const std::unique_ptr<curl_slist, CurlListDeleter> headers(curl_slist_append(nullptr, contentType.c_str()));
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

    const auto code = static_cast<CURLcode>(PerformTransfer(curl, multi));
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.kind = HttpResult::Kind::Aborted;
        return result;
    }
    if (code != CURLE_OK) {
        result.kind = IsCertificateProblem(code) ? HttpResult::Kind::CertificateError : HttpResult::Kind::NetworkError;
        result.problem = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return result;
    }
    result.kind = HttpResult::Kind::Answered;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

}  // namespace QModules::Analytics::Vendors
