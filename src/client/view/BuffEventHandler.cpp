/*
 * Turns the simulation's buff events into what the player sees: looping effects, invisibility,
 * shadow clones, stack counts in the battle UI and floating texts. Process resolves an event's
 * view and data and broadcasts it under up to three sets of keys, for the watched player, the top
 * info target and everyone; the listeners registered in Awake do the actual work. Events carry
 * changes only, so Sync rebuilds stacks, clones and invisibility from the whole buff store when
 * the state has jumped, as after a rollback. The effect manager is created on demand, since
 * listeners can run before Start.
 */
#include "client/view/BuffEventHandler.h"

#include "battle/data/BuffInstructionType.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/battlescreen/FloatDamageInfo.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerShaderStack.h"
#include "client/view/ShadowClone.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorBuffInstructionData;
using Gameplay::ZQ::GameData::ScriptableBuffData;

// One such instruction is enough, wherever it stands in the list.
bool MakesInvisible(const ScriptableBuffData& data) {
    return std::ranges::any_of(data.EditorData.Instructions, [](const auto& instruction) {
        return instruction.InstructionType == GameCore::BuffInstructionType::Invisible;
    });
}

// A clone instruction without parameters puts the clone at offset zero.
template <typename Instruction>
Vec3 CloneOffset(const Instruction& instruction) {
    return instruction.Params.empty() ? Vec3(0) : VectorHelper::ToVector3(instruction.Params[0].FixVec3Value.Source());
}

/// Each of the buff's invisibility instructions, for a view that can show it.
void ApplyInvisible(PlayerController* view, const GameCore::BuffEvent& buff, const ScriptableBuffData* data,
                    bool invisible) {
    InvisibleShaderController* invisibility = nullptr;
    if (!view || !data || !view->TryGetPlayerComponent(invisibility))
        return;
    // The event's frame is passed along as the time of the change; Sync passes the buff's start
    // frame for the same purpose.
    for (const auto& instruction : data->EditorData.Instructions)
        if (instruction.InstructionType == GameCore::BuffInstructionType::Invisible)
            invisibility->SetPlayerInvisible(buff.Target, invisible, buff.Frame);
}

// Buff texts share the message channel of the floating damage numbers; the type and the colour set
// here tell the receiver how they differ.
void FloatText(PlayerController& view, std::string text, const Engine::Color& color) {
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Message = std::move(text);
    info->MessageColor = color;
    info->StartTransform = &view.TextAnchor();
    info->DamageType = FloatDamageType::LootItem;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
}

/// The buff's shadow clone, one for each of its clone instructions, at the offset of its first parameter.
void ApplyShadowClone(PlayerController* view, const GameCore::BuffEvent& buff, const ScriptableBuffData* data,
                      bool shown) {
    if (!view || !data)
        return;
    for (const auto& instruction : data->EditorData.Instructions)
        if (instruction.InstructionType == GameCore::BuffInstructionType::ShadowClone)
            ShadowCloneManager::SetPlayerShadowClone(buff.Target, buff.BuffID, shown, CloneOffset(instruction), view);
}

} // namespace

void BuffEventHandler::GetBuffStoreCallback(const std::function<void(const BuffStore&)>& callback) {
    // OnGetBuffStore invokes the callback without testing it, so an empty one is stopped here.
    if (callback)
        MessageManager::Broadcast(GetBuffStoreKey, callback);
}

int32_t BuffEventHandler::CalculateBuffLevel(int32_t playerIndex, const BuffStore& buffStore) {
    int32_t stacks = 0;
    for (const GameCore::Entity entity : buffStore) {
        const auto state = buffStore.TryGetComponentData(entity);
        ScriptableBuffData* data = nullptr;
        // Stacks from all sources count, but only for buffs whose data asks to be included in the
        // level.
        if (state && state->Target == playerIndex && DataTable::TryGetData(state->BuffID, data) &&
            data->EditorData.IncludingLevelCalc)
            stacks += state->Stack;
    }
    // Round half to even, as the level's table expects.
    const auto level = static_cast<int32_t>(std::nearbyint(static_cast<float>(stacks) * 0.1f));
    // The lowest level is 1, which covers 0 to 14 stacks. Ties go to the even number: 25 stacks
    // give 2.5 and level 2, 35 give 3.5 and level 4.
    return level < 2 ? 1 : level;
}

