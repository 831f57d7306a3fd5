#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/ClientNames.h"
#include "client/hud/HudWidgets.h"
#include "engine/anim/tween/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"
#include "foundation/records/Fields.h"

#include <cstdint>
#include <deque>
#include <optional>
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

struct KillAnnounceData {
    int32_t TitleKey = 0;
    std::string SoundEvent;
    ZQ_FIELDS(TitleKey, SoundEvent);
};

struct KillContinueData {
    int32_t TitleKey = 0;
    std::string SoundEvent;
    Engine::Color PlayerNameColor{1, 0, 1, 1};
    ZQ_FIELDS(TitleKey, SoundEvent, PlayerNameColor);
};

/// The titles, sounds and name colours of the kill announcements. The title lists are indexed by the count itself,
/// so their entries 0 and 1 want title keys without a text.
struct KillAnnounceConfig {
    KillAnnounceData FirstKillTitle;
    std::vector<KillContinueData> ContinueKillTitle;
    /// The window of a multiple kill, in logic frames.
    int32_t MultipleKillFrame = 600;
    std::vector<KillAnnounceData> MultipleKillTitle;
    ZQ_FIELDS(FirstKillTitle, ContinueKillTitle, MultipleKillFrame, MultipleKillTitle);

    /// The entry at the index held to the list; none for an empty list.
    const KillContinueData* GetContinueKillData(int32_t index) const;
    const KillAnnounceData* GetMultipleKillData(int32_t index) const;
};

/// One line of the kill feed: killer, the kind of kill, victim. It stays for its "Open" tween, which starts "Close".
class KillLogItem final : public Component {
public:
    Event<KillLogItem&> OnCloseEvent;

    void PlayInfo(const KillLogInfo& info);

    void Describe(Schema& schema) override;

protected:
    void OnDisabled() override;

private:
    Ref<Engine::Text> _sourceName;
    Ref<Engine::Text> _targetName;
    Ref<UI::AtlasImage> _infoIcon;
    Ref<Engine::TweenAnimation> _itemTween;
    int32_t _showing = 0;
};

/// The kill feed.
class LeftInfoGroup final : public Component {
public:
    void PlayKillLog(const KillLogInfo& info);
    void DespawnInfo(KillLogItem& item);

    void Describe(Schema& schema) override;

private:
    Ref<ObjectReusePool> _reusePool;
};

/// The large announcement at the top: the two icons and one line of text.
class KillAnnounceItem final : public Component {
public:
    Event<KillAnnounceItem&> OnCloseEvent;

    void SetSourceIconName(const std::string& name);
    void SetTargetIconName(const std::string& name);
    void PlayInfo(const std::string& text);

    void Describe(Schema& schema) override;

private:
    void SetIcon(UI::AtlasImage* icon, const std::string& name);
    void OnCloseComplete();

    std::string _defaultIconName;
    Ref<UI::AtlasImage> _sourceIcon;
    Ref<UI::AtlasImage> _targetIcon;
    Ref<Engine::Text> _sourceName;
    Ref<Engine::TweenAnimation> _itemTween;
    int32_t _showing = 0;
};

/// The top of the screen: the queue of kill announcements and the hint line.
class TopInfoGroup final : public Component {
public:
    enum class AnnounceType : int32_t { First = 0, Multiple = 1, Continue = 2 };

    static constexpr MessageKey<std::string, float> HintInfoKey{"[TopInfoGroup]HintInfoKey"};

    static void SendHintInfo(const std::string& hint, float showTime);
    void PlayKillAnnounce(const KillAnnounceInfo& info);
    Engine::Color GetContinueKillPlayerNameColor(int32_t killCount) const;
    KillAnnounceConfig& Config() { return _killAnnounceConfig; }
    bool IsPlaying() const { return _isPlaying; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    struct MultipleKill {
        int32_t KillerIndex = 0;
        int32_t Count = 0;
        float Expiry = 0;
    };

    void OnHintInfo(const std::string& hint, const float& showTime);
    Routine HintCountdown();
    void Enqueue(const KillAnnounceInfo& info, AnnounceType type, const std::string& title, const std::string& sound);
    void PlayNext();
    void OnAnnounceClosed(KillAnnounceItem& item);

    KillAnnounceConfig _killAnnounceConfig;
    Ref<KillAnnounceItem> _killAnnounceItem;
    Ref<Engine::Text> _hintInfoText;
    float _hintInfoFadeDuration = 0.5f;
    bool _firstKill = true;
    bool _isPlaying = false;
    std::deque<MultipleKill> _multipleKillCount;
    std::deque<KillAnnounceInfo> _killAnnounceInfos;
    float _hintInfoShowTimeLeft = 0;
    RoutineHandle _hintRoutine;
    Engine::Tween _hintInfoTweener;

    Subscription _hintInfoSubscription;
};

/// Hands the kill events to the feed and the announcements, and tells which name colour a kill streak earns.
class InfoManager final : public Component, public IHudInfoManager {
public:
    static void PlayKillLog(const KillLogInfo& info);
    static void PlayKillAnnounce(const KillAnnounceInfo& info);
    /// Magenta without a top info group.
    Engine::Color GetContinueKillPlayerNameColor(int32_t killCount) const override;

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnKillLog(const KillLogInfo& info);
    void OnKillAnnounce(const KillAnnounceInfo& info);

    Ref<LeftInfoGroup> _leftInfoGroup;
    Ref<TopInfoGroup> _topInfoGroup;

    Subscription _killAnnounceSubscription;
    Subscription _killLogSubscription;
};

} // namespace Dravik::ZQ
