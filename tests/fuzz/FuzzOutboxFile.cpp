// A vendor client's outbox file as the disk holds it: whatever the bytes, it
// opens (salvaged when damaged) into an outbox that takes records, and the
// next opening is quiet.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/vendors/OutboxStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QModules::Analytics::Vendors::ClientLog;
    using QModules::Analytics::Vendors::OutboxStore;
    const Engine::ScopedLogCapture log;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz-outbox-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "amplitude-outbox.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const ClientLog clientLog("Fuzz", Engine::LogLevel::Info);
    try {
        std::size_t count = 0;
        {
            OutboxStore store(file, 1000, clientLog);
            store.Append({{R"({"event_type":"after"})", "key-after"}});
            count = store.Count();
        }
        std::size_t warnings = log.Messages(Engine::LogLevel::Warning).size();
        OutboxStore again(file, 1000, clientLog);
        if (again.Count() != count) Fuzz::Finding("the outbox reads back otherwise");
        if (log.Messages(Engine::LogLevel::Warning).size() != warnings) Fuzz::Finding("a salvaged outbox warns again");
    } catch (const std::runtime_error&) {
        // A file that cannot even be replaced: the client keeps records in memory.
    }
    std::filesystem::remove_all(folder);
    return 0;
}
