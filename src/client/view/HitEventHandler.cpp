/*
 * Turns the hit, heal and refused-move events of the game state into what the player sees:
 * effects, floating texts, camera shakes, map marks and stun timers. Each handler passes the
 * state's buffer to its queue in FetchEventFromGameState and shows a single event in Process. For
 * a hit, Process looks up the hit record once and hands it, possibly null, to the steps that use
 * it; every step decides for itself whether it applies. Player views come from the
 * PlayerControllerManager on the same owner and may be missing, in which case the steps that need
 * one show nothing. Texts and timers leave as broadcast messages, while effects and shakes are
 * started directly.
 */
#include "client/view/HitEventHandler.h"

#include "battle/data/HitData.h"
#include "client/battlescreen/FloatDamageInfo.h"
#include "client/battlescreen/MarkKeys.h"
#include "client/battlescreen/StunTimeKeys.h"
#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/view/CameraNoise.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/VirtualCameraController.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::AssetReferenceEffectPack;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorHitData;
using Gameplay::ZQ::GameData::ScriptableActionData;
using Gameplay::ZQ::GameData::ScriptableHitData;

// An enemy variant that is not filled in falls back to the normal one, which may be empty too, so
// the caller still has to check. The result refers to one of the arguments and lives only as long
// as they do.
const AssetReferenceEffectPack& Choose(bool isEnemy, const AssetReferenceEffectPack& normal,
                                       const AssetReferenceEffectPack& enemy) {
    return isEnemy && !enemy.IsNullOrEmpty() ? enemy : normal;
}

// A missing manager and an unknown index both give null, so callers need a single check.
PlayerController* ViewOf(const PlayerControllerManager* players, int32_t playerIndex) {
    PlayerController* controller = nullptr;
    return players && players->TryGetPlayerController(playerIndex, controller) ? controller : nullptr;
}

// Points from the target toward the source and is not normalized. Without a source it points
// behind the target.
Vec3 HitDirection(const PlayerController& target, const PlayerController* source) {
    return source ? source->Position() - target.Position() : -target.Owner().Forward();
}

} // namespace

bool HitEventHandler::TryGetHitData(int32_t hitDataID, ScriptableHitData*& data) {
    return DataTable::TryGetData(hitDataID, data);
}

void HitEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    // A scratch list kept as a member to reuse its storage; clearing it here keeps sums from one
    // fetch out of the next.
    _buffHits.clear();
    for (const GameCore::HitEvent& hit : gameState.HitEventBuffer) {
        if (hit.DamageType != GameCore::DamageType::Buff) {
            EnqueueEvent(hit);
            continue;
        }
        // All three fields must agree, so the same buff from two sources, or on two targets, stays
        // two hits.
        const auto same = std::ranges::find_if(_buffHits, [&](const GameCore::HitEvent& merged) {
            return merged.SourceDataID == hit.SourceDataID && merged.TargetPlayerIndex == hit.TargetPlayerIndex &&
                   merged.SourcePlayerIndex == hit.SourcePlayerIndex;
        });
        if (same == _buffHits.end()) {
            _buffHits.push_back(hit);
        } else {
            // The sum has to be taken before the assignment below overwrites the old damage. Ticks
            // of 3, 4 and 5 become 7 and then 12, while the other fields are those of the latest
            // tick.
            const int32_t damage = hit.Damage + same->Damage;
            *same = hit;
            same->Damage = damage;
        }
    }
    for (const GameCore::HitEvent& merged : _buffHits)
        EnqueueEvent(merged);
}

void HitEventHandler::Process(const GameCore::HitEvent& hit) {
    ScriptableHitData* data = nullptr;
    // A hit without a record is still shown: effect, shake and named text drop out, but the damage
    // number, marks, stun timers and breaking texts need no record.
    if (!TryGetHitData(hit.HitDataID, data))
        data = nullptr;
    HandleEffect(hit, data);
    HandleFloatDamage(hit, data);
    HandleCameraShake(hit, data);
    HandleHUDShow(hit);
    // Called in both directions because either side can be the stunned one; the first argument is
    // the player whose state is examined.
    SetStunTime(hit.TargetPlayerIndex, hit.SourcePlayerIndex);
    SetStunTime(hit.SourcePlayerIndex, hit.TargetPlayerIndex);
    HandleMarkUI(hit);
    HandleBreakingUI(hit);
}

