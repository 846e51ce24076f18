// A replay file, read from any bytes: it is refused with a ReplayError, or
// read whole, and then every frame decodes again as the player decodes it.
#include <vector>

#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Replay::ReplayFile> file;
    try {
        file.emplace(Replay::ReplayFile::Parse(std::vector<std::uint8_t>(data, data + size), "fuzz.qreplay"));
    } catch (const Replay::ReplayError&) {
        return 0;
    }
    try {
        Replay::ReplayFile::Cursor frames(*file);
        Replay::RecordedFrame frame;
        while (!frames.finished()) frames.Next(frame);
    } catch (const Replay::ReplayError& e) {
        Fuzz::Finding(std::string("a file read whole fails when played: ") + e.what());
    }
    try {
        Replay::CheckPlayable(*file, Q_PRODUCT_VERSION, file->header().designerData);
    } catch (const Replay::ReplayError&) {
    }
    return 0;
}
