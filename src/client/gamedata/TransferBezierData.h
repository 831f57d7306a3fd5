#pragma once

#include "design/gamedata/records/MapRecords.h"
#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {

/// The curves of a map's transfer paths.
class TransferBezierData : public Engine::Asset {
public:
    std::string MapName;
    std::vector<BezierPathData> BezierPathDatas;

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::Gameplay::ZQ::GameData
