#include "tests/support/FaultServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace QTesting {

namespace {

constexpr int kPollMilliseconds = 20;
// Small, so that a slow reader makes the client wait instead of the kernel
// taking the whole body at once.
constexpr int kReceiveBuffer = 16 * 1024;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

std::map<std::string, std::string> DecodeForm(std::string_view body) {
    std::map<std::string, std::string> form;
    while (!body.empty()) {
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) form[PercentDecode(pair.substr(0, equals))] = PercentDecode(pair.substr(equals + 1));
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return form;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Answer";
    }
}

// A reset instead of an orderly close: the peer sees ECONNRESET.
void Reset(int fd) {
    const linger abort{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    ::close(fd);
}

}  // namespace

struct FaultServer::Impl {
    int listener = -1;
    int port = 0;
    std::chrono::steady_clock::time_point deadline;
    std::atomic<bool> stopping{false};
    std::thread acceptor;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Request> requests;
    std::size_t read = 0;  // requests whose body has been read, or cut off
    Responder responder;
    Responder headerResponder;
    bool held = false;
    std::vector<int> connections;
    std::vector<std::thread> workers;

    void Accept();
    void Serve(int fd);
    // Waits until `fd` can be read; false once the server stops or the wait fails.
    bool Readable(int fd) const;
    // Reads into `buffer` (appends); false at the end of the connection or a stop.
    bool ReadSome(int fd, std::string& buffer, std::size_t most) const;
    // Reads a request's line and headers and nothing after them, so that its
    // body is read as the answer says; false at the end or a stop.
    bool ReadHead(int fd, std::string& head) const;
    bool SendAll(int fd, std::string_view data) const;
    void CloseConnections();
    void Forget(int fd);
};

FaultServer::FaultServer(std::chrono::seconds lifetime) : m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    impl.deadline = std::chrono::steady_clock::now() + lifetime;
    impl.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (impl.listener < 0) throw std::runtime_error("the fault server cannot make a socket");
    const int yes = 1;
    setsockopt(impl.listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    setsockopt(impl.listener, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof(kReceiveBuffer));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(impl.listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(impl.listener, 64) != 0 ||
        ::getsockname(impl.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(impl.listener);
        throw std::runtime_error("the fault server found no free port");
    }
    impl.port = ntohs(address.sin_port);
    impl.acceptor = std::thread([&impl] { impl.Accept(); });
}

FaultServer::~FaultServer() { Stop(); }

int FaultServer::port() const { return m_impl->port; }

std::string FaultServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

void FaultServer::Respond(Responder responder) {
    const std::lock_guard lock(m_impl->mutex);
    m_impl->responder = std::move(responder);
}

void FaultServer::RespondToHeaders(Responder responder) {
    const std::lock_guard lock(m_impl->mutex);
    m_impl->headerResponder = std::move(responder);
}

void FaultServer::Script(std::vector<Answer> answers) {
    const auto inTurn = [answers = std::move(answers)](std::size_t index, const Request&) {
        return index < answers.size() ? answers[index] : Answer{};
    };
    Respond(inTurn);
    RespondToHeaders(inTurn);
}

void FaultServer::Hold() {
    const std::lock_guard lock(m_impl->mutex);
    m_impl->held = true;
}

void FaultServer::Release() {
    {
        const std::lock_guard lock(m_impl->mutex);
        m_impl->held = false;
    }
    m_impl->changed.notify_all();
}

void FaultServer::Stop() {
    Impl& impl = *m_impl;
    impl.stopping = true;
    impl.changed.notify_all();
    if (impl.acceptor.joinable()) impl.acceptor.join();
    impl.CloseConnections();
    std::vector<std::thread> workers;
    {
        const std::lock_guard lock(impl.mutex);
        workers.swap(impl.workers);
    }
    for (std::thread& worker : workers) worker.join();
    if (impl.listener >= 0) {
        ::close(impl.listener);
        impl.listener = -1;
    }
}

bool FaultServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_impl->mutex);
    return m_impl->changed.wait_for(lock, timeout, [&] { return m_impl->read >= count; });
}

std::vector<FaultServer::Request> FaultServer::Requests() const {
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

FaultServer::Counted FaultServer::CountEvents() const {
    Counted counted;
    std::set<std::string> ids;
    for (const Request& request : Requests()) {
        if (request.status < 200 || request.status >= 300) continue;
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) continue;
        for (const nlohmann::json& event : body["events"]) {
            ++counted.events;
            if (ids.insert(event.value("insert_id", "")).second) {
                counted.distinctEventTypes.push_back(event.value("event_type", ""));
            }
        }
    }
    counted.distinctInsertIds = ids.size();
    return counted;
}

void FaultServer::Impl::Accept() {
    while (!stopping) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Stops by itself: a forgotten or hung test frees its port.
            stopping = true;
            changed.notify_all();
            CloseConnections();
            return;
        }
        pollfd wanted{listener, POLLIN, 0};
        if (::poll(&wanted, 1, kPollMilliseconds) <= 0) continue;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        const std::lock_guard lock(mutex);
        connections.push_back(fd);
        workers.emplace_back([this, fd] { Serve(fd); });
    }
}

