/*
 * Decides which player the battle view follows and brings the HUD into line with that choice,
 * through falls, a team wipe and a resurrection. A fall enters through
 * `CheckAndHandleTeamSurvival`, which settles `_spectatingRange` and then moves the view, at once
 * or when the delay controller calls back. `FindNextSpectatingIndex` picks the next player within
 * that range, so the range has to be set before the search. `SwitchSpectating` then stores the
 * choice, tells the update systems and refreshes the HUD, the map and the item slots.
 */
#include "client/session/BattleManager.h"

#include "battle/data/StaticDataManager.h"
#include "client/battlescreen/HudKeys.h"
#include "client/battlescreen/ILockController.h"
#include "client/devsettings/DebugSettings.h"
#include "client/flow/GameFlow.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/VectorHelper.h"
#include "client/input/BattleInputManager.h"
#include "client/input/InputSystemConfig.h"
#include "client/input/InputSystemManager.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/party/TeamSystem.h"
#include "client/services/ServicesContainer.h"
#include "client/session/AIManager.h"
#include "client/session/AINameUtility.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/PostDeadDelayEventController.h"
#include "client/session/RemoteGameSession.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Dravik::ZQ {

using namespace Gameplay::ZQ::GameData;

namespace {

// 180 divided by pi. The angles read from the state here are radians: 1.5708 becomes about 90
// degrees.
constexpr float kRadiansToDegrees = 57.29578F;

// Reads the character state without a range check, so the caller has to make sure first that the
// index exists.
bool IsDead(const GameCore::GameState& state, int32_t player) {
    return state.PlayerCharacterStates[player].LifePhase == GameCore::LifePhase::Dead;
}

} // namespace

// ---- Spectating ----

int32_t BattleManager::SpectatingPlayerIndex() const {
    // A negative stored index means that nobody was chosen, and the view stays with the local
    // player.
    return _spectatingPlayerIndex < 0 ? LocalPlayerIndex() : _spectatingPlayerIndex;
}

void BattleManager::SetSpectatingPlayerIndex(int32_t index) {
    // The choice is stored even when there is no state yet. In that case the systems are not told
    // about it.
    _spectatingPlayerIndex = index;
    const GameCore::GameState* state = State();
    if (!state)
        return;
    // Read back through the getter, so that a negative index reaches the systems as the local
    // player's.
    const int32_t watched = SpectatingPlayerIndex();
    for (ClientUpdateSystem* system : _updateSystems)
        system->UpdateSpectatingPlayerChange(watched, *state);
}

void BattleManager::SwitchSpectatingPlayer(int32_t index) {
    // The new index has to be stored first, because the spectator bar refreshed below reads it
    // through `SpectatingPlayerIndex`.
    SetSpectatingPlayerIndex(index);
    const GameCore::GameState* state = State();
    if (!_uiBattle || !state)
        return;
    const int32_t watched = SpectatingPlayerIndex();
    _uiBattle->SkipPlayerInfoTween();
    _uiBattle->ShowSpectatorUI(watched != LocalPlayerIndex());
    RefreshSpectatorBar();
    _uiBattle->UpdateBuffStates(GetBuffStates(watched));
    for (const GameCore::Entity entity : state->TreasureItemStore) {
        const auto treasure = state->TreasureItemStore.TryGetComponentData(entity);
        if (!treasure) {
            FuncError("Cant rebuild treasureItem entity, index: {0}, version: {1}", entity.Index, entity.Version);
            continue;
        }
        if (treasure->OccupiedPlayerIndex == watched)
            _uiBattle->SetTreasure(treasure->TreasureID);
    }
}

void BattleManager::ChangeSpectatingPlayerItem(int32_t index) {
    const GameCore::GameState* state = State();
    if (!state || index < 0 || index >= state->PlayerItemSlotStates.Rows() || !_uiBattle)
        return;
    std::vector<GameCore::ItemSlotState> slots;
    // One row of the table holds one player's slots, so its columns are copied in slot order.
    for (int32_t slot = 0; slot < state->PlayerItemSlotStates.Columns(); ++slot)
        slots.push_back(state->PlayerItemSlotStates(index, slot));
    _uiBattle->UpdateItemContent(slots);
    if (state->PlayerCurrencies.HasIndex(index))
        _uiBattle->UpdateShopEnergy(state->PlayerCurrencies[index]);
}