PlayerController* BuffEventHandler::ViewOf(int32_t playerIndex) const {
    // The manager is looked up on this component's own object; if it is missing, or does not know
    // the index, the result is null and callers skip the view.
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    PlayerController* controller = nullptr;
    return players && players->TryGetPlayerController(playerIndex, controller) ? controller : nullptr;
}

void BuffEventHandler::Awake() {
    // Attach and detach each have two listeners: one keeps the stack count for looping effects,
    // the other handles invisibility and shadow clones.
    _spawnBuffEffectSubscription.Listen(BuffAttachKey, this, &BuffEventHandler::OnSpawnBuffEffect);
    _specificBuffAttachSubscription.Listen(BuffAttachKey, this, &BuffEventHandler::OnSpecificBuffAttach);
    _despawnBuffEffectSubscription.Listen(BuffDetachKey, this, &BuffEventHandler::OnDespawnBuffEffect);
    _specificBuffDetachSubscription.Listen(BuffDetachKey, this, &BuffEventHandler::OnSpecificBuffDetach);
    _updateSpectatingBuffStackBuffAttachSpectatingKeySubscription.Listen(
        BuffAttachSpectatingKey, this, &BuffEventHandler::OnUpdateSpectatingBuffStack);
    _updateSpectatingBuffStackBuffDetachSpectatingKeySubscription.Listen(
        BuffDetachSpectatingKey, this, &BuffEventHandler::OnUpdateSpectatingBuffStack);
    _updateTopInfoTargetBuffStackBuffAttachTopInfoTargetKeySubscription.Listen(
        BuffAttachTopInfoTargetKey, this, &BuffEventHandler::OnUpdateTopInfoTargetBuffStack);
    _updateTopInfoTargetBuffStackBuffDetachTopInfoTargetKeySubscription.Listen(
        BuffDetachTopInfoTargetKey, this, &BuffEventHandler::OnUpdateTopInfoTargetBuffStack);
    _spectatingAttachBuffSubscription.Listen(BuffAttachSpectatingKey, this, &BuffEventHandler::OnSpectatingAttachBuff);
    OnGetBuffStoreEvent.Add({this, &BuffEventHandler::OnGetBuffStore});
    // Set last and read by OnDestroyed, so a component that never woke does not try to undo
    // registrations it never made.
    _isListening = true;
}

void BuffEventHandler::OnDestroyed() {
    if (!_isListening)
        return;
    _spawnBuffEffectSubscription.Reset();
    _specificBuffAttachSubscription.Reset();
    _despawnBuffEffectSubscription.Reset();
    _specificBuffDetachSubscription.Reset();
    _updateSpectatingBuffStackBuffAttachSpectatingKeySubscription.Reset();
    _updateSpectatingBuffStackBuffDetachSpectatingKeySubscription.Reset();
    _updateTopInfoTargetBuffStackBuffAttachTopInfoTargetKeySubscription.Reset();
    _updateTopInfoTargetBuffStackBuffDetachTopInfoTargetKeySubscription.Reset();
    _spectatingAttachBuffSubscription.Reset();
    // Takes the same pair of object and method that Awake added, which is how the entry is found.
    OnGetBuffStoreEvent.Remove({this, &BuffEventHandler::OnGetBuffStore});
}

void BuffEventHandler::EnsureEffectManager() {
    if (_buffEffectManager)
        return;
    // The callbacks hold a Ref and test it before use, so once the handler is gone they answer
    // null or false and do not touch a dead object.
    const Engine::Ref<BuffEventHandler> self(this);
    _buffEffectManager.emplace(
        [self](int32_t player) { return self ? self->ViewOf(player) : nullptr; },
        [self](int32_t player) { return self && self->GetBattleManager().SpectatingPlayerIndex() == player; },
        [self](int32_t player) { return self && self->GetBattleManager().IsAlly(player); });
}

void BuffEventHandler::Start() {
    using Type = GameCore::BuffEventType;
    // These maps choose the key for an event's type in Process; a type without an entry is not
    // broadcast.
    _messageEventKeys = {
        {Type::Activate, BuffActivateKey}, {Type::Attach, BuffAttachKey}, {Type::Detach, BuffDetachKey}};
    _spectatingMessageEventKeys = {{Type::Activate, BuffActivateSpectatingKey},
                                   {Type::Attach, BuffAttachSpectatingKey},
                                   {Type::Detach, BuffDetachSpectatingKey}};
    _topInfoTargetMessageEventKeys = {{Type::Activate, BuffActivateTopInfoTargetKey},
                                      {Type::Attach, BuffAttachTopInfoTargetKey},
                                      {Type::Detach, BuffDetachTopInfoTargetKey}};
    EnsureEffectManager();
}

void BuffEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::BuffEvent& buff : gameState.BuffEventBuffer)
        EnqueueEvent(buff);
}

void BuffEventHandler::Process(const GameCore::BuffEvent& buff) {
    PlayerController* view = ViewOf(buff.Target);
    ScriptableBuffData* data = nullptr;
    IGameSession* session = Session();
    // An event whose view, design data or session is missing is dropped for all listeners, so its
    // stacks are not counted until a later Sync reads them from the store.
    if (!view || !DataTable::TryGetData(buff.BuffID, data) || !session)
        return;
    // Points into the session's live state, not to a copy. Listeners that need totals read them
    // here, since the event carries only its own stack.
    const BuffStore* store = &session->GameState().BuffStore;
    const auto broadcast = [&](const KeyMap& keys) {
        if (const auto key = keys.find(buff.Type); key != keys.end())
            MessageManager::Broadcast(key->second, view, buff, data, store);
    };
    BattleManager& battle = GetBattleManager();
    // The three broadcasts are independent: an event on a watched player who is also the top info
    // target goes out three times, the general keys last.
    if (buff.Target == battle.SpectatingPlayerIndex())
        broadcast(_spectatingMessageEventKeys);
    const int32_t topInfo = battle.TopInfoPlayerIndex;
    // A negative index means that there is no top info target.
    if (topInfo >= 0 && topInfo == buff.Target)
        broadcast(_topInfoTargetMessageEventKeys);
    broadcast(_messageEventKeys);
}

void BuffEventHandler::OnSpawnBuffEffect(PlayerController* const& /*view*/, const GameCore::BuffEvent& buff,
                                         ScriptableBuffData* const& /*data*/, const BuffStore* const& /*store*/) {
    EnsureEffectManager();
    _buffEffectManager->Update(buff.Target, buff.BuffID, buff.Stack);
}

void BuffEventHandler::OnDespawnBuffEffect(PlayerController* const& /*view*/, const GameCore::BuffEvent& buff,
                                           ScriptableBuffData* const& /*data*/, const BuffStore* const& /*store*/) {
    EnsureEffectManager();
    // The stack is added here just as on attach, so a detach lowers the count only if its Stack is
    // negative: -1 takes 3 to 2.
    _buffEffectManager->Update(buff.Target, buff.BuffID, buff.Stack);
}

void BuffEventHandler::OnSpecificBuffAttach(PlayerController* const& view, const GameCore::BuffEvent& buff,
                                            ScriptableBuffData* const& data, const BuffStore* const& /*store*/) {
    // Both helpers ignore buffs without matching instructions, so an ordinary buff passes through
    // unchanged.
    ApplyInvisible(view, buff, data, true);
    ApplyShadowClone(view, buff, data, true);
}

void BuffEventHandler::OnSpecificBuffDetach(PlayerController* const& view, const GameCore::BuffEvent& buff,
                                            ScriptableBuffData* const& data, const BuffStore* const& /*store*/) {
    // Mirrors the attach with the flag turned off. The instructions are read again from the design
    // data, so nothing has to be remembered between the two events.
    ApplyInvisible(view, buff, data, false);
    ApplyShadowClone(view, buff, data, false);
}

void BuffEventHandler::OnUpdateSpectatingBuffStack(PlayerController* const& /*view*/, const GameCore::BuffEvent& buff,
                                                   ScriptableBuffData* const& /*data*/, const BuffStore* const& store) {
    UpdateBuffStack(false, buff, store);
}

void BuffEventHandler::OnUpdateTopInfoTargetBuffStack(PlayerController* const& /*view*/,
                                                      const GameCore::BuffEvent& buff,
                                                      ScriptableBuffData* const& /*data*/,
                                                      const BuffStore* const& store) {
    UpdateBuffStack(true, buff, store);
}

