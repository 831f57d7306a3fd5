/*
 * Turns kill messages into feed lines and queued announcements at the top of the screen, and shows
 * timed hints there. InfoManager's static calls broadcast a message, and its listeners, connected
 * in Start, pass the data to LeftInfoGroup or TopInfoGroup. Feed lines come from a pool and return
 * to it when their close tween ends. Announcements share a single item, so they wait in a queue
 * and the close of one starts the next.
 */
#include "client/hud/KillFeed.h"

#include "client/assets/pools/ReusePools.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

// Holds the index to the list instead of failing: with three entries, -1 gives entry 0 and 7 gives
// entry 2. The pointer goes into the list itself, so it is good only until the list changes.
template <typename T>
const T* Clamped(const std::vector<T>& list, int32_t index) {
    if (list.empty())
        return nullptr;
    return &list[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(list.size()) - 1))];
}

constexpr Engine::Color kMagenta{1, 0, 1, 1};

} // namespace

// The configuration.

const KillContinueData* KillAnnounceConfig::GetContinueKillData(int32_t index) const {
    return Clamped(ContinueKillTitle, index);
}

const KillAnnounceData* KillAnnounceConfig::GetMultipleKillData(int32_t index) const {
    return Clamped(MultipleKillTitle, index);
}

// A feed line.

void KillLogItem::PlayInfo(const KillLogInfo& info) {
    if (auto* text = _sourceName.Get())
        text->SetValue(info.KillerName);
    if (auto* icon = _infoIcon.Get()) {
        // A kill by the ring, a trap or a buff may have no picture of its blow: the names then stand side by side,
        // with no empty square between them.
        icon->SetOverrideSpriteName(info.KillSpriteName);
        icon->Owner().SetActive(icon->OverrideSprite() != nullptr);
    }
    if (auto* text = _targetName.Get())
        text->SetValue(info.VictimName);
    auto* tween = _itemTween.Get();
    if (!tween)
        return;
    // Each play gets its own number, and the callback keeps a copy. A callback left over from an
    // earlier play of this pooled line finds a higher number and does nothing, so it cannot close
    // the line early.
    const int32_t showing = ++_showing;
    UI::UITweenExtensions::AddCompleteByIDClose(*tween, [self = Ref<KillLogItem>(this), showing] {
        if (auto* item = self.Get(); item && item->_showing == showing)
            item->OnCloseEvent(*item);
    });
    UI::UITweenExtensions::RestartByIDOpen(*tween);
}

void KillLogItem::OnDisabled() {
    if (auto* tween = _itemTween.Get())
        tween->RewindAll();
}

void KillLogItem::Describe(Schema& schema) {
    schema("SourceName", _sourceName)("TargetName", _targetName)("InfoIcon", _infoIcon)("ItemTween", _itemTween);
}

// The feed.

void LeftInfoGroup::PlayKillLog(const KillLogInfo& info) {
    auto* item = _reusePool ? _reusePool->Spawn<KillLogItem>() : nullptr;
    if (!item)
        return; // the pool is at its maximum: the line is dropped
    // The listener is in place before the tween starts, and DespawnInfo takes it off again:
    // without that, a reused line would gain one more listener with each use and be despawned
    // several times over.
    item->OnCloseEvent.Add(this, &LeftInfoGroup::DespawnInfo);
    item->PlayInfo(info);
}

void LeftInfoGroup::DespawnInfo(KillLogItem& item) {
    item.OnCloseEvent.Remove(this, &LeftInfoGroup::DespawnInfo);
    item.Owner().MoveToLastSibling();
    if (_reusePool)
        _reusePool->Despawn(item);
}

void LeftInfoGroup::Describe(Schema& schema) {
    schema("ReusePool", _reusePool);
}

// The announcement.

void KillAnnounceItem::SetIcon(UI::AtlasImage* icon, const std::string& name) {
    if (icon)
        icon->SetSpriteName(name.empty() ? _defaultIconName : name);
}

void KillAnnounceItem::SetSourceIconName(const std::string& name) {
    SetIcon(_sourceIcon.Get(), name);
}

void KillAnnounceItem::SetTargetIconName(const std::string& name) {
    SetIcon(_targetIcon.Get(), name);
}

void KillAnnounceItem::PlayInfo(const std::string& text) {
    Owner().SetActive(true);
    if (auto* label = _sourceName.Get())
        label->SetValue(text);
    auto* tween = _itemTween.Get();
    // Without a tween there is nothing to wait for, so the item closes at once. OnCloseEvent is
    // then raised inside PlayInfo, and the caller must be ready for that.
    if (!tween) {
        OnCloseComplete();
        return;
    }
    const int32_t showing = ++_showing;
    UI::UITweenExtensions::AddCompleteByIDClose(*tween, [self = Ref<KillAnnounceItem>(this), showing] {
        if (auto* item = self.Get(); item && item->_showing == showing)
            item->OnCloseComplete();
    });
    UI::UITweenExtensions::RestartByIDOpen(*tween);
}