void HitEventHandler::HandleMarkUI(const GameCore::HitEvent& hit) {
    // An index of -1 stands for no player, and a mark needs both sides of a fight.
    if (hit.SourcePlayerIndex == -1 || hit.TargetPlayerIndex == -1)
        return;
    MarkMessages::UpdateMarkType(hit.Frame, hit.SourcePlayerIndex, Gameplay::ZQ::ZQMarkType::Battle);
    MarkMessages::UpdateMarkType(hit.Frame, hit.TargetPlayerIndex, Gameplay::ZQ::ZQMarkType::Battle);
}

void HitEventHandler::HandleBreakingUI(const GameCore::HitEvent& hit) {
    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    if (hit.SourcePlayerIndex == -1 || hit.TargetPlayerIndex == -1 ||
        (hit.SourcePlayerIndex != watched && hit.TargetPlayerIndex != watched))
        return;
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    // The wording follows the watched player: being broken oneself is a loss, breaking the other a
    // win. If player 2 is watched and player 5's attack is deflected by 2, the win text appears
    // over 5.
    const auto breaking = [&](int32_t player) {
        PlayerController* view = ViewOf(players, player);
        if (!view)
            return;
        auto info = std::make_shared<UIFloatDamageInfo>();
        info->StartTransform = &view->TextAnchor();
        info->DamageType = player == watched ? FloatDamageType::BreakingLose : FloatDamageType::BreakingWin;
        info->ShowZero = true;
        MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
    };
    // A deflect breaks the attacker, a counter or guard crush the one attacked. The two tests are
    // independent, so a hit with flags from both shows a text over each.
    if (HasAny(hit.Flags, GameCore::HitEventFlag::Deflect))
        breaking(hit.SourcePlayerIndex);
    if (HasAny(hit.Flags, GameCore::HitEventFlag::Counter | GameCore::HitEventFlag::GuardCrush))
        breaking(hit.TargetPlayerIndex);
}

void HitEventHandler::PostUpdateClient() {
    GameEventHandlerBase::PostUpdateClient();
    const IGameSession* session = Session();
    // Several engine frames can fall on one session frame, and the timers must not run faster for
    // it. A jump of more than one session frame still sends a single update.
    if (!session || session->CurrentFrame() == _currentFrame)
        return;
    MessageManager::Broadcast(StunTimeKeys::UpdateStunTimeKey);
    _currentFrame = session->CurrentFrame();
}

void HitEventHandler::SetStunTime(int32_t targetPlayerIndex, int32_t sourcePlayerIndex) {
    const IGameSession* session = Session();
    if (targetPlayerIndex < 0 || !session)
        return;
    const GameCore::GameState& state = session->GameState();
    // The index is used on both arrays below, so it is checked against both lengths; negative
    // values were turned away above.
    if (targetPlayerIndex >= state.PlayerPerFrameOnHitStates.Length() ||
        targetPlayerIndex >= state.PlayerActionStates.Length())
        return;
    // Read from the present state rather than from the hit, so a player without a positive
    // duration gets no timer even though a hit names them.
    const int32_t duration = state.PlayerPerFrameOnHitStates[targetPlayerIndex].OnHitOverrideDuration;
    ScriptableActionData* action = nullptr;
    if (duration <= 0 || !DataTable::TryGetData(state.PlayerActionStates[targetPlayerIndex].ActionDataID, action) ||
        !action || !action->EditorData.ShowStunBar)
        return;
    PlayerController* target = ViewOf(Owner().GetComponent<PlayerControllerManager>(), targetPlayerIndex);
    if (!target)
        return;
    const int32_t local = GetBattleManager().LocalPlayerIndex();
    // Seen from the local player, not the watched one. With local player 1, target 1 gives Self,
    // target 4 hit by 1 gives Local, and target 4 hit by 2 gives Other. The target is tested
    // first, so hitting oneself counts as Self.
    const StunTargetType kind = targetPlayerIndex == local   ? StunTargetType::Self
                                : sourcePlayerIndex == local ? StunTargetType::Local
                                                             : StunTargetType::Other;
    // The head-up anchor comes with the avatar; until then the timer hangs on the view itself.
    SceneObject* anchor = &target->Owner();
    if (ZQEffectAnchor* anchors = target->Anchor())
        if (SceneObject* hud = anchors->A_HUD())
            anchor = hud;
    MessageManager::Broadcast(StunTimeKeys::SpawnStunTimeKey, targetPlayerIndex, anchor, duration, kind);
}

