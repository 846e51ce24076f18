/*
 * Keeps the automatic-choice switch and its delay in two file-local variables, so every caller in
 * the process reads and sets the same pair.
 */
#include "game/progression/AutoPick.h"

namespace GameTemplate::Scripts::LevelUp {
namespace {

bool autoPickEnabled = false;
float autoPickDelay = AutoPick::kWatchableDelay;

}  // namespace

bool AutoPick::enabled() { return autoPickEnabled; }

void AutoPick::enabled(bool value) { autoPickEnabled = value; }

float AutoPick::delay() { return autoPickDelay; }

void AutoPick::delay(float unscaledSeconds) { autoPickDelay = unscaledSeconds; }

}  // namespace GameTemplate::Scripts::LevelUp
