#pragma once

#include "engine/anim/tween/TweenAnimation.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

/// A window's tweens, of which a 32-bit mask picks those that make up its opening or its closing: bit i is entry i.
class SceneTweenManager final : public Engine::Component {
public:
    struct TweenData {
        Engine::Ref<Engine::TweenAnimation> Animation;
        std::string AnimationName;

        void Describe(Engine::Schema& schema);
    };

    /// Restarts the selected tweens from their beginnings.
    void PlayOpeningAnimation(int32_t animationValue);
    /// Plays the selected tweens backwards from where they stand.
    void PlayClosingAnimation(int32_t animationValue);
    void PlayAssignForwardAnimation(int32_t index);
    void PlayAssignBackwardAnimation(int32_t index);

    int32_t TweensCount() const { return static_cast<int32_t>(_sceneTweens.size()); }
    const std::vector<TweenData>& SceneTweens() const { return _sceneTweens; }
    void AddData() { _sceneTweens.emplace_back(); }
    void RemoveData(int32_t index);
    void UpdateNames();
    /// Whether the label occurs more than once.
    bool CheckName(const std::string& name) const;
    bool CheckChange() const;

    void Describe(Engine::Schema& schema) override;

private:
    template <typename Play>
    void ForSelected(int32_t animationValue, Play play);

    std::vector<TweenData> _sceneTweens;
    int32_t _emptySelected = 0;
    int32_t _fullSelected = -1;
    std::vector<std::string> _animationNames;
};

} // namespace Dravik::ZQ::UI
