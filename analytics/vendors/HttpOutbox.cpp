/*
 * Queues bodies in m_items and lets one worker send the front one over a reused curl handle,
 * removing it only after delivery, refusal or its last attempt. Post() and FlushNow() change the
 * queue under m_mutex and wake the worker; Run() gives that mutex up while Send() or the answer
 * handler runs, so callers do not wait for the network. Send() turns curl and HTTP results into an
 * Outcome, and Run() decides what it means for the queue. Shutdown needs two flags: m_stopping,
 * guarded by the mutex, for the waits, and the atomic m_abort for a transfer in flight.
 */
#include "analytics/vendors/HttpOutbox.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace QModules::Analytics::Vendors {

namespace {

using Engine::LogLevel;

// An answer longer than this is cut: the clients only read small JSON answers.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;
constexpr const char* kUserAgent = "QModules-Analytics/" Q_PRODUCT_VERSION;

void InitializeCurlOnce() {
    // curl_global_init is not safe against other threads starting transfers,
    // so it runs before the first worker exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Returns the full size even when the text is cut, because curl takes a smaller number as a write
// error and fails the transfer. With 1,048,000 bytes held and 1,000 arriving, 576 are appended and
// 1,000 are reported.
std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* target) {
    auto& answer = *static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    answer.append(data, std::min(bytes, kMaxAnswerBytes - std::min(answer.size(), kMaxAnswerBytes)));
    return bytes;
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Send() maps
// to Aborted.
int AbortWhenStopping(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.starts_with("127.");
}

// Failures that another attempt cannot mend.
bool IsPermanent(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return true;
        default:
            return false;
    }
}

// A 503 is tried again, while a 404 is not.
bool IsRetryableStatus(long status) { return status == 408 || status == 429 || (status >= 500 && status < 600); }

}  // namespace

std::optional<std::string> HttpOutbox::ProblemWithUrl(std::string_view url) {
    InitializeCurlOnce();
    const std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    // The view need not end in a zero byte, hence the copy. Without a flag to guess the scheme,
    // "example.com/x" already fails here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return "not a valid URL";
    }
    char* rawScheme = nullptr;
    char* rawHost = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0);
    const std::unique_ptr<char, CurlStringDeleter> scheme(rawScheme);
    curl_url_get(parsed.get(), CURLUPART_HOST, &rawHost, 0);
    const std::unique_ptr<char, CurlStringDeleter> host(rawHost);
    // Points into the string that `scheme` owns, and is empty when curl gave no scheme.
    const std::string_view schemeText = scheme ? scheme.get() : "";
    if (schemeText == "https") return std::nullopt;
    if (schemeText == "http" && host && IsLoopbackHost(host.get())) return std::nullopt;
    if (schemeText == "http") return "plain http is only allowed to this machine; use https";
    return "only http and https are supported";
}

HttpOutbox::HttpOutbox(DeliveryOptions options, ClientLog log, AnswerHandler onAnswer)
    : m_options(std::move(options)), m_log(std::move(log)), m_onAnswer(std::move(onAnswer)) {
    InitializeCurlOnce();
    m_worker = std::thread([this] { Run(); });
}

HttpOutbox::~HttpOutbox() {
    std::size_t undelivered = 0;
    {
        // Setting m_stopping under the mutex keeps the worker from missing it between testing its
        // wait condition and falling asleep. The count includes a body in flight, and the worker
        // pops nothing more once it sees the flag.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        undelivered = m_items.size();
    }
    // Has to be set before the join, or the join could last until the current transfer ends or
    // times out.
    m_abort = true;
    m_wake.notify_all();
    m_worker.join();
    if (undelivered > 0) {
        m_log.Write(LogLevel::Warning, fmt::format("{} undelivered record(s) dropped at shutdown", undelivered));
    }
}

bool HttpOutbox::Post(std::string body) {
    {
        const std::lock_guard lock(m_mutex);
        // A body being sent or waiting for its backoff still takes up a place, since it stays in
        // the queue until it is settled.
        if (m_items.size() < m_options.outboxCapacity) {
            m_items.push_back({std::move(body)});
            m_wake.notify_all();
            return true;
        }
    }
    m_log.Write(LogLevel::Warning,
                fmt::format("outbox full ({} records waiting): record dropped", m_options.outboxCapacity));
    return false;
}

void HttpOutbox::FlushNow() {
    {
        const std::lock_guard lock(m_mutex);
        // Only the waiting time is cleared. The attempts already made still count towards
        // maxAttempts.
        for (Item& item : m_items) item.notBefore = {};
    }
    m_wake.notify_all();
}

