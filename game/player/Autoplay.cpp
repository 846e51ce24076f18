#include "game/player/Autoplay.h"

namespace GameTemplate::Gameplay::Input {
namespace {

bool autoplayEnabled = false;

}  // namespace

bool Autoplay::enabled() { return autoplayEnabled; }

void Autoplay::enabled(bool value) { autoplayEnabled = value; }

}  // namespace GameTemplate::Gameplay::Input
