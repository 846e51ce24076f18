/*
 * Plays both the device and its user: the version comes from the platform, the answer to the
 * tracking question from the settings store.
 */
#include "consent/SimulatedIosDevice.h"

#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::UserConsent {

std::string SimulatedIosDevice::systemVersion() const { return Engine::Platform::Current().osVersion; }

void SimulatedIosDevice::RequestTrackingAuthorization(std::function<void()> reply) {
    const std::int32_t answer = Engine::SettingsStore::Current().GetInt(
        kAnswerKey, static_cast<std::int32_t>(TrackingAuthorizationStatus::DENIED));
    // 0 is refused along with unknown numbers, so a request never leaves the status undetermined:
    // 3 gives AUTHORIZED, 0 or 7 DENIED.
    m_status = answer >= 1 && answer <= 3 ? static_cast<TrackingAuthorizationStatus>(answer)
                                          : TrackingAuthorizationStatus::DENIED;
    // Comes after the new status is stored, so that code resumed by the reply reads it.
    reply();
}

}  // namespace QModules::UserConsent
