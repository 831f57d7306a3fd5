#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <string>

namespace Dravik::ZQ {

/// The developers' way between the tool and test scenes: opens one in place of every scene shown now, and, where
/// `DebugLines` is set, keeps the developers' lines drawn while the scene is open.
class ToolSceneMenu final : public Component {
public:
    /// The scene that lists every tool and test scene.
    static constexpr const char* MenuScene = "DevMenu";

    bool DebugLines = false;

    /// Loads the scene on the next frame, so that the button that asked for it finishes its click first.
    void OpenScene(const std::string& name);
    void OpenMenu() { OpenScene(MenuScene); }
    /// Puts the graphics quality of this index in force, for a scene that tries each tier.
    void SetQualityLevel(int32_t level);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool _wasDrawingLines = false;
};

} // namespace Dravik::ZQ
