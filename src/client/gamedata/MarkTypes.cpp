/*
 * Looks up mark looks and colours by key, and converts between world positions and places on a map
 * view. The lookups use maps built from the asset's lists on first need, while the projections
 * work from the calculator's corner, size and resolution, mapping world x and z to the picture's
 * two axes.
 */
#include "client/gamedata/MarkTypes.h"

#include <algorithm>

namespace Dravik::Gameplay::ZQ {

void MarkConfigTable::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("_configs", _configs)("_colorConfigs", _colorConfigs);
}

void MarkConfigTable::Initlize() {
    // Replaces any earlier map, which ends the pointers handed out from it. The entries are
    // copies, so a later change to the lists shows only after another call.
    auto& byType = _configByType.emplace();
    for (const MarkConfig& config : _configs)
        byType[config.Type] = config;
    auto& byCategory = _colorByCategory.emplace();
    for (const MarkColorConfig& config : _colorConfigs)
        byCategory[config.Category] = config;
}

bool MarkConfigTable::TryGetConfig(ZQMarkType type, const MarkConfig*& config) {
    if (!_configByType)
        Initlize();
    const auto found = _configByType->find(type);
    // The pointer leads into the map and holds until Initlize runs again.
    config = found == _configByType->end() ? nullptr : &found->second;
    return config != nullptr;
}

bool MarkConfigTable::TryGetColorConfig(ZQMarkColorCategory category, const MarkColorConfig*& config) {
    if (!_colorByCategory)
        Initlize();
    const auto found = _colorByCategory->find(category);
    config = found == _colorByCategory->end() ? nullptr : &found->second;
    return config != nullptr;
}

namespace {

/// How far along an extent an offset lies, held to the extent. A view without an extent, such as one not set up yet,
/// puts everything at its corner rather than nowhere.
float ClampedRatio(float offset, float extent) {
    return extent > 0 ? std::clamp(offset, 0.0f, extent) / extent : 0.0f;
}

float Ratio(float offset, float extent) {
    return extent > 0 ? offset / extent : 0.0f;
}

} // namespace

Engine::Vec2 MapCalculator::WorldPositionToProportion(Engine::Vec3 position) const {
    // _center serves as the corner where the ratio is 0: with _center.x 100 and _size.x 200, x 150
    // gives 0.25 and x 50 gives 0.
    return {ClampedRatio(position.x - _center.x, _size.x), ClampedRatio(position.z - _center.z, _size.y)};
}

Engine::Vec2 MapCalculator::WorldPositionToUIPosition(Engine::Vec3 position) const {
    return WorldPositionToProportion(position) * _resolution;
}

Engine::Vec2 MapCalculator::WorldPositionToZeroCenterProportion(Engine::Vec3 position) const {
    // Neither shifted by _center nor clamped, so x -50 on a width of 200 gives -0.25.
    return {Ratio(position.x, _size.x), Ratio(position.z, _size.y)};
}

Engine::Vec3 MapCalculator::ShaderUVToWorldPosition(Engine::Vec2 uv) const {
    // Undoes WorldPositionToProportion for positions inside the rectangle: 0.25 * 200 + 100 gives
    // 150 again. Height is lost and comes back as 0.
    return {uv.x * _size.x + _center.x, 0, uv.y * _size.y + _center.z};
}

} // namespace Dravik::Gameplay::ZQ