void BattleManager::ChangeMapSpectatingPlayer(int32_t index) {
    const GameCore::GameState* state = State();
    if (index < 0 || !state || !_uiBattle)
        return;
    _uiBattle->ChangeMapSpectatingPlayer(index, TeamMarks(*state, GetTargetPlayerTeamID(index)));
}

std::vector<Gameplay::ZQ::MarkRegisterData> BattleManager::TeamMarks(const GameCore::GameState& state, int32_t team) {
    using Gameplay::ZQ::ZQMarkColorCategory;
    using Gameplay::ZQ::ZQMarkType;
    // An unknown team gives an empty list, and a member without a transform gets no mark, having
    // no place to show it at.
    std::vector<Gameplay::ZQ::MarkRegisterData> marks;
    const auto info =
        std::ranges::find_if(state.TeamInfos, [team](const GameCore::TeamInfo& entry) { return entry.TeamID == team; });
    if (info == state.TeamInfos.end())
        return marks;
    // The mates' colours follow the team's own order of its members, as the party panel's do.
    int32_t member = 0;
    for (const int32_t i : info->MemberIDs) {
        // The position is counted before a member can be skipped, so the others keep their
        // colours. If the second member has no transform, the third still gets the colour two
        // after `FirstMate`.
        const int32_t position = member++;
        if (!state.PlayerTransforms.HasIndex(i))
            continue;
        const GameCore::PlayerSoulState soul =
            state.PlayerSoulStates.HasIndex(i) ? state.PlayerSoulStates[i] : GameCore::PlayerSoulState::Default;
        // A member without a character state counts as down and is marked as a soul.
        const bool alive = state.PlayerCharacterStates.HasIndex(i) &&
                           state.PlayerCharacterStates[i].LifePhase == GameCore::LifePhase::Alive;
        // A member who is down shows as a soul, carried or not, from the moment of the fall.
        ZQMarkType type = ZQMarkType::Player;
        if (soul.Available || !alive)
            type = soul.PossessedPlayerID == -1 ? ZQMarkType::SoulNotPossessed : ZQMarkType::SoulPossessed;
        const GameCore::Transform& transform = state.PlayerTransforms[i];
        marks.emplace_back(
            i, VectorHelper::ToVector3(transform.Position), static_cast<float>(transform.Rotation), type,
            static_cast<ZQMarkColorCategory>(static_cast<int32_t>(ZQMarkColorCategory::FirstMate) + position));
    }
    return marks;
}

// Needs a real player index. A negative one would turn the HUD to the local player, while the map
// and the item slots, which reject negative indexes, would stay as they were.
void BattleManager::SwitchSpectating(int32_t playerIndex) {
    SwitchSpectatingPlayer(playerIndex);
    ChangeMapSpectatingPlayer(playerIndex);
    ChangeSpectatingPlayerItem(playerIndex);
}

