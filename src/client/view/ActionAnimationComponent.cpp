/*
 * Drives an animation graph with two inputs from the simulation's action states: input 0 carries
 * the current action's clip, input 1 the previous action's, and their weights add up to one. Both
 * UpdatePlayer overloads reduce what they get to a state, a fraction and a count of frames since
 * the change, and UpdateGraphCommon turns these into clip times and weights. While _delayEvaluate
 * is set, the pose itself is computed only in LateUpdate. InitializeAvatar has to run before
 * either Initialize, because the graph is built on the state machine found there.
 */
#include "client/view/ActionAnimationComponent.h"

#include "battle/data/GameConstants.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/view/PlayerController.h"
#include "engine/anim/bones/BoneCloth.h"
#include "engine/anim/clip/AnimClip.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableActionData;

// Marks a distance band that gets no updates; EvaluateGraph compares against it for equality.
constexpr float kNever = std::numeric_limits<float>::max();
constexpr int64_t kFrameUnitPerFrame = GameConstants::FrameUnitPerFrame;

ScriptableActionData* FindAction(int32_t actionID) {
    ScriptableActionData* data = nullptr;
    return DataTable::TryGetData(actionID, data) ? data : nullptr;
}

// Null when there is no data and also when the data names no animation, so a null clip can reach
// AddClip.
std::shared_ptr<Engine::AnimClip> ClipOf(const ScriptableActionData* data) {
    if (!data || data->EditorData.Animation.IsNullOrEmpty())
        return nullptr;
    return Engine::Resources::Find<Engine::AnimClip>(data->EditorData.Animation.Address);
}

} // namespace

ActionAnimationComponent::ActionAnimationComponent() = default;
ActionAnimationComponent::~ActionAnimationComponent() = default;

void ActionAnimationComponent::Describe(Engine::Schema& schema) {
    schema("BlendFrames", _blendFrames)("MaxUpdateDistanceBand", _maxUpdateDistanceBand);
}

void ActionAnimationComponent::InitializeAvatar(Engine::SceneObject& avatarObject) {
    if (auto* machine = avatarObject.FindInChildren<Engine::AnimStateMachine>(Engine::Inactive::Include))
        _avatarAnimState = machine;
    else
        FuncError("Can not get animator on avatar object");
    // Emptied first so that a second avatar does not leave the cloth of the former one in the
    // list.
    _clothBones.clear();
    for (Engine::BoneCloth* cloth : avatarObject.FindAllInChildren<Engine::BoneCloth>(Engine::Inactive::Include))
        _clothBones.emplace_back(cloth);
}

void ActionAnimationComponent::InitializeSettings() {
    _delayEvaluate = true;
    // The lowest float makes the elapsed time huge, so the first evaluation passes for any
    // interval except kNever.
    _lastEvaluateTime = std::numeric_limits<float>::lowest();
    _secondsPerFrameUnit = 1.0f / static_cast<float>(GameConstants::FrameUnitsPerSecond);
}

void ActionAnimationComponent::InitializeCommon(std::string graphName) {
    // The nodes in the table were made by the old graph, so the two are dropped together; a node
    // left behind would be handed to a graph that did not create it.
    _animationGraph.reset();
    _actionClipTable.clear();
    _animationGraph = std::make_unique<Engine::AnimGraph>(std::move(graphName), _avatarAnimState.Get(), 2);
}

void ActionAnimationComponent::Initialize(int32_t playerIndex, const GameCore::GameState& gameState) {
    InitializeSettings();
    InitializeCommon(fmt::format("Player {0}", playerIndex));
    // Forces the first update to connect the inputs even if the action's start frame is not later
    // than the remembered one.
    _syncFlag = true;
    UpdatePlayer(playerIndex, gameState);
}

void ActionAnimationComponent::Initialize(int32_t characterID) {
    InitializeSettings();
    InitializeCommon(fmt::format("Charater {0}", characterID));
}

void ActionAnimationComponent::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    if (!_animationGraph)
        return;
    const GameCore::ActionState& state = gameState.PlayerActionStates[playerIndex];
    // Only a later start counts as a change. After a jump back to an earlier action the inputs are
    // reconnected through _syncFlag, which Sync sets.
    const bool actionChanged = state.ActionStartFrame > _currentActionState.ActionStartFrame;
    UpdateGraphCommon(state, gameState.CurrentFrameFraction.Fraction(),
                      gameState.CurrentFrame() - state.ActionStartFrame, actionChanged, _syncFlag, kFrameUnitPerFrame);
    _syncFlag = false;
}

void ActionAnimationComponent::UpdatePlayer(const GameCore::ActionState& state, int64_t fraction,
                                            int64_t frameUnitPerFrame, bool isAnimationChanged) {
    if (!_animationGraph)
        return;
    const ActionClipKey key{state.ActionDataID, ActionClipType::Current};
    // An edited animation needs a new node, since NodeFor would go on returning the cached one.
    // The same flag makes `changed` true below, which connects the new node in place of the old.
    if (isAnimationChanged && _actionClipTable.contains(key))
        _actionClipTable[key] = _animationGraph->AddClip(ClipOf(FindAction(state.ActionDataID)));
    const bool changed = state.ActionDataID != _currentActionState.ActionDataID || isAnimationChanged;
    UpdateGraphCommon(state, fraction, state.FrameInAction, changed, false, frameUnitPerFrame);
}

