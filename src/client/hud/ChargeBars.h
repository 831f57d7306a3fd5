#pragma once

#include "battle/data/MapFeatures.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class UIProgressBar;
}

namespace Dravik::ZQ {

/// Who is charging the shared charge bar.
enum class ChargeType : int32_t { None = 0, Action = 1, Item = 2, Interact = 3 };

/// Where a phase starts (the sum of the earlier phases) and how long it is, in logic frames.
struct PhaseConfig {
    int32_t StartOffset = 0;
    int32_t MaxValue = 0;
};

/// A charge bar made of consecutive phases, one progress bar each. One charger owns it at a time, from its phase
/// lengths to its end; the others are ignored meanwhile.
class UIBarWithPhase final : public Component {
public:
    void SetPhaseLengths(ChargeType type, bool showTimer, const std::vector<int32_t>* lengths);
    void SetPhaseLengths(ChargeType type, const std::string& title, bool showTimer,
                         const std::vector<int32_t>* lengths);
    void SetValue(ChargeType type, int32_t value);
    void EndCharge(ChargeType type, bool interrupted);
    void SetTitle(const std::string& title);
    ChargeType CurrentCharging() const { return _currentCharging; }

    void Describe(Schema& schema) override;

private:
    bool HasInterruptedParts() const;

    Ref<Engine::Text> _titleText;
    Ref<Engine::Text> _timerText;
    std::vector<Ref<UI::UIProgressBar>> _bars;
    Ref<SceneObject> _interruptedImage;
    Ref<Engine::TweenAnimation> _interruptedAnimation;
    std::vector<PhaseConfig> _phaseConfigs;
    ChargeType _currentCharging = ChargeType::None;
};

/// The charged action of the spectated player on the charge bar.
class UIActionChargeBar final : public Component {
public:
    static Event<const std::vector<int32_t>&, int32_t, bool>& OnUpdateBarEvent();
    static void UpdateBar(const std::vector<int32_t>& phaseLengths, int32_t value, bool show);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void SetBar(const std::vector<int32_t>& lengths, int32_t value, bool show);

    Ref<UIBarWithPhase> _bar;
    bool _actionCharging = false;
    bool _listening = false;
};

/// An interaction being charged, such as a resurrection, on the charge bar.
class UIInteractChargeBar final : public Component {
public:
    static constexpr auto MessageKeyStartCharging = ShopKeys::InteractStartCharging;
    static constexpr auto MessageKeyCharging = ShopKeys::InteractCharging;
    static constexpr auto MessageKeyEndCharging = ShopKeys::InteractEndCharging;
    static constexpr int32_t _resurrectMessageID = 89916000;

    static void StartInteractCharging(const std::string& title, int32_t maxFrame);
    static void InteractCharging(int32_t curFrame);
    static void EndInteractCharging(bool interrupted);
    static std::string GetTitleLocalization(GameCore::InteractTargetType type);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnStart(const std::string& title, int32_t maxFrame);
    void OnCharging(int32_t curFrame);
    void OnEnd(bool interrupted);

    Ref<UIBarWithPhase> _bar;

    Subscription _chargingSubscription;
    Subscription _endSubscription;
    Subscription _startSubscription;
};

} // namespace Dravik::ZQ
