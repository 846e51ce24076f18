#pragma once
// ProductInfo: the name and version of the application that the analytics
// records describe (the desktop device's productName and version).
//
// Where they come from, first found first:
//   1. ProductInfo::Use, called by the application at start-up, before the
//      analytics module starts;
//   2. the CMake project that built the program: a project that links
//      QGame::analytics compiles its own name and version in (through the
//      package's config file, or as the top-level project when the modules
//      are added with add_subdirectory) -- see the registration below;
//   3. the program's file name, with an empty version.
// A device of the application's own (AnalyticsPlatform::Install) answers for
// itself and need not use any of these. Main thread only.

#include <string>

namespace QModules::Analytics {

struct ProductInfo {
    std::string name;
    std::string version;

    [[nodiscard]] static const ProductInfo& Current();
    static void Use(ProductInfo product);
};

namespace detail {
// The project that built the program; Use takes precedence whenever it is
// called. Returns true so that it can initialise the variable below.
bool UseBuildProduct(const char* name, const char* version);
}  // namespace detail

}  // namespace QModules::Analytics

// Defined only where the program's own code is compiled (never in the
// library's), and alike in all of its files, so this one variable registers
// the program's project once, before main.
#if defined(QGAME_CONSUMER_PRODUCT_NAME) && defined(QGAME_CONSUMER_PRODUCT_VERSION)
namespace QModules::Analytics::detail {
inline const bool kBuildProductRegistered = UseBuildProduct(QGAME_CONSUMER_PRODUCT_NAME, QGAME_CONSUMER_PRODUCT_VERSION);
}  // namespace QModules::Analytics::detail
#endif
