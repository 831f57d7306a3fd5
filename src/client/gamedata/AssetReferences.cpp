#include "client/gamedata/AssetReferences.h"

#include "engine/assets/DataNode.h"

namespace Dravik::Gameplay::ZQ::GameData {

void ReadAddress(const Engine::DataNode& node, std::string& address) {
    address = node.IsNull() ? std::string() : node.AsString();
}

void ReadField(const Engine::DataNode& node, AssetReferenceBase& value) {
    ReadAddress(node, value.Address);
}

} // namespace Dravik::Gameplay::ZQ::GameData