void BuffEventHandler::UpdateBuffStack(bool topInfo, const GameCore::BuffEvent& buff, const BuffStore* store) {
    IUIBattle* ui = GetBattleManager().UIBattle();
    // Without a battle UI there is nowhere to show the count, so the store is not searched.
    if (!ui || !store)
        return;
    int32_t total = 0;
    int64_t startFrame = 0;
    int64_t endFrame = 0;
    for (const GameCore::Entity entity : *store) {
        const auto state = store->TryGetComponentData(entity);
        // The UI counts one buff separately for each source, unlike the effect manager, which adds
        // all sources together.
        if (!state || state->BuffID != buff.BuffID || state->Source != buff.Source || state->Target != buff.Target)
            continue;
        total += state->Stack;
        // Stacks are summed but the frames come from the last match: entries with 2 and 1 stacks
        // show 3, with the second one's start and end.
        startFrame = state->StartFrame;
        endFrame = state->EndFrame;
    }
    // Sent even when nothing matched, with total and frames at zero, so that the UI learns of a
    // buff that has gone.
    ui->UpdateBuffStack(topInfo, buff.BuffID, buff.Source, total, startFrame, endFrame, true);
}

void BuffEventHandler::OnSpectatingAttachBuff(PlayerController* const& view, const GameCore::BuffEvent& buff,
                                              ScriptableBuffData* const& data, const BuffStore* const& /*store*/) {
    if (!view || !data)
        return;
    const auto& editor = data->EditorData;
    // The routine outlives this call, so the instructions are passed by value and the view as a
    // Ref.
    StartRoutine(ShowInstructionTexts(editor.Instructions, view, buff.Stack, editor.DontShowFullHint,
                                      editor.DontReplaceWithFullHint, editor.StackAddable));
}

Engine::Routine BuffEventHandler::ShowInstructionTexts(std::vector<EditorBuffInstructionData> instructions,
                                                       Engine::Ref<PlayerController> view, int32_t stack,
                                                       bool dontShowFullHint, bool dontReplaceWithFullHint,
                                                       bool stackAddable) {
    // With a stack above zero the normal texts appear. With none, DontReplaceWithFullHint still
    // shows them; otherwise the full hint takes their place, unless DontShowFullHint silences it
    // too.
    const bool showInstruction = stack > 0 || dontReplaceWithFullHint;
    if (!showInstruction && dontShowFullHint)
        co_return;
    for (const EditorBuffInstructionData& instruction : instructions) {
        // Each delay counts from the end of the one before, so they add up: delays of 1 and 2
        // seconds, both with texts, put the second at 3 seconds plus ShowTextProcessDelay. An
        // instruction without a text still uses up its delay.
        co_yield Engine::Wait::Seconds(static_cast<float>(instruction.DelayTime));
        if (instruction.BattleTextID <= 0)
            continue;
        // The player's view may have gone during the wait, so it is tested again for each text.
        if (view) {
            if (showInstruction)
                ShowInstructionText(*view, instruction, stack, stackAddable);
            else
                ShowFullHint(*view, instruction);
        }
        // Keeps successive texts apart so that they do not start on top of each other.
        co_yield Engine::Wait::Seconds(ShowTextProcessDelay);
    }
}

void BuffEventHandler::ShowInstructionText(PlayerController& view, const EditorBuffInstructionData& instruction,
                                           int32_t stack, bool stackAddable) {
    int32_t bonus = 0;
    if (const IGameSession* session = Session()) {
        const auto& modifiers = session->GameState().PlayerModifiers;
        const int32_t local = GetBattleManager().LocalPlayerIndex();
        // The index may be negative or beyond the array, when there is no local player for
        // instance; the bonus then stays 0 and the plain count is shown.
        if (local >= 0 && local < modifiers.Length())
            bonus = modifiers[local].BuffAddStack.Constant;
    }
    const bool withBonus = bonus > 0 && stackAddable;
    // The bonus is taken out of the main number and shown on its own: a stack of 5 with a bonus of
    // 2 reads as 3, followed by the bonus text with 2.
    const std::string count = std::to_string(withBonus ? stack - bonus : stack);
    std::string text;
    // Without a translation nothing floats at all, while a missing bonus text below only leaves
    // out the addition.
    if (!UI::LocalizeUtility::TryGetLocalize(instruction.BattleTextID, text, {&count, 1}))
        return;
    const std::string added = std::to_string(bonus);
    std::string bonusText;
    if (withBonus && UI::LocalizeUtility::TryGetLocalize(BuffBonusTextID, bonusText, {&added, 1}))
        text += bonusText;
    FloatText(view, std::move(text), Gameplay::ZQ::GameData::ToColor(instruction.BattleTextColor));
}

void BuffEventHandler::ShowFullHint(PlayerController& view, const EditorBuffInstructionData& instruction) {
    std::string text;
    // The hint's wording is the same for all buffs; only the colour comes from the instruction.
    if (UI::LocalizeUtility::TryGetLocalize(BuffFullHintTextID, text))
        FloatText(view, std::move(text), Gameplay::ZQ::GameData::ToColor(instruction.BattleTextColor));
}

