/*
 * Keeps the run's platform in one function-local static, which Use replaces whole, so references
 * from Current see the change.
 */
#include "engine/platform/Platform.h"

#include <utility>

namespace Engine::Platform {
namespace {

PlatformInfo& Storage() {
    static PlatformInfo platform;
    return platform;
}

}  // namespace

const PlatformInfo& Current() { return Storage(); }

void Use(PlatformInfo platform) { Storage() = std::move(platform); }

bool IsMobile(PlatformKind kind) { return kind != PlatformKind::Desktop; }

}  // namespace Engine::Platform
