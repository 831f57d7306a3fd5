#pragma once

#include "client/gamedata/RecordFieldReading.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Dravik::ZQ {

// Values that map authors put on the scene objects of the map's points. The battle reads the map record, not these.

class TreasurePointDataHolder final : public Engine::Component {
public:
    int32_t InteractFrame = 0;
    EditorFix16 InteractRadius;
    int32_t RequiredFrame = 0;
    int32_t CooldownFrame = 0;
    int32_t PathID = 0;
    bool ReversePath = false;

    void Describe(Engine::Schema& schema) override;
};

class ResurrectPointDataHolder final : public Engine::Component {
public:
    int32_t InteractFrame = 0;
    EditorFix16 InteractRadius;
    int32_t UsageLimit = 0;
    int32_t CooldownTime = 0;

    void Describe(Engine::Schema& schema) override;
};

class TransferPointDataHolder final : public Engine::Component {
public:
    int32_t InteractFrame = 0;
    EditorFix16 InteractRadius;
    int32_t RequiredFrame = 0;
    int32_t CooldownFrame = 0;
    int32_t PathID = 0;
    bool ReversePath = false;

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ
