/*
 * Opens scenes by name, sets the graphics quality, and switches line drawing on while enabled,
 * putting the earlier setting back when disabled.
 */
#include "client/tools/testbeds/ToolSceneMenu.h"

#include "engine/assets/SceneLoader.h"
#include "engine/assets/Schema.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/lighting/Quality.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

void ToolSceneMenu::Describe(Schema& schema) {
    schema("DebugLines", DebugLines);
    schema.Operation("OpenScene", this, &ToolSceneMenu::OpenScene);
    schema.Operation("OpenMenu", this, &ToolSceneMenu::OpenMenu);
    schema.Operation("SetQualityLevel", this, &ToolSceneMenu::SetQualityLevel);
}

void ToolSceneMenu::SetQualityLevel(int32_t level) {
    const auto count = static_cast<int32_t>(Engine::Quality::Levels().size());
    // With no levels the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three levels, 7 becomes 2 and -1 becomes 0.
    if (count > 0)
        Engine::Quality::SetLevel(std::clamp(level, 0, count - 1));
}

void ToolSceneMenu::OpenScene(const std::string& name) {
    // An unknown name is only logged, so the present scene stays open.
    if (!Engine::SceneLoader::Exists(name)) {
        FuncError("There is no scene \"{}\"", name);
        return;
    }
    Engine::SceneLoader::LoadAsync(name);
}

void ToolSceneMenu::OnEnabled() {
    if (!DebugLines)
        return;
    // Must be read before the switch below, or OnDisabled would restore true every time.
    _wasDrawingLines = Engine::DebugDraw::IsEnabled();
    Engine::DebugDraw::SetEnabled(true);
}

void ToolSceneMenu::OnDisabled() {
    if (DebugLines)
        Engine::DebugDraw::SetEnabled(_wasDrawingLines);
}

} // namespace Dravik::ZQ
