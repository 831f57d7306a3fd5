/*
 * Keeps the quality levels, an adjustable copy of the selected one and two render scales in one
 * shared state. Reset replaces all of it, scales included, before reading the file, and selecting
 * a level discards adjustments made to the copy.
 */
#include "engine/render/lighting/Quality.h"

#include "engine/assets/Schema.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

constexpr std::string_view kLevelsFile = "config/QualityLevels.json";
constexpr float kSmallestRenderScale = 0.1f;

struct QualityState {
    // Makes one default level, so there is something to select without a file; SetLevel relies on
    // the list never being empty.
    std::vector<QualityLevel> Levels{1};
    int Level = 0;
    QualityLevel Current;
    float RenderScale = 1;
    float ScreenScale = 1;
};

QualityState state;

} // namespace

void QualityLevel::Describe(Schema& schema) {
    schema("Name", Name)("Shadows", Shadows)("ShadowDistance", ShadowDistance)("ShadowResolution", ShadowResolution);
    schema("LodBias", LodBias)("SoftParticles", SoftParticles)("AntiAliasing", AntiAliasing);
}

void Quality::Reset() {
    state = {};
    if (!Resources::FileExists(kLevelsFile))
        return;
    const DataNode file = Resources::ReadData(kLevelsFile);
    auto levels = ReadAs<std::vector<QualityLevel>>(file);
    if (levels.empty())
        file.Fail("expected at least one level");
    state.Levels = std::move(levels);
    SetLevel(static_cast<int>(state.Levels.size()) - 1);
}

const std::vector<QualityLevel>& Quality::Levels() {
    return state.Levels;
}

int Quality::Level() {
    return state.Level;
}

void Quality::SetLevel(int index) {
    // With three levels, 7 selects index 2 and -1 selects index 0.
    state.Level = std::clamp(index, 0, static_cast<int>(state.Levels.size()) - 1);
    state.Current = state.Levels[static_cast<size_t>(state.Level)];
}

QualityLevel& Quality::Current() {
    return state.Current;
}

float Quality::RenderScale() {
    // Each factor is at least 0.1, but their product may be less: 0.2 * 0.3 = 0.06 is raised to
    // 0.1.
    return std::max(state.RenderScale * state.ScreenScale, kSmallestRenderScale);
}

float Quality::ScreenScale() {
    return state.ScreenScale;
}

void Quality::SetScreenScale(float scale) {
    state.ScreenScale = Clamp(scale, kSmallestRenderScale, 1);
}

void Quality::SetRenderScale(float scale) {
    state.RenderScale = Clamp(scale, kSmallestRenderScale, 1);
}

} // namespace Dravik::Engine
