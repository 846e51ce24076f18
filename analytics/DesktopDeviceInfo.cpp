#include "analytics/DesktopDeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <optional>

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace QModules::Analytics {

namespace {

// The namespace of this product's device identifiers: another application
// hashing the same machine id gets a different identifier.
constexpr std::string_view kDeviceIdNamespace = "5d3c8a41-7f0e-4b6a-9c2d-1e8f4a7b3c90";

std::optional<std::string> ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        // Extraction skips whitespace and stops at the line end, so no newline gets into the hash
        // and changes the identifier. A missing or empty file moves on to the next path.
        if (file >> id && !id.empty()) return id;
    }
    return std::nullopt;
}

}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo(ScreenMetrics screen) : m_screen(screen) {
    const std::optional<std::string> machineId = ReadMachineId();
    m_deviceId = machineId ? DeriveDeviceId(*machineId) : boost::uuids::to_string(boost::uuids::random_generator()());
    m_platform.platform = DevicePlatform::Desktop;
    utsname system{};
    if (uname(&system) == 0) {
        m_platform.osName = system.sysname;
        m_platform.osVersion = system.release;
        m_platform.deviceModel = system.machine;
    }
}

std::string DesktopDeviceInfo::productName() const { return ProductInfo::Current().name; }

std::string DesktopDeviceInfo::version() const { return ProductInfo::Current().version; }

// The result depends on both the namespace and the exact bytes of machineId; changing
// kDeviceIdNamespace would give every machine a new identifier.
std::string DesktopDeviceInfo::DeriveDeviceId(std::string_view machineId) {
    const boost::uuids::uuid space = boost::uuids::string_generator()(std::string(kDeviceIdNamespace));
    const boost::uuids::name_generator_sha1 generate(space);
    return boost::uuids::to_string(generate(machineId.data(), machineId.size()));
}

}  // namespace QModules::Analytics
