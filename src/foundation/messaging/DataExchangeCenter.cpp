/*
 * Holds the list of typed stores, so that a key can be removed or everything emptied without
 * naming a type. A store joins the list when its type is first used.
 */
#include "foundation/messaging/DataExchangeCenter.h"

#include "foundation/collections/ConcurrentList.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik {

struct DataExchangeCenter::Stores : ConcurrentList<IDataExchange*> {};

bool DataExchangeCenter::RemoveData(std::string_view key) {
    // Stops at the first store that had the key; the same key in a later store stays.
    return std::ranges::any_of(AllStores().ToArray(), [key](IDataExchange* store) { return store->RemoveData(key); });
}

void DataExchangeCenter::Clear() {
    for (IDataExchange* store : AllStores().ToArray())
        store->Clear();
}

DataExchangeCenter::Stores& DataExchangeCenter::AllStores() {
    static auto& stores = *new Stores;
    return stores;
}

// Returns its argument so that DataExchange::Instance can create and register a store in one
// static initialiser, which runs once.
DataExchangeCenter::IDataExchange& DataExchangeCenter::Register(IDataExchange& store) {
    AllStores().Add(&store);
    return store;
}

void DataExchangeCenter::ReportMissing(std::string_view key) {
    FuncError(CallSite("DataExchangeCenter", "GetData"),
              fmt::format("The data of key:[{}] is missing in data exchange center.", key));
}

} // namespace Dravik
