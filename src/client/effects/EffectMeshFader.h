#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

namespace Dravik::ZQ {

/// Holds an attached object's world position, rotation or scale where they were when it was attached, while it
/// otherwise follows its parent.
class Attacher final : public Component {
public:
    void Setup(bool fixedTranslate, bool fixedRotation, bool fixedScale, const Vec3& position, const Quat& rotation);

private:
    void LateUpdate() override;

    bool _fixedTranslate = false;
    bool _fixedRotation = false;
    bool _fixedScale = false;
    Vec3 _position{0};
    Quat _rotation = kNoRotation;
};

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
