/*
 * Keeps the two autoplay switches as file-local flags, both off until a setter runs; InputHandler
 * reads them when it creates its input system.
 */
#include "game/player/Autoplay.h"

namespace GameTemplate::Gameplay::Input {
namespace {

bool autoplayEnabled = false;
bool autoplayParked = false;

}  // namespace

bool Autoplay::enabled() { return autoplayEnabled; }

void Autoplay::enabled(bool value) { autoplayEnabled = value; }

bool Autoplay::parked() { return autoplayParked; }

void Autoplay::parked(bool value) { autoplayParked = value; }

}  // namespace GameTemplate::Gameplay::Input
