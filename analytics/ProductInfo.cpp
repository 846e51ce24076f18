#include "analytics/ProductInfo.h"

#include <cerrno>  // program_invocation_short_name
#include <optional>
#include <utility>

namespace QModules::Analytics {
namespace {

struct ProductState {
    std::optional<ProductInfo> chosen;
    std::optional<ProductInfo> built;
    std::optional<ProductInfo> fallback;
};

ProductState& State() {
    static ProductState state;
    return state;
}

}  // namespace

const ProductInfo& ProductInfo::Current() {
    ProductState& state = State();
    if (state.chosen) return *state.chosen;
    if (state.built) return *state.built;
    if (!state.fallback) state.fallback = ProductInfo{program_invocation_short_name, ""};
    return *state.fallback;
}

void ProductInfo::Use(ProductInfo product) { State().chosen = std::move(product); }

bool detail::UseBuildProduct(const char* name, const char* version) {
    State().built = ProductInfo{name, version};
    return true;
}

}  // namespace QModules::Analytics
