#pragma once
// IDatabasedEventBus: a bus that counts its sends in an event database, and
// reads or resets the count of an event type sent unnamed or with a name.
//
//     const EventMetaData& unnamed = bus.GetMetaData<UnitDied>();
//     const EventMetaData& named = bus.GetMetaData<UnitDied>("Boss");

#include <string>
#include <string_view>

#include "events/EventType.h"
#include "events/IEventBus.h"
#include "events/IEventDatabase.h"
#include "events/IEventExtensions.h"

namespace QModules::EventsManager {

class IDatabasedEventBus : public IEventBus {
public:
    [[nodiscard]] virtual IEventDatabase& database() const = 0;

    // The record of T sent with `eventName` (of T sent unnamed when the name
    // is empty or white space); made empty if missing.
    template <class T>
    [[nodiscard]] const EventMetaData& GetMetaData(std::string_view eventName = {}) const {
        return database().GetMetaData(MetaDataName<T>(eventName));
    }
    template <class T>
    void ResetMetaData(std::string_view eventName = {}) const {
        database().ResetMetaData(MetaDataName<T>(eventName));
    }

private:
    template <class T>
    [[nodiscard]] static std::string MetaDataName(std::string_view eventName) {
        return IEventExtensions::GetMetaDataName(EventType::Of<T>().QualifiedName(), eventName);
    }
};

}  // namespace QModules::EventsManager
