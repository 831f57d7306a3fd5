/*
 * Reads an asset address from a data node, where a null node gives an empty string.
 */
#include "client/gamedata/AssetReferences.h"

#include "engine/assets/DataNode.h"

namespace Dravik::Gameplay::ZQ::GameData {

void ReadAddress(const Engine::DataNode& node, std::string& address) {
    address = node.IsNull() ? std::string() : node.AsString();
}

} // namespace Dravik::Gameplay::ZQ::GameData