// Finds whom to watch next without moving the view. A shift of 0 keeps the current player if still
// a candidate, and 1 or -1 steps forward or back with wrapping. With nobody to choose from, the
// current index comes back, so callers may pass the result straight on.
int32_t BattleManager::FindNextSpectatingIndex(int32_t killerIndex, int32_t shift) const {
    const int32_t current = SpectatingPlayerIndex();
    const GameCore::GameState* state = State();
    if (!state || _spectatingRange == SpectatingRange::LocalPlayer)
        return current;

    // Filled in rising index order, which the search for the current player in `pick` relies on.
    std::vector<int32_t> living;
    for (int32_t player = 0; player < state->PlayerCharacterStates.Length(); ++player) {
        if (StandsInTheFight(player))
            living.push_back(player);
    }
    const auto pick = [&](const std::vector<int32_t>& candidates) {
        if (candidates.empty())
            return current;
        // With candidates 1, 4 and 6 and player 4 watched, the position is 1: a shift of 1 gives
        // 6, and a shift of -1 gives 1. If player 3 was watched and has fallen, a shift of 0 lands
        // on 4. With nobody at or above the current index, the count starts from the front.
        const auto first = std::find_if(candidates.begin(), candidates.end(), [&](int32_t p) { return p >= current; });
        const auto position = first == candidates.end() ? 0 : static_cast<int32_t>(first - candidates.begin());
        // Stepping past either end wraps: from 6 a shift of 1 reaches place 3 of 3 and returns to
        // the front, and from 1 a shift of -1 goes to the back.
        const int32_t at = position + shift;
        if (at >= static_cast<int32_t>(candidates.size()))
            return candidates.front();
        if (at < 0)
            return candidates.back();
        return candidates[at];
    };

    if (_spectatingRange == SpectatingRange::All) {
        // The killer is preferred only while still standing. Passing -1 switches this preference
        // off, since the list holds indexes from 0 up.
        if (std::find(living.begin(), living.end(), killerIndex) != living.end())
            return killerIndex;
        return pick(living);
    }
    std::vector<int32_t> teammates;
    // The team is the local player's, whoever is being watched at the moment.
    const int32_t team = GetTargetPlayerTeamID(LocalPlayerIndex());
    for (const GameCore::TeamInfo& info : state->TeamInfos) {
        if (info.TeamID != team)
            continue;
        for (const int32_t member : info.MemberIDs) {
            if (std::find(living.begin(), living.end(), member) != living.end())
                teammates.push_back(member);
        }
    }
    return pick(teammates);
}

// Only a fallen local player may switch. Both directions are tried as a manual switch would try
// them, without moving the view.
bool BattleManager::CanSwitchSpectatingPlayer() const {
    const GameCore::GameState* state = State();
    const int32_t local = LocalPlayerIndex();
    if (!state || !state->PlayerCharacterStates.HasIndex(local) || !IsDead(*state, local))
        return false;
    // One candidate alone leaves nothing to switch to, in either direction.
    const int32_t watched = SpectatingPlayerIndex();
    return FindNextSpectatingIndex(-1, 1) != watched || FindNextSpectatingIndex(-1, -1) != watched;
}

void BattleManager::RefreshSpectatorBar() {
    if (_uiBattle && State())
        _uiBattle->ShowSpectatedPlayer(GetPlayerName(SpectatingPlayerIndex()), CanSwitchSpectatingPlayer());
}

void BattleManager::ManualSwitchSpectatingPlayer(int32_t shift) {
    const GameCore::GameState* state = State();
    const int32_t local = LocalPlayerIndex();
    if (!state || !state->PlayerCharacterStates.HasIndex(local) || !IsDead(*state, local))
        return;
    // Once the end screen shows the result, the player's own switching is ignored.
    if (_uiBattle && _uiBattle->IsEndGameUIShowingResult())
        return;
    SwitchSpectating(FindNextSpectatingIndex(-1, shift));
}

// Moves the view only if the fallen player is the one watched. The check is made when the call
// runs, so after a delay it does nothing if the view has moved to somebody else meanwhile.
void BattleManager::AutoSwitchSpectatingPlayer(int32_t deadPlayerIndex, int32_t killPlayerIndex) {
    if (deadPlayerIndex == SpectatingPlayerIndex())
        SwitchSpectating(FindNextSpectatingIndex(killPlayerIndex, 0));
}

void BattleManager::CheckAndHandleTeamSurvival(int32_t deadPlayerIndex, int32_t killPlayerIndex) {
    // The fall of a body that its player left behind may be the one that puts the team out.
    HandleTeamSurvival(deadPlayerIndex, killPlayerIndex);
    // A fall changes whom the spectator bar can switch to.
    RefreshSpectatorBar();
}

// Anyone who is not `Dead` and has not left counts as standing, so a life phase other than `Alive`
// and `Dead` is enough.
bool BattleManager::StandsInTheFight(int32_t playerIndex) const {
    const GameCore::GameState* state = State();
    return state && state->PlayerCharacterStates.HasIndex(playerIndex) && !IsDead(*state, playerIndex) &&
           !HasLeft(playerIndex);
}

