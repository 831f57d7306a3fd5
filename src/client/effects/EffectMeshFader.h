#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

namespace Dravik::ZQ {

/// Fades the main colour of the meshes below it toward a target alpha over at most half a second.
class EffectMeshFader final : public Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    void SetTargetAlpha(float alpha) { _target = alpha; }
    /// At once, without fading.
    void ForceAlpha(float alpha);

private:
    void Update() override;
    void Write(float alpha);

    float _alpha = 1;
    float _target = 1;
};

} // namespace Dravik::ZQ
