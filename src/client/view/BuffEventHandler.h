#pragma once

#include "battle/state/containers/DynamicEntityStore.h"
#include "battle/state/events/CombatEvents.h"
#include "battle/state/records/BuffState.h"
#include "client/view/BuffEffectManager.h"
#include "client/view/GameEventHandlerBase.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/messaging/Subscription.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableBuffData;
struct EditorBuffInstructionData;
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {

/// The presentation's hub for buffs: each buff event is told on the bus to everybody, and again when its target is
/// the watched player or the one that the top info panel shows. It keeps the buffs' effects on the avatars from its own
/// notices, answers for the state's buff store, and rebuilds the effects from the store after a rollback or a resync.
class BuffEventHandler final : public GameEventHandlerBase<GameCore::BuffEvent> {
public:
    using BuffStore = GameCore::DynamicEntityStore<GameCore::BuffState>;
    using Key = MessageKey<PlayerController*, GameCore::BuffEvent, Gameplay::ZQ::GameData::ScriptableBuffData*,
                           const BuffStore*>;

    static constexpr Key BuffActivateKey{"[BuffEventHandler]Activate"};
    static constexpr Key BuffAttachKey{"[BuffEventHandler]Attach"};
    static constexpr Key BuffDetachKey{"[BuffEventHandler]Detach"};
    static constexpr Key BuffActivateSpectatingKey{"[BuffEventHandler]ActivateSpectating"};
    static constexpr Key BuffAttachSpectatingKey{"[BuffEventHandler]AttachSpectating"};
    static constexpr Key BuffDetachSpectatingKey{"[BuffEventHandler]DetachSpectating"};
    static constexpr Key BuffActivateTopInfoTargetKey{"[BuffEventHandler]ActivateTopInfoTarget"};
    static constexpr Key BuffAttachTopInfoTargetKey{"[BuffEventHandler]AttachTopInfoTarget"};
    static constexpr Key BuffDetachTopInfoTargetKey{"[BuffEventHandler]DetachTopInfoTarget"};
    static constexpr MessageKey<std::function<void(const BuffStore&)>> GetBuffStoreKey{
        "[BuffEventHandler]GetBuffStoreKey"};
    /// Floated instead of an instruction's text when an attach added no stack: the buff is full.
    static constexpr int32_t BuffFullHintTextID = 89905018;
    /// Appended to an instruction's text with the stacks that the local player's modifiers added.
    static constexpr int32_t BuffBonusTextID = 89920997;
    /// The pause after each instruction text, so that the next one does not cover it.
    static constexpr float ShowTextProcessDelay = 1.5f;

    /// A notice that others follow: adding a handler listens on its key, removing one stops, quietly when it was not
    /// listening.
    struct NotifyEvent {
        Key NoticeKey;
        void Add(const Key::Handler& handler) const { MessageManager::AddListener(NoticeKey, handler); }
        void Remove(const Key::Handler& handler) const { MessageManager::TryRemoveListener(NoticeKey, handler); }
    };
    static constexpr NotifyEvent OnNotifyAttachBuff{BuffAttachKey};
    static constexpr NotifyEvent OnNotifyDetachBuff{BuffDetachKey};
    static constexpr NotifyEvent OnNotifySpectatingAttachBuff{BuffAttachSpectatingKey};
    static constexpr NotifyEvent OnNotifySpectatingDetachBuff{BuffDetachSpectatingKey};
    static constexpr NotifyEvent OnNotifyTopInfoTargetAttachBuff{BuffAttachTopInfoTargetKey};
    static constexpr NotifyEvent OnNotifyTopInfoTargetDetachBuff{BuffDetachTopInfoTargetKey};

    using BuffStoreRequest = MessageKey<std::function<void(const BuffStore&)>>;
    /// Who answers the requests for the buff store: adding a handler listens on the request key, removing one stops.
    struct GetBuffStoreEvent {
        void Add(const BuffStoreRequest::Handler& handler) const {
            MessageManager::AddListener(GetBuffStoreKey, handler);
        }
        void Remove(const BuffStoreRequest::Handler& handler) const {
            MessageManager::TryRemoveListener(GetBuffStoreKey, handler);
        }
    };
    GetBuffStoreEvent OnGetBuffStoreEvent;

    /// Calls back at once with the live handler's buff store; nothing answers without a handler.
    static void GetBuffStoreCallback(const std::function<void(const BuffStore&)>& callback);
    /// A tenth of the player's stacks of the buffs that count for the level, rounded half to even, and at least 1.
    static int32_t CalculateBuffLevel(int32_t playerIndex, const BuffStore& buffStore);

    void UpdateBuffEffectShowState();
    const BuffEffectManager* EffectManager() const { return _buffEffectManager ? &*_buffEffectManager : nullptr; }

    void PostUpdateClient() override;
    void ResetClient() override;
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyed() override;
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::BuffEvent& buff) override;

private:
    void OnSpawnBuffEffect(PlayerController* const& view, const GameCore::BuffEvent& buff,
                           Gameplay::ZQ::GameData::ScriptableBuffData* const& data, const BuffStore* const& store);
    void OnDespawnBuffEffect(PlayerController* const& view, const GameCore::BuffEvent& buff,
                             Gameplay::ZQ::GameData::ScriptableBuffData* const& data, const BuffStore* const& store);
    void OnSpecificBuffAttach(PlayerController* const& view, const GameCore::BuffEvent& buff,
                              Gameplay::ZQ::GameData::ScriptableBuffData* const& data, const BuffStore* const& store);
    void OnSpecificBuffDetach(PlayerController* const& view, const GameCore::BuffEvent& buff,
                              Gameplay::ZQ::GameData::ScriptableBuffData* const& data, const BuffStore* const& store);
    /// The icon of the buff's source and buff in the player info panel's row, or in the top info panel's: the stacks
    /// of every live buff of that source, buff and target, with the times of the last one.
    void OnUpdateSpectatingBuffStack(PlayerController* const& view, const GameCore::BuffEvent& buff,
                                     Gameplay::ZQ::GameData::ScriptableBuffData* const& data,
                                     const BuffStore* const& store);
    void OnUpdateTopInfoTargetBuffStack(PlayerController* const& view, const GameCore::BuffEvent& buff,
                                        Gameplay::ZQ::GameData::ScriptableBuffData* const& data,
                                        const BuffStore* const& store);
    void UpdateBuffStack(bool topInfo, const GameCore::BuffEvent& buff, const BuffStore* store);
    void OnSpectatingAttachBuff(PlayerController* const& view, const GameCore::BuffEvent& buff,
                                Gameplay::ZQ::GameData::ScriptableBuffData* const& data, const BuffStore* const& store);
    /// Floats the instructions' texts over the watched player one after another, each after its delay; an attach
    /// that added nothing floats the full hint instead, unless the buff asks otherwise.
    Engine::Routine ShowInstructionTexts(std::vector<Gameplay::ZQ::GameData::EditorBuffInstructionData> instructions,
                                         Engine::Ref<PlayerController> view, int32_t stack, bool dontShowFullHint,
                                         bool dontReplaceWithFullHint, bool stackAddable);
    void ShowInstructionText(PlayerController& view,
                             const Gameplay::ZQ::GameData::EditorBuffInstructionData& instruction, int32_t stack,
                             bool stackAddable);
    void ShowFullHint(PlayerController& view, const Gameplay::ZQ::GameData::EditorBuffInstructionData& instruction);
    void OnGetBuffStore(const std::function<void(const BuffStore&)>& callback);
    PlayerController* ViewOf(int32_t playerIndex) const;
    /// Keeps exactly the shadow clones of the state's live buffs.
    void SyncShadowClones(const GameCore::GameState& state) const;
    void EnsureEffectManager();

    /// Each group's key of each kind of buff event, made by the start step.
    using KeyMap = std::map<GameCore::BuffEventType, Key>;
    KeyMap _messageEventKeys;
    KeyMap _spectatingMessageEventKeys;
    KeyMap _topInfoTargetMessageEventKeys;
    std::optional<BuffEffectManager> _buffEffectManager;
    bool _isListening = false;

    Subscription _despawnBuffEffectSubscription;
    Subscription _spawnBuffEffectSubscription;
    Subscription _specificBuffAttachSubscription;
    Subscription _specificBuffDetachSubscription;
    Subscription _spectatingAttachBuffSubscription;
    Subscription _updateSpectatingBuffStackBuffAttachSpectatingKeySubscription;
    Subscription _updateSpectatingBuffStackBuffDetachSpectatingKeySubscription;
    Subscription _updateTopInfoTargetBuffStackBuffAttachTopInfoTargetKeySubscription;
    Subscription _updateTopInfoTargetBuffStackBuffDetachTopInfoTargetKeySubscription;
};

} // namespace Dravik::ZQ
