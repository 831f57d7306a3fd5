/*
 * Plays the camera shakes, effects and sounds that the action data lists at given frame units.
 * Work is split in two: UpdateFrameUnit compares each entry with the unit being simulated and
 * enqueues a small event, and Process later looks the entry up again by action ID and index and
 * plays it. The events carry no pointers into the data or the views, so Process has to check that
 * both can still be found. The sound subsystem also matches the paused state of each player's
 * sound to the action's freeze.
 */
#include "client/view/CustomActionSubsystems.h"

#include "battle/data/GameConstants.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/view/ActionEffectComponent.h"
#include "client/view/CameraNoise.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/ShadowClone.h"
#include "client/view/VirtualCameraController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorActionData;
using Gameplay::ZQ::GameData::ScriptableActionData;

// Null when the table has no action of this ID, which callers take as nothing to play.
const EditorActionData* EditorDataOf(int32_t actionID) {
    ScriptableActionData* data = nullptr;
    return DataTable::TryGetData(actionID, data) ? &data->EditorData : nullptr;
}

// The player manager is looked up on the object that carries the subsystem, so both have to sit on
// the same one. Null means that there is no manager or no controller for the index.
PlayerController* ViewOf(const Engine::Component& system, int32_t playerIndex) {
    const auto* players = system.Owner().GetComponent<PlayerControllerManager>();
    PlayerController* controller = nullptr;
    return players && players->TryGetPlayerController(playerIndex, controller) ? controller : nullptr;
}

/// Calls `enqueue(index)` for every entry of the list that comes due at this unit of the action; a frozen action's
/// entries wait.
template <typename List, typename Enqueue>
void ForEachDueEntry(FrameFraction simulateFrame, const GameCore::ActionState& action, const List& entries,
                     Enqueue&& enqueue) {
    if (entries.empty() || action.FreezeFrames != 0)
        return;
    // Entries are timed in units, finer than frames, counted from the start of the action. If a
    // frame had 4 units, frame 3 of the action with fraction 2 would be unit 14. The match is
    // exact, so an entry whose unit is never stepped does not come due.
    const int64_t unit =
        static_cast<int64_t>(action.FrameInAction) * GameConstants::FrameUnitPerFrame + simulateFrame.Fraction();
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].Frame == unit)
            enqueue(static_cast<int32_t>(k));
}

/// The event of every entry of every player's action list that comes due at this unit.
template <typename Event, typename List>
void EnqueueDue(FrameFraction simulateFrame, const GameCore::GameState& state, List EditorActionData::*list,
                GameEventHandlerBase<Event>& handler) {
    for (int32_t player = 0; player < state.PlayerActionStates.Length(); ++player) {
        const GameCore::ActionState& action = state.PlayerActionStates[player];
        // The list is chosen by a member pointer, which lets effects and sounds share this walk.
        if (const EditorActionData* data = EditorDataOf(action.ActionDataID))
            ForEachDueEntry(simulateFrame, action, data->*list, [&](int32_t index) {
                // Filled by position, so the order here has to follow the fields of the event
                // struct, with the entry's index last.
                handler.EnqueueEvent(Event{simulateFrame.Frame(), player, action.ActionDataID, action.ActionStartFrame,
                                           action.FrameInAction, index});
            });
    }
}

} // namespace

void ActionCameraShakeSubsystem::UpdateFrameUnit(FrameFraction simulateFrame, const GameCore::GameState& state) {
    const int32_t player = GetBattleManager().SpectatingPlayerIndex();
    // The watched index may name nobody or lie past the players of this state, and it is used as
    // an array index below.
    if (player < 0 || player >= state.PlayerActionStates.Length())
        return;
    const GameCore::ActionState& action = state.PlayerActionStates[player];
    if (const EditorActionData* data = EditorDataOf(action.ActionDataID))
        ForEachDueEntry(simulateFrame, action, data->Shakes, [&](int32_t index) {
            EnqueueEvent({simulateFrame.Frame(), player, action.ActionDataID, action.ActionStartFrame,
                          action.FrameInAction, index});
        });
}

void ActionCameraShakeSubsystem::Process(const ActionCameraShakeEvent& gameEvent) {
    auto* cameras = Owner().GetComponent<VirtualCameraController>();
    const EditorActionData* data = EditorDataOf(gameEvent.ActionID);
    // The index was taken when the event was enqueued and is checked against the list as it is
    // found now.
    if (!cameras || !data || gameEvent.ShakeIndex >= static_cast<int32_t>(data->Shakes.size()))
        return;
    const auto& shake = data->Shakes[gameEvent.ShakeIndex].Shake;
    const auto noise = shake.IsNullOrEmpty() ? nullptr : Engine::Resources::Find<CameraNoiseObjectBase>(shake.Address);
    // ToNoise yields a plain pointer, so the shared pointer to the asset object goes along as its
    // owner.
    cameras->AddNoise(CameraNoiseObjectBase::ToNoise(noise.get()), noise);
}

void CustomEffectSubsystem::Describe(Engine::Schema& schema) {
    schema("MaxDisplayDistanceBand", _maxDisplayDistanceBand);
}

