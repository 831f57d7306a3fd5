#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
}

namespace Dravik::ZQ {

/// Sets its camera's culling distance of each listed layer; the others keep theirs.
class LayerCullDistances final : public Component {
public:
    struct LayerCullData {
        std::string LayerName;
        float Distance = 0;

        void Describe(Schema& schema);
    };

    void SetLayerCullDistances(std::vector<LayerCullData> datas);

    void Describe(Schema& schema) override;

private:
    void Start() override { Apply(); }
    void Apply();

    std::vector<LayerCullData> _datas;
    Ref<Engine::Camera> _target;
};

} // namespace Dravik::ZQ