void KillAnnounceItem::OnCloseComplete() {
    if (auto* tween = _itemTween.Get())
        tween->RewindAll();
    // Hidden before the event is raised: TopInfoGroup answers the event by playing the next
    // announcement on this same item, and hiding afterwards would put that one away.
    Owner().SetActive(false);
    OnCloseEvent(*this);
}

void KillAnnounceItem::Describe(Schema& schema) {
    schema("DefaultIconName", _defaultIconName)("SourceIcon", _sourceIcon)("TargetIcon", _targetIcon)(
        "SourceName", _sourceName)("ItemTween", _itemTween);
}

// The top group.

void TopInfoGroup::SendHintInfo(const std::string& hint, float showTime) {
    MessageManager::Broadcast(HintInfoKey, hint, showTime);
}

void TopInfoGroup::Start() {
    if (auto* item = _killAnnounceItem.Get())
        item->OnCloseEvent.Add(this, &TopInfoGroup::OnAnnounceClosed);
    _hintInfoSubscription.Listen(HintInfoKey, this, &TopInfoGroup::OnHintInfo);
}

void TopInfoGroup::OnDestroyed() {
    if (auto* item = _killAnnounceItem.Get())
        item->OnCloseEvent.Remove(this, &TopInfoGroup::OnAnnounceClosed);
    _hintInfoSubscription.Reset();
    // The fade's callback holds a plain this, so the tween must not outlive the group.
    _hintInfoTweener.Kill();
}

void TopInfoGroup::OnHintInfo(const std::string& hint, const float& showTime) {
    auto* text = _hintInfoText.Get();
    if (!text)
        return;
    text->SetValue(hint);
    _hintInfoShowTimeLeft = showTime;
    // A live tween means the last hint is fading out. Left alone, its callback would hide the text
    // that has just been given the new hint.
    if (_hintInfoTweener.IsAlive()) {
        _hintInfoTweener.Rewind();
        _hintInfoTweener.Kill();
        _hintInfoTweener = {};
        text->SetAlpha(1);
    }
    // A countdown already under way reads _hintInfoShowTimeLeft afresh each frame, so setting the
    // time is enough: a 3 second hint that replaces one with 1 second left stays for 3 seconds.
    if (_hintRoutine.IsRunning())
        return;
    // A hidden group, such as that of a battle screen put away at the end, cannot count a hint down: shown, the hint
    // would stay up for good once the group is shown again.
    if (!Owner().IsActive()) {
        text->Owner().SetActive(false);
        return;
    }
    text->Owner().SetActive(true);
    _hintRoutine = StartRoutine(HintCountdown());
}

Routine TopInfoGroup::HintCountdown() {
    while (_hintInfoShowTimeLeft > 0) {
        _hintInfoShowTimeLeft -= Engine::Time::Delta();
        co_yield Wait::NextFrame();
    }
    auto* text = _hintInfoText.Get();
    if (!text)
        co_return;
    _hintInfoTweener = Engine::Tweens::Fade(text->Owner(), 0, _hintInfoFadeDuration).Then([this] {
        if (auto* label = _hintInfoText.Get()) {
            label->SetAlpha(1);
            label->Owner().SetActive(false);
        }
        _hintInfoTweener = {};
    });
    // The routine lets go of its handle as the fade begins, so a hint that comes during the fade
    // starts a countdown of its own.
    _hintRoutine = {};
}

void TopInfoGroup::Update() {
    // Entries are added in time order, so with an unchanged window the front one runs out first,
    // and the loop can stop at the first that is still valid.
    const float now = Engine::Time::Now();
    while (!_multipleKillCount.empty() && now > _multipleKillCount.front().Expiry)
        _multipleKillCount.pop_front();
}

void TopInfoGroup::Enqueue(const KillAnnounceInfo& info, AnnounceType type, const std::string& title,
                           const std::string& sound) {
    // Works on a copy, since one kill may be queued twice, as a first kill and as a multiple kill,
    // with a different type, text and sound.
    KillAnnounceInfo queued = info;
    queued.AnnounceType = static_cast<int32_t>(type);
    queued.AnnounceText = info.KillerName + " " + title;
    queued.SoundEvent = sound;
    _killAnnounceInfos.push_back(std::move(queued));
}