void CustomEffectSubsystem::UpdateFrameUnit(FrameFraction simulateFrame, const GameCore::GameState& state) {
    EnqueueDue(simulateFrame, state, &EditorActionData::Effects, *this);
}

void CustomEffectSubsystem::ProcessEffectCallbackData::OnUIDCallback(std::unique_ptr<ProcessEffectCallbackData> data,
                                                                     int uid) {
    // The start frame tells which run of the action the effect belongs to, so that two runs of the
    // same action are kept apart. Without a component or a handle there is nothing to register.
    if (data->Component && uid != EffectHelper::EmptyUID)
        data->Component->AddActionEffect(data->ActionStartFrame, uid);
    // Reached on both paths, since this function owns the data and has to give it back either way.
    StaticReusePool<ProcessEffectCallbackData>::DespawnData(std::move(data));
}

void CustomEffectSubsystem::Process(const CustomEffectEvent& gameEvent) {
    const EditorActionData* data = EditorDataOf(gameEvent.ActionID);
    PlayerController* view = ViewOf(*this, gameEvent.PlayerIndex);
    if (!data || !view || gameEvent.EffectIndex >= static_cast<int32_t>(data->Effects.size()))
        return;
    const auto& entry = data->Effects[gameEvent.EffectIndex];
    // An effect is dropped, not postponed, when its entry hides with an invisible player, when the
    // view is beyond the farthest band, or when it is meant for the watched player alone and this
    // is another one.
    if ((entry.HideOnInvisible() && view->IsInvisible()) || view->LODDistanceBand() > _maxDisplayDistanceBand ||
        (entry.OnlySelfVisible() && gameEvent.PlayerIndex != GetBattleManager().SpectatingPlayerIndex()))
        return;
    if (entry.Effect.IsNullOrEmpty())
        return;
    auto pack = Engine::Resources::Find<EffectPack>(entry.Effect.Address);
    if (!pack)
        return;
    ActionEffectComponent* actionEffects = nullptr;
    // The component is looked up only for entries that stop with their action. If the player has
    // none, the effect still plays but is not registered to be stopped.
    const bool stopsWithAction = entry.StopOnActionChanged() && view->TryGetPlayerComponent(actionEffects);
    // Runs once per object; the pack is captured by reference and passed on each time, so it must
    // not be moved from here.
    const auto play = [&](SceneObject& on) {
        const int uid = EffectHelper::PlayEffect(on, pack, {.Speed = view->EffectPlaybackSpeed()});
        if (!stopsWithAction)
            return;
        auto callback = StaticReusePool<ProcessEffectCallbackData>::SpawnData();
        callback->Component = actionEffects;
        // Clones register under the player's own start frame too, so their effects belong to the
        // same action as the player's.
        callback->ActionStartFrame = gameEvent.ActionStartFrame;
        ProcessEffectCallbackData::OnUIDCallback(std::move(callback), uid);
    };
    play(view->Owner());
    // Each shadow clone plays the same, its handle kept with the player's own action effects.
    ShadowCloneController* clones = nullptr;
    if (view->TryGetPlayerComponent(clones))
        for (const auto& [buffID, clone] : clones->CloneDict())
            if (clone)
                play(clone->Owner());
}

void CustomAudioSubsystem::UpdateFrameUnit(FrameFraction simulateFrame, const GameCore::GameState& state) {
    EnqueueDue(simulateFrame, state, &EditorActionData::Audios, *this);
}

void CustomAudioSubsystem::Process(const CustomAudioEvent& gameEvent) {
    const EditorActionData* data = EditorDataOf(gameEvent.ActionID);
    if (!data || gameEvent.AudioIndex >= static_cast<int32_t>(data->Audios.size()))
        return;
    PlayerController* view = ViewOf(*this, gameEvent.PlayerIndex);
    SoundInstance* sound = view ? view->GetSoundInstance() : nullptr;
    if (!sound)
        return;
    const auto& entry = data->Audios[gameEvent.AudioIndex];
    // Offset and state are set before Play, so that the sound starts with them.
    sound->SetParameterByName("StartOffset", entry.StartOffset);
    sound->SetParameterState(entry.State);
    sound->Play();
}

void CustomAudioSubsystem::PostUpdateClient() {
    GameEventHandlerBase::PostUpdateClient();
    const IGameSession* session = Session();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    for (int32_t player = 0; player < state.PlayerActionStates.Length(); ++player) {
        const GameCore::ActionState& action = state.PlayerActionStates[player];
        const EditorActionData* data = EditorDataOf(action.ActionDataID);
        // Worked out anew for every player on each call, so a sound is also released when the
        // freeze ends, when the action changes to one that does not ask for the pause, or when the
        // action has no data.
        const bool paused = action.FreezeFrames >= 1 && data && data->PauseAudioOnFreeze;
        PlayerController* view = ViewOf(*this, player);
        SoundInstance* sound = view ? view->GetSoundInstance() : nullptr;
        // The sound is touched only when its state differs from the wanted one.
        if (sound && sound->Paused() != paused)
            sound->SetPaused(paused);
    }
}

} // namespace Dravik::ZQ
