/*
 * Small scene components that are set up through their described fields and driven by engine
 * callbacks. The follower moves in the physics step with a step length read once in Awake, while
 * the attacher corrects its object late in the frame. The text listener holds its message
 * subscription between enabling and disabling, and the tween helper plays from one of two
 * callbacks, chosen by its timing.
 */
#include "client/flow/utility/SmallComponents.h"

#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

// From 2 to 10 with a factor of 0.25 gives 4. The clamp makes a factor above 1 land on the target
// instead of passing it.
float Towards(float from, float to, float factor) {
    return from + (to - from) * std::clamp(factor, 0.0f, 1.0f);
}

} // namespace

void SmoothFollower::Describe(Schema& schema) {
    schema("Target", Target)("ThresholdDistance", ThresholdDistance)("HorizontalMoveSpeed", HorizontalMoveSpeed);
    schema("VerticalMoveSpeed", VerticalMoveSpeed);
}

void SmoothFollower::Awake() {
    _fixedDeltaTime = Time::FixedDelta();
}

// False without a target as well, which is why FixedStep tests for a missing target first. A
// distance equal to the threshold is not far.
bool SmoothFollower::IsTargetFarFromTracer() const {
    return Target && glm::distance(Owner().Position(), Target->Position()) > ThresholdDistance;
}

void SmoothFollower::FixedStep() {
    if (!Target) {
        FuncWarn("Missing target for a smooth follower.");
        return;
    }
    if (!IsTargetFarFromTracer())
        return;
    const Vec3 from = Owner().Position();
    const Vec3 to = Target->Position();
    const float horizontal = HorizontalMoveSpeed * _fixedDeltaTime;
    // The vertical axis has its own speed, so the path to the target need not be a straight line.
    _smoothPosition = {Towards(from.x, to.x, horizontal), Towards(from.y, to.y, VerticalMoveSpeed * _fixedDeltaTime),
                       Towards(from.z, to.z, horizontal)};
    Owner().SetPosition(_smoothPosition);
}

void Attacher::Describe(Schema& schema) {
    schema("IsFixedTranslate", IsFixedTranslate)("IsFixedRotation", IsFixedRotation)("IsFixedScale", IsFixedScale);
    schema("Position", Position)("Rotation", Rotation);
}

void Attacher::LateUpdate() {
    SceneObject* parent = Owner().Parent();
    if (!parent)
        return;
    if (IsFixedTranslate)
        Owner().SetPosition(Position);
    else if (IsFixedRotation)
        Owner().SetRotation(Rotation);
    // Cancels the parent's scale: under a parent scaled (2, 4, 1) the local scale becomes (0.5,
    // 0.25, 1). It is worked out again on each call, so it follows a parent whose scale changes.
    if (IsFixedScale)
        Owner().SetLocalScale(Vec3(1) / parent->WorldScale());
}

void UIListener::Describe(Schema& schema) {
    schema("Event", _event)("Text", _text);
}

void UIListener::UpdateText(const std::string& text) {
    if (_text)
        _text->SetValue(text);
}

void UIListener::OnEnabled() {
    // Without a key there is nothing to listen to. The key is read here, so a changed one takes
    // effect at the next enabling.
    if (_event.empty())
        return;
    _subscription.Listen(MessageKey<std::string>{_event}, this, &UIListener::UpdateText);
}

void UIListener::OnDisabled() {
    _subscription.Reset();
}

void UITweenPlayHelper::Describe(Schema& schema) {
    schema("Timing", _timing)("Animation", _animation);
}

void UITweenPlayHelper::PlayAnimations() {
    // AnimationNullCheck only tells whether the list is empty, so single entries may still be
    // none.
    for (const auto& animation : _animation) {
        if (animation)
            animation->Restart();
    }
}

void UITweenPlayHelper::OnEnabled() {
    if (TimingCheck(Timing::WhenEnabled) && !AnimationNullCheck())
        PlayAnimations();
}

void UITweenPlayHelper::Start() {
    if (TimingCheck(Timing::WhenStarted) && !AnimationNullCheck())
        PlayAnimations();
}

} // namespace Dravik::ZQ
