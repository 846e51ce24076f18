#pragma once
// FaultServer: an HTTP/1.1 server on 127.0.0.1 (a free port) that stands in
// for a vendor's service and misbehaves on cue. It records every request it
// receives and answers each as the test scripts it: a status with a body and
// headers, after a delay; or a fault: a connection reset before the body is
// read or after the whole request was, a body read slowly, or no answer at
// all until the server stops.
//
// Written on plain sockets rather than an HTTP library because the faults
// live below HTTP: a library reads the whole request before a handler runs.
//
// It stops by itself `lifetime` after it started (every connection closed,
// held answers let go), so that a test that forgets it or hangs cannot keep
// a port and a thread for ever. Handlers run on the server's threads;
// everything here may be called from any thread.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QTesting {

class FaultServer {
public:
    enum class Fault {
        None,
        // RST once the request's headers are read: the body never arrives.
        ResetBeforeBody,
        // RST once the whole request is read: it arrived, no answer says so.
        ResetAfterRequest,
        // The request is read, then nothing is sent until the server stops.
        NoAnswer,
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
        // Extra header lines, e.g. {"Retry-After", "inf"}.
        std::vector<std::pair<std::string, std::string>> headers;
        // Held this long before answering (or before the reset).
        std::chrono::milliseconds delay{0};
        // The body is read `slowReadBytes` at a time, one read per
        // `slowReadPause`; 0 reads at full speed.
        std::size_t slowReadBytes = 0;
        std::chrono::milliseconds slowReadPause{10};
        Fault fault = Fault::None;
    };
    struct Request {
        std::string method;
        std::string path;  // without the query
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        // The parameters of a form-encoded body, decoded; empty otherwise.
        std::map<std::string, std::string> form;
        // What the server answered; 0 for a fault or while it has not.
        int status = 0;
        std::chrono::steady_clock::time_point receivedAt;
    };
    // `index` counts requests from 0, in the order their headers were read.
    using Responder = std::function<Answer(std::size_t index, const Request& request)>;

    explicit FaultServer(std::chrono::seconds lifetime = std::chrono::seconds(120));
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    [[nodiscard]] int port() const;
    [[nodiscard]] std::string Url(const std::string& path = "/") const;
    // Without a responder every request gets a 200 with "{}". The responder
    // sees the whole request; its answer's status, body, headers, delay and
    // ResetAfterRequest or NoAnswer apply.
    void Respond(Responder responder);
    // Asked once a request's headers are read, before its body: its answer's
    // slow read and ResetBeforeBody apply. None: the body is read at once.
    void RespondToHeaders(Responder responder);
    // `answers` in turn, then 200s: both of the above.
    void Script(std::vector<Answer> answers);
    // While held, requests are read (and recorded) but not answered.
    void Hold();
    void Release();
    // Stops now; the destructor and the lifetime do the same.
    void Stop();

    // True once `count` requests have arrived (their bodies read, or cut off).
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    [[nodiscard]] std::vector<Request> Requests() const;

    // What an events service that ignores a repeated insert_id counts: the
    // events of every batch answered with a 2xx.
    struct Counted {
        std::size_t events = 0;             // every event in accepted batches
        std::vector<std::string> distinctEventTypes;  // in arrival order, repeats of an insert_id left out
        std::size_t distinctInsertIds = 0;
    };
    [[nodiscard]] Counted CountEvents() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace QTesting
