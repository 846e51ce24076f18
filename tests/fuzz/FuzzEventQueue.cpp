// The stored analytics event queue.
#include "analytics/TrackEventCacheDataQueue.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QModules::Analytics::TrackEventCacheDataQueue;
    Fuzz::StoreScope scope;
    scope.store().SetString(TrackEventCacheDataQueue::kStoreKey, Fuzz::TextOf(data, size));
    TrackEventCacheDataQueue queue = TrackEventCacheDataQueue::Load();
    // Whatever loads is saved in a form that loads again, whole.
    queue.Save();
    if (TrackEventCacheDataQueue::Load().Count() != queue.Count()) Fuzz::Finding("the saved queue reads back otherwise");
    return 0;
}
