// fault_server: the FaultServer as a program, for the end-to-end tests that
// point the real game at it.
//
//   fault_server --log FILE [--lifetime SECONDS] [--delay MS] [--script FILE]
//
// Prints "port <N>" on stdout once it listens. Runs until its standard input
// ends (the test closes it) or its lifetime (default 300 s) is over, then
// writes every request it received to FILE, one JSON object a line:
// {"path":..., "status":..., "body":..., "form":{...}}.
//
// --delay holds every answer the script does not give this long. The script
// gives the answers in turn, one a line, then 200s:
//   <status> | reset-before-body | reset-after-request | no-answer
// followed by any of: delay=<ms>  slow=<bytes>/<ms>  header:<Name>=<value>

#include <poll.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FaultServer.h"

namespace {

using QTesting::FaultServer;

FaultServer::Answer ParseAnswer(const std::string& line) {
    FaultServer::Answer answer;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "reset-before-body") {
        answer.fault = FaultServer::Fault::ResetBeforeBody;
    } else if (word == "reset-after-request") {
        answer.fault = FaultServer::Fault::ResetAfterRequest;
    } else if (word == "no-answer") {
        answer.fault = FaultServer::Fault::NoAnswer;
    } else {
        answer.status = std::stoi(word);
    }
    while (words >> word) {
        if (word.starts_with("delay=")) {
            answer.delay = std::chrono::milliseconds(std::stoi(word.substr(6)));
        } else if (word.starts_with("slow=")) {
            const std::size_t slash = word.find('/');
            answer.slowReadBytes = std::stoul(word.substr(5, slash - 5));
            answer.slowReadPause = std::chrono::milliseconds(std::stoi(word.substr(slash + 1)));
        } else if (word.starts_with("header:")) {
            const std::size_t equals = word.find('=');
            answer.headers.emplace_back(word.substr(7, equals - 7), word.substr(equals + 1));
        } else {
            throw std::invalid_argument("fault_server: cannot read \"" + word + "\" in the script");
        }
    }
    return answer;
}

// Until standard input ends or `lifetime` is over.
void WaitForTheEnd(std::chrono::seconds lifetime) {
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    char byte = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 100) > 0 && ::read(STDIN_FILENO, &byte, 1) <= 0) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string logFile;
    std::string scriptFile;
    std::chrono::seconds lifetime(300);
    std::chrono::milliseconds delay(0);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--log") {
            logFile = argv[i + 1];
        } else if (option == "--script") {
            scriptFile = argv[i + 1];
        } else if (option == "--lifetime") {
            lifetime = std::chrono::seconds(std::stoi(argv[i + 1]));
        } else if (option == "--delay") {
            delay = std::chrono::milliseconds(std::stoi(argv[i + 1]));
        }
    }
    if (logFile.empty()) {
        std::fprintf(stderr, "usage: fault_server --log FILE [--lifetime SECONDS] [--delay MS] [--script FILE]\n");
        return 2;
    }
    std::vector<FaultServer::Answer> answers;
    if (!scriptFile.empty()) {
        std::ifstream script(scriptFile);
        for (std::string line; std::getline(script, line);) {
            if (!line.empty()) answers.push_back(ParseAnswer(line));
        }
    }
    // A little longer than the program, so that the log is written first.
    FaultServer server(lifetime + std::chrono::seconds(5));
    const auto inTurn = [answers = std::move(answers), delay](std::size_t index, const FaultServer::Request&) {
        if (index < answers.size()) return answers[index];
        FaultServer::Answer answer;
        answer.delay = delay;
        return answer;
    };
    server.Respond(inTurn);
    server.RespondToHeaders(inTurn);
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    WaitForTheEnd(lifetime);
    server.Stop();
    std::ofstream log(logFile);
    for (const FaultServer::Request& request : server.Requests()) {
        log << nlohmann::json{{"path", request.path}, {"status", request.status}, {"body", request.body},
                              {"form", request.form}}
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
    }
    return 0;
}
