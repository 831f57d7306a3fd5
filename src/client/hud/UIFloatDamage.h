#pragma once

#include "client/battlescreen/FloatDamageInfo.h"
#include "client/host/ClientNames.h"
#include "client/hud/UIFollowBase.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class ObjectReusePool;

/// A pooled floating text: placed over its anchor, it plays its "Open" tween, whose end starts "Close", and is done
/// when "Close" completes or the item is disabled.
class UIFloatItem final : public UIFollowBase {
public:
    Event<UIFloatItem&> OnFloatDamageCompleteEvent;

    void PlayFloatDamage(const std::shared_ptr<UIFloatDamageInfo>& info);
    void SetColor(const Engine::Color& color);
    void SetMsg(const std::string& message);
    const std::shared_ptr<UIFloatDamageInfo>& DamageInfo() const { return _damageInfo; }
    Vec3 FollowPosition() const override;
    /// The panels whose drawn parts the text keeps off: it moves down past them, to stay beside its anchor.
    void SetKeepClearOf(const std::vector<Ref<SceneObject>>& panels) { _keepClearOf = panels; }
    /// Raises the text, on the canvas, above the others shown over its anchor at this moment: it takes the lowest
    /// place where it covers none of them, and keeps it while it shows, so that a number shown in the same moment as
    /// another over one body is not drawn on top of it.
    void StackClearOf(const std::vector<UIFloatItem*>& shown);

    void Describe(Schema& schema) override;

protected:
    void LateUpdate() override;
    void OnDisabled() override;
    void OnBackOfCameraChange() override;

private:
    void OnCloseComplete();
    /// Placed over the anchor and raised by the text's place in the stack.
    void Stand();
    Engine::Rect LocalArea() const;

    Ref<Engine::Text> _numberText;
    Ref<Engine::TweenAnimation> _startTweener;
    std::string _positiveHeader = "+ ";
    Engine::Color _positiveColor{0, 1, 0, 1};
    std::string _negativeHeader = "- ";
    Engine::Color _negativeColor{1, 0, 0, 1};
    Vec3 _positionOffset{0, 0, 0};
    std::shared_ptr<UIFloatDamageInfo> _damageInfo;
    std::vector<Ref<SceneObject>> _keepClearOf;
    float _stackLift = 0;
    bool _closing = false;
};

/// The floating-text layer of the battle screen. Any part of the client broadcasts an info; texts that are not
/// immediate are spaced by the play interval, in arrival order.
class UIFloatDamage final : public Component {
public:
    static constexpr auto FloatDamageKey = BattleScreenKeys::FloatDamageKey;

    static void PlayFloatDamage(const std::string& msg, std::optional<Engine::Color> msgColor, SceneObject* startObj,
                                bool immediately, FloatDamageType type);
    static void PlayFloatDamage(int32_t amount, SceneObject* startObj, bool showZero, bool immediately,
                                FloatDamageType type);
    static void PlayFloatDamage(std::shared_ptr<UIFloatDamageInfo> info);
    static void PlayFloatDamage(const std::vector<std::shared_ptr<UIFloatDamageInfo>>& infos);

    void Open();
    void Close();
    void SetTargetCamera(Engine::Camera* camera);
    /// The main camera when none was set.
    Engine::Camera* TargetCamera();
    size_t QueuedCount() const { return _damageInfos.size(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisabled() override { _damageInfos.clear(); }
    void OnDestroyed() override;

private:
    void OnFloatDamage(const std::shared_ptr<UIFloatDamageInfo>& info);
    void Show(const std::shared_ptr<UIFloatDamageInfo>& info);
    void OnItemComplete(UIFloatItem& item);
    ObjectReusePool* PoolOf(FloatDamageType type) const;

    std::vector<Ref<ObjectReusePool>> _reusePoolList;
    std::vector<Ref<SceneObject>> _keepClearOf;
    Ref<Engine::Camera> _targetCamera;
    bool _isTickling = true;
    float _ticklingPosition = 0.5f;
    float _nextPlayTime = 0.1f;
    std::deque<std::shared_ptr<UIFloatDamageInfo>> _damageInfos;
    float _waitingTimer = -0.1f;
    /// The items on screen, in the order they were shown.
    std::vector<Ref<UIFloatItem>> _shownItems;

    Subscription _floatDamageSubscription;
};

} // namespace Dravik::ZQ
