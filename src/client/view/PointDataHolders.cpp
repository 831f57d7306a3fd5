/*
 * Registers the fields of three kinds of map point with the schema by name; treasure and transfer
 * points share the same six names, while resurrect points have a usage limit and a CooldownTime. A
 * field added to a class needs an entry here to be known to the schema.
 */
#include "client/view/PointDataHolders.h"

#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

void TreasurePointDataHolder::Describe(Engine::Schema& schema) {
    schema("InteractFrame", InteractFrame)("InteractRadius", InteractRadius)("RequiredFrame", RequiredFrame);
    schema("CooldownFrame", CooldownFrame)("PathID", PathID)("ReversePath", ReversePath);
}

void ResurrectPointDataHolder::Describe(Engine::Schema& schema) {
    schema("InteractFrame", InteractFrame)("InteractRadius", InteractRadius)("UsageLimit", UsageLimit);
    schema("CooldownTime", CooldownTime);
}

void TransferPointDataHolder::Describe(Engine::Schema& schema) {
    schema("InteractFrame", InteractFrame)("InteractRadius", InteractRadius)("RequiredFrame", RequiredFrame);
    schema("CooldownFrame", CooldownFrame)("PathID", PathID)("ReversePath", ReversePath);
}

} // namespace Dravik::ZQ
