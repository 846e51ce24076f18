#include "events/EventDatabase.h"

#include <functional>
#include <memory>
#include <unordered_map>

#include "events/detail/NoDestructor.h"
#include "events/detail/StringHash.h"

namespace QModules::EventsManager {
namespace {

using InstanceTable =
    std::unordered_map<std::string, std::unique_ptr<EventDatabaseInstance>, detail::StringHash, std::equal_to<>>;

// Never destroyed, so that handles used during static destruction stay valid.
InstanceTable& Instances() {
    static detail::NoDestructor<InstanceTable> instances;
    return *instances;
}

EventDatabaseInstance& InstanceFor(std::string_view id) {
    InstanceTable& instances = Instances();
    if (const auto found = instances.find(id); found != instances.end()) return *found->second;
    // Made before it is entered, so that an invalid id leaves no entry.
    auto instance = std::make_unique<EventDatabaseInstance>(id);
    return *instances.emplace(std::string(id), std::move(instance)).first->second;
}

}  // namespace

EventDatabase::EventDatabase(std::string_view id) : m_instance(&InstanceFor(id)) {}

}  // namespace QModules::EventsManager
