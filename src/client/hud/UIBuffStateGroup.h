#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "foundation/events/Delegate.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

class ObjectReusePool;

/// One buff icon: the buff's sprite, its stack count and the time it has left.
class UIBuffState final : public Component {
public:
    void SetSprite(const std::string& iconName, bool showOneStack, bool showTimer);
    void SetStack(int32_t stack);
    void SetTime(int64_t startFrame, int64_t endFrame);
    void UpdateTimer(int64_t simulateFrame, int64_t framePerSecond);
    void ResetScale(Vec3 scale);
    /// Pops the icon in; the action, if any, runs when the pop has ended.
    void PlayAnimation(Delegate<> onComplete = {});
    void ResetAnimationPlayingHandle();
    float GetTotalAnimationDuration() const;

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _imageIcon;
    Ref<Engine::Text> _textStack;
    Ref<Engine::Text> _textTime;
    Ref<Engine::TweenAnimation> _animation;
    bool _showOneStack = false;
    RoutineHandle _animationPlayingHandle;
    bool _showTimer = false;
    int64_t _startFrame = 0;
    int64_t _endFrame = 0;
};

/// The buff icons of one player, one per pair of source player and buff.
class UIBuffStateGroup final : public Component {
public:
    void UpdateStack(int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame, int64_t endFrame,
                     bool playAnimation);
    void UpdateAll(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& states);
    void UpdateFrame(int64_t simulateFrame, int64_t framePerSecond);
    void Clear();
    UIBuffState* Find(SourceBuffIDPair key) const;
    size_t Count() const { return _states.size(); }

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override { _states.clear(); }

private:
    void Remove(SourceBuffIDPair key);

    Ref<ObjectReusePool> _iconObjectPool;
    std::map<SourceBuffIDPair, Ref<UIBuffState>> _states;
};

} // namespace Dravik::ZQ
