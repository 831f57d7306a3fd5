#pragma once

#include "client/host/Config.h"

namespace Dravik::ZQ {

/// The frame pacing of the game.
class FrameworkConfig final : public Config<FrameworkConfig> {
public:
    static constexpr FolderAttribute Attribute{"Framework/Config"};

    bool UseTargetFrameRate = true;
    /// Frames per second.
    int TargetFrameRate = 30;

    void Describe(Schema& schema) override;
};

namespace Framework {

/// Before the first scene loads, once per run of the engine: the frame pacing, the reset of despawned scene objects,
/// and the cleanup of the message bus on every scene change.
void Init();

} // namespace Framework

/// Runs once the first scene has loaded: the scene-object back ends install themselves here.
namespace GameplayRuntimeInitialize {

void Initialize();

} // namespace GameplayRuntimeInitialize

} // namespace Dravik::ZQ