bool BattleManager::TeamStands(int32_t teamID) const {
    const GameCore::GameState* state = State();
    if (!state)
        return false;
    for (const GameCore::TeamInfo& info : state->TeamInfos) {
        if (info.TeamID != teamID)
            continue;
        for (const int32_t member : info.MemberIDs) {
            if (StandsInTheFight(member))
                return true;
        }
    }
    return false;
}

// Unlike `TeamStands`, does not ask whether a member has left. A team whose last living body
// belongs to a player who left therefore stands here but not there. The wipe depends on this
// answer, the spectating range on the other.
bool BattleManager::LocalTeamStands() const {
    const GameCore::GameState* state = State();
    if (!state)
        return false;
    const int32_t team = GetTargetPlayerTeamID(LocalPlayerIndex());
    for (const GameCore::TeamInfo& info : state->TeamInfos) {
        if (info.TeamID != team)
            continue;
        for (const int32_t member : info.MemberIDs) {
            if (state->PlayerCharacterStates.HasIndex(member) && !IsDead(*state, member))
                return true;
        }
    }
    return false;
}

// Opens the view to all players once the local player is dead and no member of the team still
// fights. The test of the range makes repeated calls harmless after the first has widened it.
void BattleManager::WatchAllWhenNobodyFightsForTheTeam() {
    const GameCore::GameState* state = State();
    const int32_t local = LocalPlayerIndex();
    if (!state || !state->PlayerCharacterStates.HasIndex(local) || !IsDead(*state, local) ||
        TeamStands(GetTargetPlayerTeamID(local)) || _spectatingRange == SpectatingRange::All)
        return;
    // Has to come before the search below, which would otherwise still look only within the old
    // range.
    _spectatingRange = SpectatingRange::All;
    // A watched player who still stands is kept, so the view does not jump for no reason.
    if (!StandsInTheFight(SpectatingPlayerIndex()))
        SwitchSpectating(FindNextSpectatingIndex(-1, 0));
}

void BattleManager::WipeLocalTeam(int32_t deadPlayerIndex, int32_t killPlayerIndex) {
    MessageManager::Broadcast(BattleScreenKeys::MsgKeyMyTeamWiped);
    if (_uiBattle) {
        _uiBattle->ShowTeamWipedUI();
        _uiBattle->CloseAndDisableFullScreenUI();
    }
    // The callback can run after the method has returned, so it holds the two indexes by value. It
    // also holds the manager itself, which must still exist when it runs.
    const auto wiped = [this, deadPlayerIndex, killPlayerIndex] {
        // The range is widened before the switch, because the team has nobody left to watch and
        // the search has to cover the other teams.
        _spectatingRange = SpectatingRange::All;
        InitializeAndShowEndGameUI();
        AutoSwitchSpectatingPlayer(deadPlayerIndex, killPlayerIndex);
        // The switch refreshes the bar only when the fallen player was the one watched. The wider
        // range changes the possible targets in either case.
        RefreshSpectatorBar();
    };
    if (PostDeadDelayEventController* postDead = PostDeadDelay())
        postDead->TeamWiped(wiped);
    else
        wiped();
}

void BattleManager::HandleTeamSurvival(int32_t deadPlayerIndex, int32_t killPlayerIndex) {
    const int32_t local = LocalPlayerIndex();
    const GameCore::GameState* state = State();
    if (local < 0 || deadPlayerIndex < 0 || !state)
        return;
    if (GetTargetPlayerTeamID(deadPlayerIndex) == GetTargetPlayerTeamID(local)) {
        // Returns early because the wipe's own callback moves the view. Going on would schedule or
        // make a second switch for the same fall.
        if (!LocalTeamStands())
            return WipeLocalTeam(deadPlayerIndex, killPlayerIndex);
        if (deadPlayerIndex == local) {
            if (_uiBattle)
                _uiBattle->ShowWaitForHelpUI(true);
            // A body that its player left behind keeps the team in the battle, but it fights for nobody.
            _spectatingRange =
                TeamStands(GetTargetPlayerTeamID(local)) ? SpectatingRange::Teammate : SpectatingRange::All;
        }
    }
    // Only the fall of the watched player waits for the delay controller. Any other fall goes
    // straight to the switch, which then leaves the view alone.
    PostDeadDelayEventController* postDead = PostDeadDelay();
    if (postDead && deadPlayerIndex == SpectatingPlayerIndex())
        postDead->PlayerDead(
            [this, deadPlayerIndex, killPlayerIndex] { AutoSwitchSpectatingPlayer(deadPlayerIndex, killPlayerIndex); });
    else
        AutoSwitchSpectatingPlayer(deadPlayerIndex, killPlayerIndex);
}

