/*
 * Keeps a row of pooled icons in step with a set of buffs. UpdateStack creates, refreshes or
 * removes the icon of one source and buff pair, UpdateAll rebuilds the row from a snapshot, and
 * UpdateFrame redraws the remaining times. An icon that leaves with a pop stays in the map until a
 * delayed action removes it. Whatever revives such an icon or returns it to the pool cancels that
 * action first.
 */
#include "client/hud/UIBuffStateGroup.h"

#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/DelayDoHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"

#include <cmath>
#include <string>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableBuffData;

// One icon.

void UIBuffState::SetSprite(const std::string& iconName, bool showOneStack, bool showTimer) {
    if (auto* image = _imageIcon.Get())
        image->SetSpriteName(iconName);
    _showOneStack = showOneStack;
    _showTimer = showTimer;
}

void UIBuffState::SetStack(int32_t stack) {
    auto* text = _textStack.Get();
    if (!text)
        return;
    text->SetValue(std::to_string(stack));
    // The number is hidden below 2 stacks, or below 1 when a single stack is to be shown.
    text->Owner().SetActive(stack >= (_showOneStack ? 1 : 2));
}

void UIBuffState::SetTime(int64_t startFrame, int64_t endFrame) {
    _startFrame = startFrame;
    _endFrame = endFrame;
}

void UIBuffState::UpdateTimer(int64_t simulateFrame, int64_t framePerSecond) {
    auto* text = _textTime.Get();
    if (!text)
        return;
    if (!_showTimer || framePerSecond <= 0) {
        text->Owner().SetActive(false);
        return;
    }
    // Rounded up: 61 frames left at 30 frames per second are 2.03 seconds and read 3s.
    const double seconds =
        std::ceil(static_cast<double>(_endFrame - simulateFrame) / static_cast<double>(framePerSecond));
    if (seconds < 0) {
        text->Owner().SetActive(false);
        return;
    }
    text->Owner().SetActive(true);
    const auto whole = static_cast<int64_t>(seconds);
    // Minutes are cut, not rounded: 59 reads 59s, while 60 and 119 both read 1m.
    text->SetValue(whole >= 60 ? std::to_string(whole / 60) + "m" : std::to_string(whole) + "s");
}

void UIBuffState::ResetScale(Vec3 scale) {
    Owner().SetLocalScale(scale);
}

void UIBuffState::PlayAnimation(Delegate<> onComplete) {
    auto* animation = _animation.Get();
    if (!animation)
        return;
    ResetScale({0, 0, 0});
    animation->Restart();
    // An older pending action is dropped before a new one is set, so a buff that returns with a
    // pop also cancels its own removal.
    ResetAnimationPlayingHandle();
    if (onComplete)
        _animationPlayingHandle = DelayDoHelper::DelayDoAction({this,
                                                                [this, onComplete] {
                                                                    // Cleared before the call because Remove resets the
                                                                    // handle, and would otherwise try to stop the very
                                                                    // action that is running.
                                                                    _animationPlayingHandle = {};
                                                                    onComplete();
                                                                }},
                                                               GetTotalAnimationDuration());
}

void UIBuffState::ResetAnimationPlayingHandle() {
    if (_animationPlayingHandle)
        DelayDoHelper::StopDelayDo(_animationPlayingHandle);
    _animationPlayingHandle = {};
}

float UIBuffState::GetTotalAnimationDuration() const {
    const auto* animation = _animation.Get();
    return animation ? animation->Length() : 0;
}

void UIBuffState::Describe(Schema& schema) {
    schema("ImageIcon", _imageIcon)("TextStack", _textStack)("TextTime", _textTime)("Animation", _animation);
}

// The row.

void UIBuffStateGroup::UpdateStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                                   int64_t endFrame, bool playAnimation) {
    ScriptableBuffData* data = nullptr;
    // Buffs without data or without an icon to show are turned away here, for removal as well as
    // for adding.
    if (!DataTable::TryGetData(buffID, data) || !data || !data->EditorData.ShowIcon || data->EditorData.Icon.empty())
        return;
    const SourceBuffIDPair key{sourceID, buffID};
    UIBuffState* icon = Find(key);
    if (totalStack < 1) {
        if (!icon)
            return;
        // With a pop the key stays in the map until the animation ends, so Find still returns the
        // icon and a returning buff takes it over.
        if (!playAnimation)
            Remove(key);
        else
            icon->PlayAnimation({this, [this, key] { Remove(key); }});
        return;
    }
    if (!icon) {
        icon = _iconObjectPool ? _iconObjectPool->Spawn<UIBuffState>() : nullptr;
        if (!icon)
            return;
        _states[key] = icon;
        // Done once per new icon, and before SetStack, which depends on the one-stack choice. A
        // duration of zero frames means no timer.
        icon->SetSprite(data->EditorData.Icon, data->EditorData.ShowOneStack,
                        data->EditorData.Duration.LogicFrame() > 0);
    }
    icon->SetStack(totalStack);
    icon->SetTime(startFrame, endFrame);
    if (!playAnimation) {
        // The buff is back: a removal still waiting for the pop to end must not take its icon.
        icon->ResetAnimationPlayingHandle();
        // PlayAnimation starts from scale zero, so an icon taken over in mid-pop is put back to
        // full size.
        icon->ResetScale({1, 1, 1});
    } else
        icon->PlayAnimation();
}

// Starts from an empty row, so buffs absent from the snapshot vanish, and no icon pops.
void UIBuffStateGroup::UpdateAll(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& states) {
    Clear();
    for (const auto& [key, data] : states)
        UpdateStack(key.BuffID, key.SourceID, data.Stack, data.StartFrame, data.EndFrame, false);
}

void UIBuffStateGroup::UpdateFrame(int64_t simulateFrame, int64_t framePerSecond) {
    for (const auto& [key, icon] : _states)
        if (auto* state = icon.Get())
            state->UpdateTimer(simulateFrame, framePerSecond);
}

void UIBuffStateGroup::Clear() {
    for (const auto& [key, icon] : _states) {
        auto* state = icon.Get();
        if (!state)
            continue;
        // A pending removal must not reach the icon once it serves another buff.
        state->ResetAnimationPlayingHandle();
        // Zero lies below both display limits, so the stack text is hidden whatever _showOneStack
        // says.
        state->SetStack(0);
        if (_iconObjectPool)
            _iconObjectPool->Despawn(*state);
    }
    _states.clear();
}

UIBuffState* UIBuffStateGroup::Find(SourceBuffIDPair key) const {
    const auto found = _states.find(key);
    return found == _states.end() ? nullptr : found->second.Get();
}

void UIBuffStateGroup::Remove(SourceBuffIDPair key) {
    const auto found = _states.find(key);
    if (found == _states.end())
        return;
    if (auto* state = found->second.Get()) {
        // The icon may serve another buff next: no pending removal may follow it there.
        state->ResetAnimationPlayingHandle();
        if (_iconObjectPool)
            _iconObjectPool->Despawn(*state);
    }
    _states.erase(found);
}

void UIBuffStateGroup::Describe(Schema& schema) {
    schema("IconObjectPool", _iconObjectPool);
}

} // namespace Dravik::ZQ