HttpOutbox::SteadyClock::duration HttpOutbox::Backoff(int failedAttempts) const {
    // The first failure gives 2^0, so the plain delay: with retryDelaySeconds at 2 the waits are
    // 2, 4, 8 and so on up to the cap. Capping before the cast also keeps a huge power from
    // overflowing the clock's integer duration; a negative setting becomes no wait.
    const double seconds = std::min(m_options.retryDelaySeconds * std::pow(2.0, failedAttempts - 1),
                                    DeliveryOptions::kMaxRetryDelaySeconds);
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
}

void HttpOutbox::Run() {
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_items.empty(); });
        if (m_stopping) return;
        if (SteadyClock::now() < m_items.front().notBefore) {
            // The condition reads notBefore afresh at each wake-up, so FlushNow() can end the wait
            // early and a Post() behind the front body does not. The loop then starts over, to
            // check m_stopping before sending.
            m_wake.wait_until(lock, m_items.front().notBefore,
                              [this] { return m_stopping || SteadyClock::now() >= m_items.front().notBefore; });
            continue;
        }
        // Only this thread changes or removes the front item's body.
        const std::string& body = m_items.front().body;
        // Post() may append during the transfer: push_back on a deque leaves references to its
        // elements valid, so `body` still holds.
        lock.unlock();
        std::string answer;
        std::string problem;
        // A missing curl handle counts as a failed attempt, so such bodies also run out of
        // attempts instead of staying for ever.
        const Outcome outcome = curl ? Send(curl.get(), body, answer, problem) : Outcome::Retry;
        if (!curl) problem = "the transfer could not be set up";
        lock.lock();
        // Returns without popping, because the destructor has already counted this body as
        // undelivered.
        if (outcome == Outcome::Aborted || m_stopping) return;

        Item& item = m_items.front();
        ++item.attempts;
        // With maxAttempts at 3, the first and second failures are retried and the third falls
        // through to the drop below.
        if (outcome == Outcome::Retry && item.attempts < m_options.maxAttempts) {
            const SteadyClock::duration wait = Backoff(item.attempts);
            item.notBefore = SteadyClock::now() + wait;
            m_log.Write(LogLevel::Warning,
                        fmt::format("delivery failed (attempt {} of {}), retrying in {} s: {}", item.attempts,
                                    m_options.maxAttempts, std::chrono::duration<double>(wait).count(), problem));
            continue;
        }
        if (outcome != Outcome::Delivered) {
            m_log.Write(LogLevel::Warning,
                        fmt::format("record dropped after {} attempt(s): {}", item.attempts, problem));
        }
        m_items.pop_front();
        // The body is popped first and the mutex released, so the handler finds the queue in order
        // and may call Post(), which would otherwise deadlock on the mutex.
        if (outcome == Outcome::Delivered && m_onAnswer) {
            lock.unlock();
            m_onAnswer(answer);
            lock.lock();
        }
    }
}

HttpOutbox::Outcome HttpOutbox::Send(void* handle, const std::string& body, std::string& answer, std::string& problem) {
    CURL* curl = static_cast<CURL*>(handle);
    // Clears the options of the previous body but keeps open connections, so the next post to the
    // server can reuse one.
    curl_easy_reset(curl);
    const std::unique_ptr<curl_slist, CurlListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    char errorText[CURL_ERROR_SIZE] = {};
    // Curl reads a time-out of 0 as no limit or its own default, so the floor is 1 ms. A setting
    // of 2.5 gives 2500, for connecting and for the whole transfer alike.
    const auto timeout = static_cast<long>(std::max(m_options.timeoutSeconds, 0.001) * 1000.0);

    curl_easy_setopt(curl, CURLOPT_URL, m_options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals cannot time out a transfer on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl does not copy this data, so `body` must stay unchanged until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // Curl calls the progress function only when this is 0; without it m_abort would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_abort);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_ABORTED_BY_CALLBACK) return Outcome::Aborted;
    if (code != CURLE_OK) {
        problem = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return IsPermanent(code) ? Outcome::Rejected : Outcome::Retry;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status < 300) return Outcome::Delivered;
    problem = fmt::format("HTTP {}", status);
    // Redirects are not followed, so a 3xx is Rejected like a refused request.
    return IsRetryableStatus(status) ? Outcome::Retry : Outcome::Rejected;
}

}  // namespace QModules::Analytics::Vendors