void TopInfoGroup::PlayKillAnnounce(const KillAnnounceInfo& info) {
    // Taken before anything is queued, because afterwards the queue would no longer be empty and
    // an idle group would not start.
    const bool startNow = _killAnnounceInfos.empty() && !_isPlaying;
    if (info.KillerIndex >= 0) {
        std::string title;
        bool queued = false;
        if (_firstKill) {
            if (UI::LocalizeUtility::TryGetLocalize(_killAnnounceConfig.FirstKillTitle.TitleKey, title)) {
                Enqueue(info, AnnounceType::First, title, _killAnnounceConfig.FirstKillTitle.SoundEvent);
                queued = true;
            }
            // Spent even when no title is found, so a later kill is not announced as the first.
            _firstKill = false;
        }
        // The last matching entry wins, as it holds the killer's newest count. The default window
        // of 600 frames gives 600 / 20 = 30 seconds from each kill: kills at 0, 20 and 40 seconds
        // count 1, 2 and 3, although the first entry has expired by then.
        int32_t count = 1;
        for (const auto& entry : _multipleKillCount)
            if (entry.KillerIndex == info.KillerIndex)
                count = entry.Count + 1;
        _multipleKillCount.push_back(
            {info.KillerIndex, count,
             Engine::Time::Now() + static_cast<float>(_killAnnounceConfig.MultipleKillFrame) / 20.0f});
        if (const auto* multiple = _killAnnounceConfig.GetMultipleKillData(count);
            multiple && UI::LocalizeUtility::TryGetLocalize(multiple->TitleKey, title)) {
            Enqueue(info, AnnounceType::Multiple, title, multiple->SoundEvent);
            queued = true;
        }
        if (!queued)
            if (const auto* streak = _killAnnounceConfig.GetContinueKillData(info.ContinuousKill);
                streak && UI::LocalizeUtility::TryGetLocalize(streak->TitleKey, title))
                Enqueue(info, AnnounceType::Continue, title, streak->SoundEvent);
    }
    if (startNow)
        PlayNext();
}

void TopInfoGroup::PlayNext() {
    auto* item = _killAnnounceItem.Get();
    if (!item || _killAnnounceInfos.empty())
        return;
    KillAnnounceInfo next;
    for (;;) {
        next = std::move(_killAnnounceInfos.front());
        _killAnnounceInfos.pop_front();
        // A multiple kill is skipped when a later one by the same killer is waiting: with 2 and 3
        // kills queued, only the 3 is shown. The loop ends because the last entry has nothing
        // behind it.
        const bool superseded = next.AnnounceType == static_cast<int32_t>(AnnounceType::Multiple) &&
                                std::ranges::any_of(_killAnnounceInfos, [&](const KillAnnounceInfo& later) {
                                    return later.AnnounceType == static_cast<int32_t>(AnnounceType::Multiple) &&
                                           later.KillerIndex == next.KillerIndex;
                                });
        if (!superseded)
            break;
    }
    item->SetSourceIconName(next.KillerIconName);
    item->SetTargetIconName(next.VictimIconName);
    // Set before PlayInfo, which may close the item at once and clear the flag again; set
    // afterwards, it would stay true and hold up the queue.
    _isPlaying = true;
    if (!next.SoundEvent.empty())
        Engine::AudioSystem::Get().PlayOnce(next.SoundEvent);
    item->PlayInfo(next.AnnounceText);
}

void TopInfoGroup::OnAnnounceClosed(KillAnnounceItem&) {
    _isPlaying = false;
    if (!_killAnnounceInfos.empty())
        PlayNext();
}

// The count is held to the list, so a streak longer than the list keeps the last entry's colour;
// magenta stands for an empty list.
Engine::Color TopInfoGroup::GetContinueKillPlayerNameColor(int32_t killCount) const {
    const auto* streak = _killAnnounceConfig.GetContinueKillData(killCount);
    return streak ? streak->PlayerNameColor : kMagenta;
}

void TopInfoGroup::Describe(Schema& schema) {
    schema("KillAnnounceConfig", _killAnnounceConfig)("KillAnnounceItem", _killAnnounceItem)(
        "HintInfoText", _hintInfoText)("HintInfoFadeDuration", _hintInfoFadeDuration);
}

// The manager.

void InfoManager::PlayKillLog(const KillLogInfo& info) {
    MessageManager::Broadcast(BattleScreenKeys::KillLogInfoKey, info);
}

void InfoManager::PlayKillAnnounce(const KillAnnounceInfo& info) {
    MessageManager::Broadcast(BattleScreenKeys::KillAnnounceInfoKey, info);
}

Engine::Color InfoManager::GetContinueKillPlayerNameColor(int32_t killCount) const {
    const auto* top = _topInfoGroup.Get();
    return top ? top->GetContinueKillPlayerNameColor(killCount) : kMagenta;
}

void InfoManager::Start() {
    _killLogSubscription.Listen(BattleScreenKeys::KillLogInfoKey, this, &InfoManager::OnKillLog);
    _killAnnounceSubscription.Listen(BattleScreenKeys::KillAnnounceInfoKey, this, &InfoManager::OnKillAnnounce);
}

void InfoManager::OnDestroyed() {
    _killLogSubscription.Reset();
    _killAnnounceSubscription.Reset();
}

void InfoManager::OnKillLog(const KillLogInfo& info) {
    if (auto* left = _leftInfoGroup.Get())
        left->PlayKillLog(info);
}

void InfoManager::OnKillAnnounce(const KillAnnounceInfo& info) {
    if (auto* top = _topInfoGroup.Get())
        top->PlayKillAnnounce(info);
}

void InfoManager::Describe(Schema& schema) {
    schema("LeftInfoGroup", _leftInfoGroup)("TopInfoGroup", _topInfoGroup);
}

} // namespace Dravik::ZQ