void HitEventHandler::HandleFloatDamage(const GameCore::HitEvent& hit, const ScriptableHitData* data) {
    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    if (hit.SourcePlayerIndex != watched && hit.TargetPlayerIndex != watched)
        return;
    PlayerController* target = ViewOf(Owner().GetComponent<PlayerControllerManager>(), hit.TargetPlayerIndex);
    if (!target)
        return;
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Amount = -hit.Damage;
    info->StartTransform = &target->TextAnchor();
    info->DamageType = FloatDamageType::Damage;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
    std::string text;
    // The record is tested only here, after the number has gone out, so that a hit without one
    // still shows its damage.
    if (!data || !data->EditorData.ShowFloatDamage ||
        !UI::LocalizeUtility::TryGetLocalize(data->EditorData.FloatDamageLocalizeID, text))
        return;
    // A second object is needed because receivers of the first message may still hold the shared
    // one.
    auto named = std::make_shared<UIFloatDamageInfo>();
    named->Message = std::move(text);
    named->MessageColor = Gameplay::ZQ::GameData::ToColor(data->EditorData.FloatDamageColor);
    named->StartTransform = &target->TextAnchor();
    named->DamageType = FloatDamageType::HitData;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, named);
}

void HitEventHandler::HandleEffect(const GameCore::HitEvent& hit, const ScriptableHitData* data) {
    if (!data)
        return;
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    PlayerController* target = ViewOf(players, hit.TargetPlayerIndex);
    // The distance limit looks at the target alone: with the default of 2, a target in band 3
    // shows no effect however near the attacker stands.
    if (!target || target->LODDistanceBand() > _maxEffectDisplayDistanceBand)
        return;
    const EditorHitData& editor = data->EditorData;
    const bool isEnemy = !GetBattleManager().IsAlly(hit.SourcePlayerIndex);
    const AssetReferenceEffectPack* chosen = nullptr;
    bool isPlainHit = false;
    // Flags can be combined and the first match wins, in the order guard crush, counter, deflect,
    // guard. A hit flagged both Guard and GuardCrush therefore shows the guard-crush effect.
    if (HasAny(hit.Flags, GameCore::HitEventFlag::GuardCrush))
        chosen = &Choose(isEnemy, editor.OnGuardCrushEffect, editor.OnEnemyGuardCrushEffect);
    else if (HasAny(hit.Flags, GameCore::HitEventFlag::Counter))
        chosen = &Choose(isEnemy, editor.OnCounterEffect, editor.OnEnemyCounterEffect);
    else if (HasAny(hit.Flags, GameCore::HitEventFlag::Deflect))
        chosen = &Choose(isEnemy, editor.OnDeflectEffect, editor.OnEnemyDeflectEffect);
    else if (HasAny(hit.Flags, GameCore::HitEventFlag::Guard))
        chosen = &Choose(isEnemy, editor.OnGuardEffect, editor.OnEnemyGuardEffect);
    else {
        chosen = &Choose(isEnemy, editor.OnHitEffect, editor.OnEnemyHitEffect);
        // Remembered for the placement below: only a plain hit may play at the hit point, while
        // the other reactions play on the target.
        isPlainHit = true;
    }
    // A reaction without an effect of its own shows none; it does not fall back to the plain hit
    // effect.
    if (chosen->IsNullOrEmpty())
        return;
    auto pack = Engine::Resources::Find<EffectPack>(chosen->Address);
    if (!pack)
        return;
    PlayerController* source = ViewOf(players, hit.SourcePlayerIndex);
    const EffectHelper::PlayOptions options{.Speed = target->EffectPlaybackSpeed()};
    if (!isPlainHit) {
        // The effect turns toward the attacker as the two stand when it starts, not when the hit was shown.
        EffectHelper::PlayOptions turned = options;
        // The callback may run after either player is gone, so both are held as Refs and tested
        // again. If the source has vanished by then, the effect turns to the target's back, as it
        // does for a hit without a source.
        turned.OnStart = [target = Engine::Ref<PlayerController>(target),
                          source = Engine::Ref<PlayerController>(source),
                          hasSource = source != nullptr](EffectPlayer* player) {
            if (!player || !target)
                return;
            // The flag and the rotation belong together: the flag tells the player to use the
            // rotation set next.
            player->UseOverrideRotation = true;
            player->OverrideRotation =
                LookRotation(hasSource && source ? HitDirection(*target, source.Get()) : -target->Owner().Forward());
        };
        EffectHelper::PlayEffect(target->Owner(), std::move(pack), std::move(turned));
    } else if (editor.OnHitEffectType == EditorHitData::EffectType::Target) {
        EffectHelper::PlayEffect(target->Owner(), std::move(pack), options);
    } else {
        // Here the position and rotation are fixed at this moment, so the effect is not tied to
        // the target object as in the branch above.
        EffectHelper::PlayEffect(VectorHelper::ToVector3(hit.HitPos), LookRotation(HitDirection(*target, source)),
                                 std::move(pack), options);
    }
}