void BuffEventHandler::OnGetBuffStore(const std::function<void(const BuffStore&)>& callback) {
    // Without a session the callback is not called at all, so a caller must be ready to get no
    // answer.
    if (IGameSession* session = Session())
        callback(session->GameState().BuffStore);
}

void BuffEventHandler::UpdateBuffEffectShowState() {
    EnsureEffectManager();
    _buffEffectManager->UpdateShowState();
}

void BuffEventHandler::PostUpdateClient() {
    // Refreshed on each client update, not only on buff events, because visibility also depends on
    // who is watched, who is an ally and who is invisible, and these change without a buff event.
    UpdateBuffEffectShowState();
    GameEventHandlerBase::PostUpdateClient();
}

void BuffEventHandler::ResetClient() {
    GameEventHandlerBase::ResetClient();
    EnsureEffectManager();
    // Stops the looping effects at once, without waiting for the next show state update.
    _buffEffectManager->Clear();
}

void BuffEventHandler::Rollback(int64_t /*rollbackFrame*/) {
    // The frame is not needed, because Sync rebuilds everything from the current state and does
    // not undo single events.
    Sync();
}

void BuffEventHandler::SyncShadowClones(const GameCore::GameState& state) const {
    // The clones reported between this call and EndSyncShadowClone are the ones the restored state
    // calls for, so the whole store is walked in between.
    ShadowCloneManager::StartSyncShadowClone();
    for (const GameCore::Entity entity : state.BuffStore) {
        const auto buff = state.BuffStore.TryGetComponentData(entity);
        ScriptableBuffData* data = nullptr;
        // Stale entities, negative ids and buffs without design data are passed over, so a single
        // bad entry does not stop the pass.
        if (!buff || buff->BuffID < 0 || !DataTable::TryGetData(buff->BuffID, data))
            continue;
        for (const auto& instruction : data->EditorData.Instructions) {
            // The order of instructions decides: a buff with stacks that lists Invisible before
            // ShadowClone reports no clone, while the reverse order does. Either way the search
            // ends at the first one that applies.
            if (instruction.InstructionType == GameCore::BuffInstructionType::Invisible && buff->Stack >= 1)
                break;
            if (instruction.InstructionType == GameCore::BuffInstructionType::ShadowClone) {
                ShadowCloneManager::OnSyncShadowClone(buff->Target, buff->BuffID, CloneOffset(instruction),
                                                      ViewOf(buff->Target));
                break;
            }
        }
    }
    ShadowCloneManager::EndSyncShadowClone();
}

void BuffEventHandler::Sync() {
    GameEventHandlerBase::Sync();
    IGameSession* session = Session();
    // The base class has already been synced by now; without a session there is no state to
    // rebuild from, and the present visuals stay.
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    EnsureEffectManager();
    // Only the counts are replaced here. The effects follow at the next UpdateBuffEffectShowState,
    // which asks for the views and for the visibility of each player.
    _buffEffectManager->Sync(state.BuffStore);
    SyncShadowClones(state);
    // Each player is invisible from the start of its first invisibility buff that still has stacks, else visible.
    for (int32_t player = 0; player < state.PlayerTransforms.Length(); ++player) {
        InvisibleShaderController* invisibility = nullptr;
        PlayerController* view = ViewOf(player);
        // Players without a view or without an invisibility component have nothing to switch and
        // are skipped.
        if (!view || !view->TryGetPlayerComponent(invisibility))
            continue;
        // Empty means visible. An optional is needed because 0 can be a real start frame and could
        // not stand for "none".
        std::optional<int64_t> since;
        for (const GameCore::Entity entity : state.BuffStore) {
            const auto buff = state.BuffStore.TryGetComponentData(entity);
            ScriptableBuffData* data = nullptr;
            if (buff && buff->Target == player && buff->Stack >= 1 && buff->BuffID >= 0 &&
                DataTable::TryGetData(buff->BuffID, data) && MakesInvisible(*data)) {
                since = buff->StartFrame;
                break;
            }
        }
        // Called for visible players too, so that an invisibility whose buff vanished in the jump
        // is switched off although no detach event arrived.
        invisibility->SetPlayerInvisible(player, since.has_value(), since.value_or(0));
    }
}

} // namespace Dravik::ZQ
