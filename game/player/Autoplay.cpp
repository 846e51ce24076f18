#include "game/player/Autoplay.h"

#include <array>
#include <utility>

namespace GameTemplate::Gameplay::Input {
namespace {

bool autoplayEnabled = false;
Bot autoplayBot = Bot::Autopilot;
bool autoplayParked = false;

constexpr std::array<std::pair<Bot, std::string_view>, 3> kBotNames{
    {{Bot::Autopilot, "autopilot"}, {Bot::Human, "human"}, {Bot::Idle, "idle"}}};

}  // namespace

std::string_view NameOf(Bot bot) {
    for (const auto& [value, name] : kBotNames) {
        if (value == bot) return name;
    }
    return "autopilot";
}

std::optional<Bot> ParseBot(std::string_view name) {
    for (const auto& [value, botName] : kBotNames) {
        if (botName == name) return value;
    }
    return std::nullopt;
}

bool Autoplay::enabled() { return autoplayEnabled; }

void Autoplay::enabled(bool value) { autoplayEnabled = value; }

Bot Autoplay::bot() { return autoplayBot; }

void Autoplay::bot(Bot value) { autoplayBot = value; }

bool Autoplay::parked() { return autoplayParked; }

void Autoplay::parked(bool value) { autoplayParked = value; }

}  // namespace GameTemplate::Gameplay::Input