// The component is looked up on first use and initialised once, when it is found. While it is
// missing the result is null and each call searches again, so callers need a path without the
// delay.
PostDeadDelayEventController* BattleManager::PostDeadDelay() {
    if (!_postDeadDelayEventController) {
        _postDeadDelayEventController = Owner().GetComponent<PostDeadDelayEventController>();
        if (_postDeadDelayEventController)
            _postDeadDelayEventController->Init();
    }
    return _postDeadDelayEventController;
}

void BattleManager::OnPlayerResurrected(int32_t /*saviourID*/, int32_t resurrectedID) {
    const int32_t local = LocalPlayerIndex();
    if (resurrectedID != local) {
        // A teammate called back is one more player that the fallen local player can switch to.
        RefreshSpectatorBar();
        return;
    }
    SwitchSpectating(local);
    if (_uiBattle)
        _uiBattle->ShowWaitForHelpUI(false);
    // With this range the search returns the current index, so the view stays with the local
    // player until a later fall sets another range.
    _spectatingRange = SpectatingRange::LocalPlayer;
    ResetRotation();
}

// Merges the buffs of one player by source and buff ID, in the order in which each pair first
// appears. Two buffs of the same pair with stacks 2 and 3 add 5 to one entry, which takes its
// start and end frames from the later of the two.
std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>> BattleManager::GetBuffStates(int32_t playerIndex) const {
    std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>> states;
    const GameCore::GameState* state = State();
    if (!state)
        return states;
    for (const GameCore::Entity entity : state->BuffStore) {
        const auto buff = state->BuffStore.TryGetComponentData(entity);
        if (!buff || buff->Target != playerIndex)
            continue;
        const SourceBuffIDPair key{buff->Source, buff->BuffID};
        auto found = std::find_if(states.begin(), states.end(), [&](const auto& entry) { return entry.first == key; });
        // `insert` returns the place of the new entry, which stays valid for the lines below even
        // if the vector had to grow. The old end would not.
        if (found == states.end())
            found = states.insert(states.end(), {key, UIBuffStateData{}});
        found->second.Stack += buff->Stack;
        found->second.StartFrame = buff->StartFrame;
        found->second.EndFrame = buff->EndFrame;
    }
    return states;
}

// Sets the input's yaw to the local player's camera angle from the state, converted to degrees,
// and the second component to 0.
void BattleManager::ResetRotation() {
    const GameCore::GameState* state = State();
    const int32_t local = LocalPlayerIndex();
    if (!_battleInputManager || !state || !state->PlayerTransformAugments.HasIndex(local))
        return;
    const float yaw = static_cast<float>(state->PlayerTransformAugments[local].CameraRotation) * kRadiansToDegrees;
    _battleInputManager->SetRotationValue({yaw, 0});
}

float BattleManager::GetSpectatingPlayerDirectionInDegrees() const {
    const GameCore::GameState* state = State();
    const int32_t watched = SpectatingPlayerIndex();
    if (!state || !state->PlayerTransforms.HasIndex(watched))
        return 0;
    return static_cast<float>(state->PlayerTransforms[watched].Rotation) * kRadiansToDegrees;
}

// `FixVec3::Max` stands for no position, because zero would be a possible place on the map.
// Callers have to test for it before using the result.
FixVec3 BattleManager::GetSpectatingPlayerPosition() const {
    const GameCore::GameState* state = State();
    const int32_t watched = SpectatingPlayerIndex();
    if (!state || !state->PlayerTransforms.HasIndex(watched))
        return FixVec3::Max;
    return state->PlayerTransforms[watched].Position;
}

} // namespace Dravik::ZQ
