/*
 * Holds the run's device profile and orientation in one function-local static, which starts as the
 * upright desktop.
 */
#include "engine/platform/Device.h"

namespace Engine::Platform {
namespace {

struct HeldDevice {
    DeviceProfile profile = DesktopProfile();
    Orientation orientation = Orientation::Portrait;
};

HeldDevice& Storage() {
    static HeldDevice device;
    return device;
}

}  // namespace

const DeviceProfile& CurrentDevice() { return Storage().profile; }

Orientation CurrentOrientation() { return Storage().orientation; }

void UseDevice(const DeviceProfile& profile, Orientation orientation) {
    // Assigns into the same object, so a reference from CurrentDevice stays valid and shows the
    // new profile.
    Storage() = {profile, orientation};
    Use(profile.platform);
}

void TurnDevice() { Storage().orientation = Turned(Storage().orientation); }

}  // namespace Engine::Platform
