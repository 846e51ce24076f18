#include "game/core/RoundSummary.h"

#include <string_view>

#include "engine/core/RunSummary.h"

namespace GameTemplate::Gameplay {
namespace {

constexpr std::string_view kRoundsWon = "rounds_won";
constexpr std::string_view kRoundsLost = "rounds_lost";
constexpr std::string_view kCountdownStart = "countdown_start";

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
}

void RoundSummary::RoundWon() {
    EnsureNames();
    Engine::RunSummary::Add(kRoundsWon, 1.0);
}

void RoundSummary::RoundLost() {
    EnsureNames();
    Engine::RunSummary::Add(kRoundsLost, 1.0);
}

}  // namespace GameTemplate::Gameplay
