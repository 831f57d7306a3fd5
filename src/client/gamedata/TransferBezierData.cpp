/*
 * Binds the map name and the path curves to their content keys, after the base asset's fields.
 */
#include "client/gamedata/TransferBezierData.h"

#include "client/gamedata/RecordFieldReading.h"
#include "engine/assets/Schema.h"

namespace Dravik::Gameplay::ZQ::GameData {

void TransferBezierData::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("MapName", MapName)("BezierPathDatas", BezierPathDatas);
}

} // namespace Dravik::Gameplay::ZQ::GameData
