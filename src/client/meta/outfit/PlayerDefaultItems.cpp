/*
 * Binds the asset's "Items" entry to the list that IDs() returns.
 */
#include "client/meta/outfit/PlayerDefaultItems.h"

#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

void PlayerDefaultItems::Describe(Engine::Schema& schema) {
    schema("Items", _items);
}

} // namespace Dravik::ZQ
