/*
 * Carries the battle's state to the screen's maps in one direction: it reads the GameState and
 * writes nothing back. A game start initialises the map, then registers the watched team's marks,
 * then sends a safe area; from then on PostUpdateClient moves the marks and passes on what the
 * ring does. The class adds no fields of its own: screen and session are fetched again on each
 * call, and if either is absent the call does nothing.
 */
#include "client/hud/MapUpdateSystem.h"

#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "client/battlescreen/HudKeys.h"
#include "client/effects/EffectAnchor.h"
#include "client/host/VectorHelper.h"
#include "client/hud/UIBattle.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {

namespace {

// The maps' north is turned by a quarter turn's half against the battle's axes.
constexpr Fix16 kMapYaw = Fix16::FromRaw(804);

} // namespace

// Null when there is no battle screen or it is of another type, so both callers test the result
// before using it.
UIBattle* MapUpdateSystem::Screen() {
    return dynamic_cast<UIBattle*>(GetBattleManager().UIBattle());
}

void MapUpdateSystem::GameStartInitializeInternal() {
    UIBattle* screen = Screen();
    BattleManager& battle = GetBattleManager();
    IGameSession* session = battle.ActiveGameSession();
    if (!screen || !session)
        return;
    const bool isTutorial = TrainingUtility::IsTutorial;
    screen->InitializeMap(battle.SpectatingPlayerIndex(), battle.GetCurrentMapData(), isTutorial);
    RegisterTeam(*screen, session->GameState());
    SendSafeArea(*screen, session->GameState());
}

// Hands out consecutive colours to the watched team in player order, counting members and not
// indices: with players 1 and 4 on the team, 1 gets FirstMate and 4 the value after it. The player
// index is the mark's id, and PostUpdateClient moves the marks by the same index.
void MapUpdateSystem::RegisterTeam(UIBattle& screen, const GameCore::GameState& state) {
    const int32_t team = GetBattleManager().SpectatingTeamID();
    int32_t member = 0;
    for (int32_t i = 0; i < state.Players.Length(); ++i) {
        if (state.Players[i].TeamID != team)
            continue;
        const Transform& transform = state.PlayerTransforms[i];
        screen.RegisterToMap(
            i, VectorHelper::ToVector3(transform.Position), static_cast<float>(transform.Rotation), ZQMarkType::Player,
            static_cast<ZQMarkColorCategory>(static_cast<int32_t>(ZQMarkColorCategory::FirstMate) + member++));
    }
}

void MapUpdateSystem::PostUpdateClient() {
    UIBattle* screen = Screen();
    IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!screen || !session)
        return;
    const GameCore::GameState& state = session->GameState();
    PlayerControllerManager* controllers = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    for (int32_t i = 0; i < state.PlayerTransforms.Length(); ++i) {
        const Transform& transform = state.PlayerTransforms[i];
        Engine::Vec3 position = VectorHelper::ToVector3(transform.Position);
        PlayerController* controller = nullptr;
        // Only the height comes from the view: the HUD anchor's if the avatar has one, otherwise
        // the controller's own object. Without a controller the simulated height stays.
        if (controllers && controllers->TryGetPlayerController(i, controller) && controller) {
            ZQEffectAnchor* anchor = controller->AvatarAvailable() ? controller->Anchor() : nullptr;
            SceneObject* hud = anchor ? anchor->A_HUD() : nullptr;
            position.y = hud ? hud->Position().y : controller->Owner().Position().y;
        }
        screen->UpdateMap(i, position, static_cast<float>(transform.Rotation - kMapYaw));
    }

    const RingState& ring = state.CurrentRingState;
    if (ring.Phase == RingPhase::Shrink)
        screen->UpdateDeadArea(VectorHelper::ToVector3(ring.Center), static_cast<float>(ring.Radius));
    // Read once before the loop, so two events in the same update carry the same count.
    const int32_t remaining = ring.PhaseFramesRemain;
    for (const RingEvent& event : state.RingEventBuffer) {
        if (event.State == RingEvent::RingState::Start) {
            MessageManager::Broadcast(HudKeys::RingStateInfoKey, event.State, remaining);
        } else if (event.State == RingEvent::RingState::End) {
            MessageManager::Broadcast(HudKeys::RingStateInfoKey, event.State, remaining);
            SendSafeArea(*screen, state);
        }
    }
}

void MapUpdateSystem::SendSafeArea(UIBattle& screen, const GameCore::GameState& state) {
    const int32_t stage = state.CurrentRingState.RingIndex;
    if (!state.RingSequence.HasIndex(stage))
        return;
    // The stage leads to the centre through the sequence, but to the radius directly. With a
    // sequence of 2, 0, 1, stage 1 takes centre 0 and the radius of ring 1.
    const int32_t centre = state.RingSequence[stage];
    const auto& centres = state.Map->RingCenters;
    const auto& rings = state.Map->RingDatas;
    if (centre < 0 || centre >= centres.Length() || rings.Length() == 0)
        return;
    // Stages beyond the last ring keep its radius: with four rings, stage 5 uses ring 3.
    const int32_t ring = std::clamp(stage, 0, rings.Length() - 1);
    screen.UpdateSafeArea(VectorHelper::ToVector3(centres[centre]), static_cast<float>(rings[ring].Radius));
}

} // namespace Dravik::ZQ
