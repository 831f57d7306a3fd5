/*
 * Lists the three press events in the schema under their own names.
 */
#include "engine/ui/pointer/PointerArea.h"

#include "engine/assets/Schema.h"

namespace Dravik::Engine {

void PointerArea::Describe(Schema& schema) {
    schema("OnDown", OnDown)("OnUp", OnUp)("OnClick", OnClick);
}

} // namespace Dravik::Engine
