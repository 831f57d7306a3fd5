#pragma once

#include "engine/anim/state/AnimId.h"
#include "engine/assets/Asset.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// The preset and character that the training course is played with.
class TrainingData final : public Engine::Asset {
public:
    /// The flow's flag that leads into the training.
    static constexpr Engine::AnimId IsTrainingKey{"IsTraining"};

    int32_t PresetID = 0;
    int32_t CharacterID = 0;
    bool IsTraining = true;
    // The data editor's buttons that set the flag, clear it and start a training; the game itself reads none.
    int32_t SetTrainingTrueBtn = 0;
    int32_t SetTrainingfalseBtn = 0;
    int32_t StartTrainingBtn = 0;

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
