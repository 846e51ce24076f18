/*
 * Hands an address to the one installed opener, or logs it and returns false.
 */
#include "engine/platform/Links.h"

#include <utility>

#include "engine/core/Log.h"

namespace Engine::Platform {
namespace {

UrlOpener& Installed() {
    static UrlOpener opener;
    return opener;
}

}  // namespace

void UseUrlOpener(UrlOpener opener) { Installed() = std::move(opener); }

bool OpenUrl(const std::string& url) {
    // An empty std::function tests false; calling it would throw.
    if (const UrlOpener& opener = Installed()) return opener(url);
    Log::Info("links: no browser in this run; not opening " + url);
    return false;
}

}  // namespace Engine::Platform