Engine::AnimGraph::ClipNode ActionAnimationComponent::NodeFor(ActionClipKey key,
                                                              std::shared_ptr<Engine::AnimClip> clip) {
    // For a known key the clip argument is ignored; it matters only when the node is first made.
    if (const auto found = _actionClipTable.find(key); found != _actionClipTable.end())
        return found->second;
    return _actionClipTable.emplace(key, _animationGraph->AddClip(std::move(clip))).first->second;
}

void ActionAnimationComponent::ReportMissing(int32_t actionID) {
    // The insertion succeeds only the first time for an id, which keeps an update that runs every
    // frame from flooding the log.
    if (_reportedMissing.insert(actionID).second)
        FuncError("No design data for action {0}", actionID);
}

void ActionAnimationComponent::UpdateGraphCommon(const GameCore::ActionState& state, int64_t fraction,
                                                 int64_t framesSinceChanged, bool actionChanged, bool forceReconnect,
                                                 int64_t frameUnitPerFrame) {
    // -1 asks for the game's own number of frame units per frame.
    if (frameUnitPerFrame == -1)
        frameUnitPerFrame = kFrameUnitPerFrame;
    // A frozen action drops the part of a frame that has passed, so its time follows whole
    // simulation frames only.
    if (state.IsFreeze)
        fraction = 0;

    const ScriptableActionData* current = FindAction(state.ActionDataID);
    if (!current) {
        // Broken data: keep showing what was shown.
        ReportMissing(state.ActionDataID);
        // Leaves before _currentActionState is replaced, so later updates are still compared with
        // the last action that had data.
        return;
    }
    const ScriptableActionData* previous = FindAction(state.PreviousActionDataID);
    if (!previous)
        ReportMissing(state.PreviousActionDataID);

    const auto currentNode = NodeFor({state.ActionDataID, ActionClipType::Current}, ClipOf(current));
    // Frames become frame units, then seconds. With 10 units per frame, frame 3 and fraction 5
    // give 35 units, which are then scaled by _secondsPerFrameUnit and the action's speed.
    const float currentTime = current->EditorData.AnimationSpeed * _secondsPerFrameUnit *
                              static_cast<float>(fraction + frameUnitPerFrame * state.FrameInAction);
    _currentActionState = state;

    if (actionChanged || forceReconnect) {
        // Both inputs are freed before connecting. Without previous data input 1 stays empty.
        _animationGraph->Disconnect(0);
        _animationGraph->Disconnect(1);
        _animationGraph->Connect(0, currentNode, 1);
        if (previous)
            _animationGraph->Connect(
                1, NodeFor({state.PreviousActionDataID, ActionClipType::Previous}, ClipOf(previous)), 0);
    }
    _animationGraph->SetTime(currentNode, currentTime);

    // Without the previous action's data the current one plays alone, at full weight.
    float weight = 1;
    if (previous) {
        // The previous clip runs on from the frame where its action was left: an exit at frame 12
        // with 2 frames since the change gives frame 14, plus the fraction.
        const auto previousNode = NodeFor({state.PreviousActionDataID, ActionClipType::Previous}, ClipOf(previous));
        _animationGraph->SetTime(
            previousNode, previous->EditorData.AnimationSpeed * _secondsPerFrameUnit *
                              static_cast<float>(fraction + frameUnitPerFrame *
                                                                (state.PreviousActionExitFrame + framesSinceChanged)));
        // The elapsed units are divided by _blendFrames: 4 units of 10 give 0.4, and from 10 units
        // on the current clip has full weight. The lower bound of 1 keeps a zero or negative
        // setting from dividing by zero or turning the sign.
        weight = std::clamp(static_cast<float>(fraction + frameUnitPerFrame * framesSinceChanged) /
                                static_cast<float>(std::max(_blendFrames, 1)),
                            0.0f, 1.0f);
    }
    _animationGraph->SetWeight(1, 1 - weight);
    _animationGraph->SetWeight(0, weight);

    if (!_delayEvaluate)
        _animationGraph->Evaluate();
}

void ActionAnimationComponent::LateUpdate() {
    if (_delayEvaluate)
        EvaluateGraph();
}

void ActionAnimationComponent::EvaluateGraph() {
    // Without a controller the player counts as nearest: evaluated at full rate, with cloth on.
    PlayerController* controller = Controller();
    const int32_t band = controller ? controller->LODDistanceBand() : 0;
    float interval = 0;
    if (band > _maxUpdateDistanceBand)
        interval = kNever;
    else if (band > 0)
        interval = std::ldexp(1.0f, band) * _secondsPerFrameUnit;
    const float now = Engine::Time::UnscaledNow();
    // The comparison is strict, so even with an interval of zero a second call at the same clock
    // time does not evaluate again.
    if (_animationGraph && interval != kNever && now - _lastEvaluateTime > interval) {
        _animationGraph->Evaluate();
        _lastEvaluateTime = now;
    }
    SetClothBoneEnable(band == 0);
}

void ActionAnimationComponent::SetClothBoneEnable(bool enable) {
    // EvaluateGraph calls this each time it runs, so the list is walked only when the state really
    // changes.
    if (enable == _clothBoneEnable)
        return;
    _clothBoneEnable = enable;
    for (const auto& cloth : _clothBones) {
        if (cloth)
            cloth->SetEnabled(enable);
    }
}

void ActionAnimationComponent::OnDestroyed() {
    _animationGraph.reset();
}

} // namespace Dravik::ZQ
