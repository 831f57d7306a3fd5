#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/messaging/Subscription.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Follows its target on each physics step, once it is farther away than the threshold: each axis moves by its speed
/// times the step, as a fraction of the way.
class SmoothFollower final : public Component {
public:
    Ref<SceneObject> Target;
    float ThresholdDistance = 0;
    float HorizontalMoveSpeed = 0;
    float VerticalMoveSpeed = 0;

    bool IsTargetFarFromTracer() const;
    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void FixedStep() override;

    float _fixedDeltaTime = 0;
    Vec3 _smoothPosition{0};
};

/// Holds its object to a world position or rotation, and to a world scale of one, while it has a parent. A fixed
/// position leaves the rotation free. It acts after every update, so that whatever moved its parent this frame has.
class Attacher final : public Component {
public:
    bool IsFixedTranslate = false;
    bool IsFixedRotation = false;
    bool IsFixedScale = false;
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};

    void Describe(Schema& schema) override;

private:
    void LateUpdate() override;
};

/// Shows the text that the message bus sends under its key, while it is enabled.
class UIListener final : public Component {
public:
    void UpdateText(const std::string& text);
    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::string _event;
    Ref<Engine::Text> _text;
    Subscription _subscription;
};

/// Restarts its tweens when it is enabled or when it starts.
class UITweenPlayHelper final : public Component {
public:
    enum class Timing { WhenEnabled = 0, WhenStarted = 1 };

    void PlayAnimations();
    bool TimingCheck(Timing timing) const { return timing == _timing; }
    bool AnimationNullCheck() const { return _animation.empty(); }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void Start() override;

    Timing _timing = Timing::WhenEnabled;
    std::vector<Ref<Engine::TweenAnimation>> _animation;
};

ZQ_ENUM_NAMES(UITweenPlayHelper::Timing, WhenEnabled, WhenStarted);

/// A vector or a rotation as plain fields, for records that are written out.
struct Vector3Serializer {
    float X = 0, Y = 0, Z = 0;
    ZQ_FIELDS(X, Y, Z);

    Vec3 V3() const { return {X, Y, Z}; }
    void Fill(const Vec3& value) { *this = {value.x, value.y, value.z}; }
};

struct QuaternionSerializer {
    float X = 0, Y = 0, Z = 0, W = 0;
    ZQ_FIELDS(X, Y, Z, W);

    Quat Q() const { return {W, X, Y, Z}; }
    void Fill(const Quat& value) { *this = {value.x, value.y, value.z, value.w}; }
};

} // namespace Dravik::ZQ