bool FaultServer::Impl::Readable(int fd) const {
    while (!stopping) {
        pollfd wanted{fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, kPollMilliseconds);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

bool FaultServer::Impl::ReadSome(int fd, std::string& buffer, std::size_t most) const {
    if (!Readable(fd)) return false;
    char chunk[8192];
    const ssize_t got = ::recv(fd, chunk, std::min(most, sizeof(chunk)), 0);
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
}

bool FaultServer::Impl::ReadHead(int fd, std::string& head) const {
    head.clear();
    for (;;) {
        if (!Readable(fd)) return false;
        char chunk[8192];
        const ssize_t peeked = ::recv(fd, chunk, sizeof(chunk), MSG_PEEK);
        if (peeked <= 0) return false;
        const std::string_view seen(chunk, static_cast<std::size_t>(peeked));
        // The end may straddle what was read before and what is peeked now.
        const std::size_t overlap = std::min<std::size_t>(head.size(), 3);
        const std::string joined = head.substr(head.size() - overlap) + std::string(seen);
        const std::size_t end = joined.find("\r\n\r\n");
        const std::size_t take = end == std::string::npos ? seen.size() : end + 4 - overlap;
        if (!ReadSome(fd, head, take)) return false;
        if (end != std::string::npos) return true;
    }
}

bool FaultServer::Impl::SendAll(int fd, std::string_view data) const {
    while (!data.empty() && !stopping) {
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return data.empty();
}

void FaultServer::Impl::CloseConnections() {
    const std::lock_guard lock(mutex);
    for (const int fd : connections) ::shutdown(fd, SHUT_RDWR);
}

void FaultServer::Impl::Forget(int fd) {
    const std::lock_guard lock(mutex);
    std::erase(connections, fd);
}

void FaultServer::Impl::Serve(int fd) {
    std::string buffer;
    std::string head;
    bool open = true;
    while (open && !stopping) {
        if (!ReadHead(fd, head)) break;
        head.resize(head.size() - 4);
        Request request;
        request.receivedAt = std::chrono::steady_clock::now();
        std::size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const std::size_t space = line.find(' ');
        const std::size_t secondSpace = line.find(' ', space + 1);
        request.method = line.substr(0, space);
        const std::string target = line.substr(space + 1, secondSpace - space - 1);
        request.path = target.substr(0, target.find('?'));
        while (lineEnd != std::string::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string header = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const std::size_t colon = header.find(':');
            if (colon != std::string::npos) request.headers[Lower(header.substr(0, colon))] = Trim(header.substr(colon + 1));
        }
        const std::size_t contentLength =
            request.headers.contains("content-length") ? std::stoul(request.headers["content-length"]) : 0;

        std::size_t index = 0;
        Answer reading;
        {
            std::unique_lock lock(mutex);
            index = requests.size();
            requests.push_back(request);
            if (headerResponder) reading = headerResponder(index, requests[index]);
        }
        if (reading.fault == Fault::ResetBeforeBody) {
            std::this_thread::sleep_for(reading.delay);
            Forget(fd);
            Reset(fd);
            const std::lock_guard lock(mutex);
            ++read;
            changed.notify_all();
            return;
        }
        if (Lower(request.headers["expect"]) == "100-continue" && !SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n")) break;
        const std::size_t step = reading.slowReadBytes > 0 ? reading.slowReadBytes : 8192;
        while (buffer.size() < contentLength && !stopping) {
            if (reading.slowReadBytes > 0) std::this_thread::sleep_for(reading.slowReadPause);
            if (!ReadSome(fd, buffer, std::min(step, contentLength - buffer.size()))) {
                open = false;
                break;
            }
        }
        request.body = buffer.substr(0, std::min(contentLength, buffer.size()));
        buffer.erase(0, request.body.size());
        if (Lower(request.headers["content-type"]).starts_with("application/x-www-form-urlencoded")) {
            request.form = DecodeForm(request.body);
        }
        Answer answer;
        {
            std::unique_lock lock(mutex);
            requests[index].body = request.body;
            requests[index].form = request.form;
            ++read;
            changed.notify_all();
            changed.wait(lock, [this] { return !held || stopping; });
            if (responder) answer = responder(index, requests[index]);
        }
        if (!open || stopping) break;

        const auto until = std::chrono::steady_clock::now() + answer.delay;
        while (!stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                until - std::chrono::steady_clock::now(), std::chrono::milliseconds(kPollMilliseconds)));
        }
        if (answer.fault == Fault::ResetAfterRequest) {
            Forget(fd);
            Reset(fd);
            return;
        }
        if (answer.fault == Fault::NoAnswer) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stopping.load(); });
            break;
        }
        std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + ReasonPhrase(answer.status) +
                               "\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::to_string(answer.body.size()) + "\r\n";
        for (const auto& [name, value] : answer.headers) response += name + ": " + value + "\r\n";
        response += "\r\n" + answer.body;
        {
            const std::lock_guard lock(mutex);
            requests[index].status = answer.status;
        }
        if (!SendAll(fd, response)) break;
        if (Lower(request.headers["connection"]) == "close") break;
    }
    Forget(fd);
    ::close(fd);
}

}  // namespace QTesting
