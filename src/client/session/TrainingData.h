#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>

namespace Dravik::ZQ {

/// The preset and character that the training course is played with.
class TrainingData final : public Engine::Asset {
public:
    int32_t PresetID = 0;
    int32_t CharacterID = 0;
    bool IsTraining = true;

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ
