/*
 * Shows the hit and hurt boxes of actions as coloured spheres on the players near the local one,
 * switched by a message on the bus. Switching on places the spheres at once from the players'
 * animation state, then subscribes UpdateBoxes so that they follow the game state. Both paths end
 * in SetJudgeBoxes, which reads the action's data and fits the player's list of pooled spheres to
 * it. Switching off only hides the spheres: they stay in the table per player for the next
 * showing. The death of the local player also switches the display off, until the next message.
 */
#include "client/view/JudgeBoxViews.h"

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/view/ActionAnimationComponent.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerTransformComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableActionData;

using Entries = std::vector<std::pair<GameCore::FrameInterval, std::pair<float, Vec3>>>;

// A template, so that hit and hurt boxes can both be brought to one plain form, the frame interval
// with radius and position, which SetList takes for either kind.
template <typename Boxes>
Entries EntriesOf(const Boxes& boxes) {
    Entries entries;
    for (const auto& box : boxes)
        entries.push_back(
            {box.Interval.Source(),
             {static_cast<float>(box.Range.Radius.Source()), VectorHelper::ToVector3(box.Range.Position.Source())}});
    return entries;
}

} // namespace

// ---- JudgeBox ----

void JudgeBox::OnEnabled() {
    // Remembers the sphere's own radius, against which SetBox works out the scale.
    if (const auto* collider = Owner().GetComponent<Engine::SphereCollider>())
        _baseRadius = collider->Radius();
}

void JudgeBox::SetBox(Color color, int64_t actionStartFrame, int64_t duration, int64_t currentFrame, float radius,
                      const Vec3& position, SceneObject& parent) {
    // Frames must share one origin; SetList passes them counted from the start of the action. The
    // last frame is included: start 10 and duration 5 give 15, so frame 15 still shows the box and
    // frame 16 returns early.
    _startFrame = actionStartFrame;
    _finalFrame = actionStartFrame + duration;
    if (_finalFrame < currentFrame)
        return;
    if (auto* renderer = Owner().GetComponent<Engine::MeshRenderer>())
        renderer->Overrides.SetColor("_Color", color);
    // Placed under the player first, so that the given local values hold at once.
    if (Owner().Parent() != &parent)
        Owner().SetParent(&parent, Engine::Keep::LocalPose);
    // Size is set by scale: a base radius of 0.5 and a wanted radius of 1.5 give a scale of 3.
    // With no usable base radius the divisor is 1, which also avoids dividing by zero.
    Owner().SetLocalScale(Vec3(radius / (_baseRadius > 0 ? _baseRadius : 1)));
    Owner().SetLocalPosition(position);
    // A box whose first frame is still ahead is fully placed but kept hidden.
    Owner().SetActive(currentFrame >= _startFrame);
}

// Shows a waiting box once its first frame is reached and returns true when the last one has
// passed. It does not hide the box itself; that is left to the caller.
bool JudgeBox::UpdateBox(int64_t frame) {
    if (!Owner().IsActiveSelf() && frame >= _startFrame)
        Owner().SetActive(true);
    return frame > _finalFrame;
}

// ---- JudgeBoxManager ----

void JudgeBoxManager::Describe(Engine::Schema& schema) {
    schema("JudgeBoxPool", _judgeBoxPool)("BattleManager", _battleManager)("Range", _range);
    schema("HitBoxColor", _hitBoxColor)("HurtBoxColor", _hurtBoxColor);
}

void JudgeBoxManager::Start() {
    // Holds the square of the range, so distances can be compared without a root. A range of 10
    // gives 100, and an offset of (6, 0, 8) also gives 100 and still counts as near.
    _sqrtRange = _range * _range;
    // The GM panel's switch reaches the scene's display over the bus.
    _switchOnOffSubscription.Listen(BattleScreenKeys::SwitchJudgeBoxManager, this, &JudgeBoxManager::SwitchOnOff);
}

// Looked up on first use and kept; while none is found, each call tries again. Callers must be
// ready for null.
PlayerControllerManager* JudgeBoxManager::Players() {
    if (!_playerControllerManager && _battleManager)
        _playerControllerManager = _battleManager->TryGetUpdateSystem<PlayerControllerManager>();
    return _playerControllerManager.Get();
}

void JudgeBoxManager::SwitchOnOff() {
    _isOn = !_isOn;
    if (!_isOn) {
        SwitchOffJudgeBoxes();
        return;
    }
    // Fills the boxes right away instead of waiting for the next update event.
    CheckJudgeBoxes();
    // The flag keeps UpdateBoxes from being added twice, which would make it run twice per update.
    if (PlayerControllerManager* players = Players(); players && !_subscribed) {
        players->OnUpdateEvent.Add(this, &JudgeBoxManager::UpdateBoxes);
        _subscribed = true;
    }
}

// Does the work of UpdateBoxes without a GameState at hand, so the current action comes from each
// player's animation component. The local player is included, being at distance zero from itself.
void JudgeBoxManager::CheckJudgeBoxes() {
    PlayerControllerManager* players = Players();
    if (!players || !_battleManager)
        return;
    PlayerController* local = nullptr;
    PlayerTransformComponent* localTransform = nullptr;
    if (!players->TryGetPlayerController(_battleManager->LocalPlayerIndex(), local) || !local ||
        !local->TryGetPlayerComponent(localTransform) || !localTransform)
        return;
    const Vec3 origin = localTransform->CurrentPosition();
    for (int32_t i = 0; i < players->PlayerCount(); ++i) {
        PlayerController* view = nullptr;
        PlayerTransformComponent* transform = nullptr;
        ActionAnimationComponent* animation = nullptr;
        if (!players->TryGetPlayerController(i, view) || !view || !view->TryGetPlayerComponent(transform) ||
            !transform || !view->TryGetPlayerComponent(animation) || !animation)
            continue;
        const Vec3 offset = transform->CurrentPosition() - origin;
        if (glm::dot(offset, offset) <= _sqrtRange)
            SetJudgeBoxes(i, transform->Owner(), animation->CurrentActionState());
    }
}

void JudgeBoxManager::UpdateBoxes(const GameCore::GameState& gameState) {
    PlayerControllerManager* players = Players();
    if (!players || !_battleManager)
        return;
    const int32_t localIndex = _battleManager->LocalPlayerIndex();
    // Tested before the distance work, so a dead local player gets no boxes placed in this update.
    if (localIndex >= 0 && localIndex < gameState.PlayerCharacterStates.Length() &&
        gameState.PlayerCharacterStates[localIndex].LifePhase == GameCore::LifePhase::Dead) {
        _isOn = false;
        SwitchOffJudgeBoxes();
        return;
    }
    PlayerController* local = nullptr;
    PlayerTransformComponent* localTransform = nullptr;
    if (!players->TryGetPlayerController(localIndex, local) || !local ||
        !local->TryGetPlayerComponent(localTransform) || !localTransform)
        return;
    const Vec3 origin = localTransform->CurrentPosition();
    // Bounded by both counts, as the views and the action states come from different sources and
    // may differ in number.
    for (int32_t i = 0; i < players->PlayerCount() && i < gameState.PlayerActionStates.Length(); ++i) {
        PlayerController* view = nullptr;
        PlayerTransformComponent* transform = nullptr;
        if (!players->TryGetPlayerController(i, view) || !view || !view->TryGetPlayerComponent(transform) || !transform)
            continue;
        const Vec3 offset = transform->CurrentPosition() - origin;
        // Players who move out of range keep their spheres, hidden, and get them back through
        // SetJudgeBoxes when they return.
        if (glm::dot(offset, offset) <= _sqrtRange)
            SetJudgeBoxes(i, transform->Owner(), gameState.PlayerActionStates[i]);
        else
            DisableJudgeBox(i);
    }
}

// Makes the list as long as the entries, reusing spheres by position. With one sphere and three
// entries, the first is reused and two are spawned; if the next action has one entry, the last two
// go back to the pool.
void JudgeBoxManager::SetList(Boxes& boxes, const Entries& entries, Color color,
                              const GameCore::ActionState& actionState, SceneObject& parent) {
    for (size_t k = 0; k < entries.size(); ++k) {
        if (boxes.size() == k) {
            // A full pool gives no sphere: the player shows the ones it already has.
            JudgeBox* box = _judgeBoxPool ? _judgeBoxPool->Spawn<JudgeBox>() : nullptr;
            if (!box)
                break;
            boxes.push_back(box);
        }
        const auto& [interval, range] = entries[k];
        // The interval counts from the start of the action, so it is measured against
        // FrameInAction and not against a battle frame.
        boxes[k]->SetBox(color, interval.StartFrame.LogicFrame(), interval.Duration.LogicFrame(),
                         actionState.FrameInAction, range.first, range.second, parent);
    }
    while (boxes.size() > entries.size()) {
        // Returned to the pool before pop_back, which drops the list's pointer to it.
        if (_judgeBoxPool)
            _judgeBoxPool->Despawn(*boxes.back());
        boxes.pop_back();
    }
}

void JudgeBoxManager::SetJudgeBoxes(int32_t playerIndex, SceneObject& playerTransform,
                                    const GameCore::ActionState& actionState) {
    // Looking up a new player creates two empty lists; hits and hurts are references, so SetList
    // changes the table itself.
    auto& [hits, hurts] = _judgeBoxTable[playerIndex];
    _currentActionID[playerIndex] = actionState.ActionDataID;
    ScriptableActionData* action = nullptr;
    if (!DataTable::TryGetData(actionState.ActionDataID, action))
        return;
    SetList(hits, EntriesOf(action->EditorData.HitBoxes), _hitBoxColor, actionState, playerTransform);
    SetList(hurts, EntriesOf(action->EditorData.HurtBoxes), _hurtBoxColor, actionState, playerTransform);
}

// Hides without giving anything back to the pool or changing the table, which lets
// SwitchOffJudgeBoxes call it while looping over that table.
void JudgeBoxManager::DisableJudgeBox(int32_t playerIndex) {
    const auto found = _judgeBoxTable.find(playerIndex);
    if (found == _judgeBoxTable.end())
        return;
    for (auto* boxes : {&found->second.first, &found->second.second})
        for (JudgeBox* box : *boxes)
            box->Owner().SetActive(false);
}

void JudgeBoxManager::SwitchOffJudgeBoxes() {
    // Unsubscribed before hiding, so that no later update shows the spheres again.
    if (_subscribed && _playerControllerManager)
        _playerControllerManager->OnUpdateEvent.Remove(this, &JudgeBoxManager::UpdateBoxes);
    _subscribed = false;
    for (const auto& [player, boxes] : _judgeBoxTable)
        DisableJudgeBox(player);
}

// Leaves both the bus and the update event, which would otherwise still call into a destroyed
// object. The player manager may already be gone, hence the test.
void JudgeBoxManager::OnDestroyed() {
    _switchOnOffSubscription.Reset();
    if (_subscribed && _playerControllerManager)
        _playerControllerManager->OnUpdateEvent.Remove(this, &JudgeBoxManager::UpdateBoxes);
    _subscribed = false;
}

// Counts the spheres a player holds, hidden ones included, as hit and hurt boxes.
std::pair<int, int> JudgeBoxManager::BoxCount(int32_t playerIndex) const {
    const auto found = _judgeBoxTable.find(playerIndex);
    if (found == _judgeBoxTable.end())
        return {0, 0};
    return {static_cast<int>(found->second.first.size()), static_cast<int>(found->second.second.size())};
}

int JudgeBoxManager::ActiveBoxCount(int32_t playerIndex) const {
    const auto found = _judgeBoxTable.find(playerIndex);
    if (found == _judgeBoxTable.end())
        return 0;
    int active = 0;
    // Counts by each sphere's own switch, so a sphere still waiting for its first frame is left
    // out.
    for (const auto* boxes : {&found->second.first, &found->second.second})
        for (const JudgeBox* box : *boxes)
            active += box->Owner().IsActiveSelf() ? 1 : 0;
    return active;
}

} // namespace Dravik::ZQ
