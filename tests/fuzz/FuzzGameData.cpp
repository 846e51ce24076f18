// The designer's GameData asset.
#include "engine/storage/DataError.h"
#include "game/core/data/GameDataLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using GameTemplate::Scripts::GameData::GameDataLoader;
    const Engine::ScopedLogCapture log;
    try {
        // Text that is not JSON is refused in ParseJson and a bad field in FromJson; both refusals
        // end in the catch below.
        static_cast<void>(GameDataLoader::FromJson(Engine::ParseJson(Fuzz::TextOf(data, size), "GameData.json"), "GameData.json"));
    } catch (const Engine::DataError&) {
    }
    return 0;
}
