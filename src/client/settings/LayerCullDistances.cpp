/*
 * Overwrites the culling distances of one camera's layers from an authored list, once at start and
 * again when a new list is passed in.
 */
#include "client/settings/LayerCullDistances.h"

#include "engine/assets/Schema.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <array>

namespace Dravik::ZQ {

void LayerCullDistances::LayerCullData::Describe(Schema& schema) {
    schema("LayerName", LayerName)("Distance", Distance);
}

void LayerCullDistances::Describe(Schema& schema) {
    schema("Datas", _datas)("Target", _target);
}

void LayerCullDistances::SetLayerCullDistances(std::vector<LayerCullData> datas) {
    _datas = std::move(datas);
    Apply();
}

void LayerCullDistances::Apply() {
    // An authored target wins; the camera on the owner is the fallback.
    if (!_target)
        _target = Owner().GetComponent<Engine::Camera>();
    if (!_target)
        return;
    // Starting from the camera's present values leaves unlisted layers as they are. With several
    // entries for one layer, the last wins.
    std::array<float, Engine::Layers::kCount> distances = _target->LayerCullDistances;
    for (const LayerCullData& data : _datas) {
        if (data.LayerName.empty())
            continue;
        const int layer = Engine::Layers::FromName(data.LayerName);
        if (layer >= 0)
            distances[static_cast<size_t>(layer)] = data.Distance;
    }
    _target->LayerCullDistances = distances;
}

} // namespace Dravik::ZQ
