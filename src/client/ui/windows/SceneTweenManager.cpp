/*
 * Plays a window's tweens, either a group chosen by a bit mask or a single one by index. Both
 * group calls go through ForSelected and differ only in what they do to each tween. The name
 * functions work on a snapshot of the labels, which UpdateNames has to refresh before CheckName or
 * CheckChange can reflect edited entries.
 */
#include "client/ui/windows/SceneTweenManager.h"

#include "engine/assets/Schema.h"

#include <algorithm>

namespace Dravik::ZQ::UI {

void SceneTweenManager::TweenData::Describe(Engine::Schema& schema) {
    schema("Animation", Animation)("AnimationName", AnimationName);
}

// Calls `play` for each selected entry that has a tween. With the default markers, 0 selects none
// and -1 selects all. A mask of 5 plays entries 0 and 2 and stops at entry 3, since 5 is less than
// 8. Any other negative value stops at entry 0 and plays nothing.
template <typename Play>
void SceneTweenManager::ForSelected(int32_t animationValue, Play play) {
    if (animationValue == _emptySelected)
        return;
    // Widened to 64 bits so that the shift for entry 31 stays positive. A mask that fits 32 bits
    // ends the loop there at the latest, and the full selection skips the shifts altogether, so
    // long lists never shift too far.
    const auto value = static_cast<int64_t>(animationValue);
    for (size_t i = 0; i < _sceneTweens.size(); ++i) {
        const bool selected = animationValue == _fullSelected || (value >= (int64_t{1} << i) && (value >> i & 1) != 0);
        if (animationValue != _fullSelected && value < (int64_t{1} << i))
            return;
        if (selected && _sceneTweens[i].Animation)
            play(*_sceneTweens[i].Animation);
    }
}

void SceneTweenManager::PlayOpeningAnimation(int32_t animationValue) {
    ForSelected(animationValue, [](Engine::TweenAnimation& tween) { tween.Restart(); });
}

void SceneTweenManager::PlayClosingAnimation(int32_t animationValue) {
    ForSelected(animationValue, [](Engine::TweenAnimation& tween) { tween.PlayBackwards(); });
}

void SceneTweenManager::PlayAssignForwardAnimation(int32_t index) {
    if (index >= 0 && index < TweensCount() && _sceneTweens[static_cast<size_t>(index)].Animation)
        _sceneTweens[static_cast<size_t>(index)].Animation->Restart();
}

void SceneTweenManager::PlayAssignBackwardAnimation(int32_t index) {
    if (index >= 0 && index < TweensCount() && _sceneTweens[static_cast<size_t>(index)].Animation)
        _sceneTweens[static_cast<size_t>(index)].Animation->PlayBackwards();
}

void SceneTweenManager::RemoveData(int32_t index) {
    // Later entries move down by one, and masks stored elsewhere do not follow: after entry 0 is
    // removed, a mask of 4 selects what used to be entry 3.
    if (index >= 0 && index < TweensCount())
        _sceneTweens.erase(_sceneTweens.begin() + index);
}

void SceneTweenManager::UpdateNames() {
    _animationNames.clear();
    for (const TweenData& data : _sceneTweens) {
        // Unnamed entries are left out, so the snapshot can be shorter than the list.
        if (!data.AnimationName.empty())
            _animationNames.push_back(data.AnimationName);
    }
}

bool SceneTweenManager::CheckName(const std::string& name) const {
    // Counts in the snapshot, not in the live entries.
    return std::ranges::count(_animationNames, name) > 1;
}

// True when the snapshot matches the entries in number, order and label. One unnamed entry is
// enough for false, even right after UpdateNames, because the sizes then differ.
bool SceneTweenManager::CheckChange() const {
    if (_animationNames.size() != _sceneTweens.size())
        return false;
    for (size_t i = 0; i < _sceneTweens.size(); ++i) {
        if (_animationNames[i] != _sceneTweens[i].AnimationName)
            return false;
    }
    return true;
}

void SceneTweenManager::Describe(Engine::Schema& schema) {
    schema("SceneTweens", _sceneTweens)("EmptySelected", _emptySelected)("FullSelected", _fullSelected);
}

} // namespace Dravik::ZQ::UI
