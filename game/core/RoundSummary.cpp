#include "game/core/RoundSummary.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/RunSummary.h"
#include "game/core/PlayerRecords.h"

namespace GameTemplate::Gameplay {
namespace {

constexpr std::string_view kRoundsWon = "rounds_won";
constexpr std::string_view kRoundsLost = "rounds_lost";
constexpr std::string_view kCountdownStart = "countdown_start";
constexpr std::string_view kKills = "kills";
constexpr std::string_view kLevel = "level";
constexpr std::string_view kRoundSeconds = "round_seconds";

// The round in play: where its counts started, and how it ended.
struct RoundRecord {
    float startTime = 0.0f;
    float countdown = 0.0f;
    double killsAtStart = 0.0;
    std::optional<RoundResult> result;
};

RoundRecord& Record() {
    static RoundRecord record;
    return record;
}

void RoundEnded(bool won) {
    RoundRecord& record = Record();
    if (record.result) return;
    const double level = Engine::RunSummary::Get(kLevel);
    // A won round lasted its countdown, which the frames' steps only approach.
    RoundResult result{won, won ? record.countdown : Engine::Time::time() - record.startTime,
                       static_cast<int>(Engine::RunSummary::Get(kKills) - record.killsAtStart),
                       level >= 1.0 ? static_cast<int>(level) : 1, {}};
    result.newRecords = PlayerRecords::Add(result);
    Engine::RunSummary::Set(kRoundSeconds, result.seconds);
    record.result = result;
}

// Names keep the order of their first use: give all three their place first.
void EnsureNames() {
    Engine::RunSummary::Add(kRoundsWon, 0.0);
    Engine::RunSummary::Add(kRoundsLost, 0.0);
    Engine::RunSummary::Add(kCountdownStart, 0.0);
}

}  // namespace

void RoundSummary::RoundStarted(float countdownSeconds) {
    EnsureNames();
    Engine::RunSummary::Set(kCountdownStart, countdownSeconds);
    Record() = {Engine::Time::time(), countdownSeconds, Engine::RunSummary::Get(kKills), std::nullopt};
}

void RoundSummary::RoundWon() {
    EnsureNames();
    Engine::RunSummary::Add(kRoundsWon, 1.0);
    RoundEnded(true);
}

void RoundSummary::RoundLost() {
    EnsureNames();
    Engine::RunSummary::Add(kRoundsLost, 1.0);
    RoundEnded(false);
}

int RoundSummary::RoundNumber() {
    return static_cast<int>(Engine::RunSummary::Get(kRoundsWon) + Engine::RunSummary::Get(kRoundsLost)) + 1;
}

std::optional<RoundResult> RoundSummary::LastResult() { return Record().result; }

}  // namespace GameTemplate::Gameplay
