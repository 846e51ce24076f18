/*
 * Loads style files on first use and keeps them for the rest of the run. Both public functions go
 * through Load, which has a separate cache for each asset type.
 */
#include "content/StyleAssets.h"

#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/storage/Resources.h"

namespace Content::StyleAssets {
namespace {

// Assets by file, so that content roots changed meanwhile (tests, tools)
// never see another root's asset.
template <class Asset>
const Asset& Load(std::string_view folder, std::string_view name) {
    // Entries are never removed, so returned references stay valid; a file edited later is not
    // read again.
    static std::map<std::string, std::unique_ptr<const Asset>> loaded;
    const std::string path = fmt::format("Styles/{}/{}", folder, name);
    const std::string file = Engine::Resources::FileOf(path).string();
    auto found = loaded.find(file);
    if (found == loaded.end()) {
        // Parsing comes before the insertion, so a file that throws leaves no entry and is tried
        // again next time.
        auto asset = std::make_unique<const Asset>(Asset::FromJson(Engine::Resources::Load(path), path + ".json"));
        found = loaded.emplace(file, std::move(asset)).first;
    }
    return *found->second;
}

}  // namespace

const QModules::Buttons::ButtonStyleAsset& ButtonStyle(std::string_view name) {
    return Load<QModules::Buttons::ButtonStyleAsset>("Buttons", name);
}

const GameTemplate::UI::Popups::PopupStyleAsset& PopupStyle(std::string_view name) {
    return Load<GameTemplate::UI::Popups::PopupStyleAsset>("Popups", name);
}

}  // namespace Content::StyleAssets