void HitEventHandler::HandleCameraShake(const GameCore::HitEvent& hit, const ScriptableHitData* data) {
    auto* cameras = Owner().GetComponent<VirtualCameraController>();
    if (!cameras || !data)
        return;
    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    const std::vector<Gameplay::ZQ::GameData::CameraNoiseReference>* shakes = nullptr;
    // The attacking side is tested first, so a watched player who hits themselves gets only the
    // attack shakes. A hit between two others shakes nothing.
    if (hit.SourcePlayerIndex == watched)
        shakes = &data->EditorData.ShakeOnAttacks;
    else if (hit.TargetPlayerIndex == watched)
        shakes = &data->EditorData.ShakeOnHits;
    if (!shakes)
        return;
    for (const auto& shake : *shakes) {
        // An empty entry is passed over without ending the loop, so the remaining shakes still
        // apply.
        if (shake.IsNullOrEmpty())
            continue;
        const auto noise = Engine::Resources::Find<CameraNoiseObjectBase>(shake.Address);
        // The setting comes out of the loaded asset, so the asset is handed over along with it.
        if (CameraNoiseBase* setting = CameraNoiseObjectBase::ToNoise(noise.get()))
            cameras->AddNoise(setting, noise);
    }
}

void HitEventHandler::HandleHUDShow(const GameCore::HitEvent& hit) {
    const auto* players = Owner().GetComponent<PlayerControllerManager>();
    // Only hits dealt by the watched player count here, not those taken, and the target must have
    // a view.
    if (hit.SourcePlayerIndex != GetBattleManager().SpectatingPlayerIndex() || !ViewOf(players, hit.TargetPlayerIndex))
        return;
    MessageManager::Broadcast(UpdateHUDHitStateKey, hit.TargetPlayerIndex);
}

void HealEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::HealEvent& heal : gameState.HealEventBuffer)
        EnqueueEvent(heal);
}

void HealEventHandler::Process(const GameCore::HealEvent& heal) {
    HandleFloatHeal(heal);
}

void HealEventHandler::HandleFloatHeal(const GameCore::HealEvent& heal) {
    const int32_t watched = GetBattleManager().SpectatingPlayerIndex();
    if (heal.SourcePlayerIndex != watched && heal.TargetPlayerIndex != watched)
        return;
    PlayerController* target = ViewOf(Owner().GetComponent<PlayerControllerManager>(), heal.TargetPlayerIndex);
    if (!target)
        return;
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Amount = heal.Value;
    info->StartTransform = &target->TextAnchor();
    // The same kind as a damage number: a heal differs by its sign, since hits pass their damage
    // negated.
    info->DamageType = FloatDamageType::Damage;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
}

void ApplyMoveFailEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::ApplyMoveFailEvent& fail : gameState.ApplyMoveFailEventBuffer)
        EnqueueEvent(fail);
}

void ApplyMoveFailEventHandler::Process(const GameCore::ApplyMoveFailEvent& fail) {
    // Compares with the local player, not the watched one: a refusal concerns whoever gave the
    // input, so those of a spectated player stay hidden.
    if (fail.PlayerIndex != GetBattleManager().LocalPlayerIndex())
        return;
    int32_t textID = 0;
    // The condition is a set of bits and one text is shown at most. With 3 both bits are set and
    // the action-point text wins; with 4 neither matches and nothing is shown.
    if ((fail.Condition & 1) != 0)
        textID = APNotEnoughLocalizeKey;
    else if ((fail.Condition & 2) != 0)
        textID = ENNotEnoughLocalizeKey;
    std::string text;
    // Zero marks that no text was chosen and is tested first, so it is never looked up.
    if (textID == 0 || !UI::LocalizeUtility::TryGetLocalize(textID, text))
        return;
    PlayerController* local = ViewOf(Owner().GetComponent<PlayerControllerManager>(), fail.PlayerIndex);
    if (!local)
        return;
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Message = text;
    info->StartTransform = &local->TextAnchor();
    info->DamageType = FloatDamageType::APHint;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
}

} // namespace Dravik::ZQ
