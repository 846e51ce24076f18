// The stored event database of the events manager.
#include "events/EventDatabaseInstance.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QModules::EventsManager::EventDatabaseInstance;
    Fuzz::StoreScope scope;
    // The key ends in the same name that the database below is given, so that the input is what it
    // finds.
    scope.store().SetString(std::string(EventDatabaseInstance::kStoreKeyPrefix) + "Fuzz", Fuzz::TextOf(data, size));
    EventDatabaseInstance database("Fuzz");
    static_cast<void>(database.GetAllRegisteredEvents());
    // Registering and saving also exercise writes on top of whatever was loaded.
    database.Register("fuzz");
    database.Save();
    return 0;
}
