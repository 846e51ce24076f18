#pragma once
// Device: the device this run shows itself as and how it is held. The
// screen reads its size, density and safe area from here whenever the
// profile has a screen of its own.
//
// The desktop profile, held upright, until UseDevice; UseDevice sets the
// Platform of the profile too. Main thread only: set it before the scenes
// start; TurnDevice may follow at any frame (the interface's safe-area
// containers notice the new orientation on their own).

#include "engine/platform/DeviceProfile.h"

namespace Engine::Platform {

[[nodiscard]] const DeviceProfile& CurrentDevice();
[[nodiscard]] Orientation CurrentOrientation();
void UseDevice(const DeviceProfile& profile, Orientation orientation = Orientation::Portrait);
// Between portrait and landscape.
void TurnDevice();

}  // namespace Engine::Platform
