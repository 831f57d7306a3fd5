#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// The preset and character that the training course is played with.
class TrainingData final : public Engine::Asset {
public:
    int32_t PresetID = 0;
    int32_t CharacterID = 0;
    bool IsTraining = true;

    void Describe(Engine::Schema& schema) override;
};

/// What the tutorial is played with: its preset, the player's character and the player's battle items.
class TutorialData final : public Engine::Asset {
public:
    int32_t PresetID = 0;
    int32_t CharacterID = 0;
    std::vector<int32_t> ItemIDs;

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ
