#pragma once

#include "battle/state/records/CharacterRecords.h"
#include "client/host/ClientNames.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/anim/clip/AnimGraph.h"

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class BoneCloth;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Plays the current action's clip on the avatar, at the time that the simulation's frame inside the action gives,
/// cross-faded from the previous action's clip. The graph is evaluated by hand in the late update, less often the
/// farther the player is: every drawn frame in the nearest band, every 2^band frame units beyond, never past
/// `_maxUpdateDistanceBand`. Cloth swings only for the nearest players.
class ActionAnimationComponent final : public PlayerComponentBase {
public:
    enum class ActionClipType : int32_t { Current = 0, Previous = 1 };

    /// The same action has a node for each role, so it can play as previous and as current at different times.
    struct ActionClipKey {
        int32_t ActionID;
        ActionClipType Type;

        bool operator==(const ActionClipKey&) const = default;
        int32_t GetHashCode() const {
            return static_cast<int32_t>(static_cast<uint32_t>(Type) - 1521134295u * static_cast<uint32_t>(ActionID) -
                                        2001273473u);
        }
    };

    ActionAnimationComponent();
    ~ActionAnimationComponent() override;

    const GameCore::ActionState& CurrentActionState() const { return _currentActionState; }
    bool DelayEvaluate() const { return _delayEvaluate; }
    void SetClothBoneEnable(bool enable);
    const Engine::AnimGraph* Graph() const { return _animationGraph.get(); }

    void InitializeAvatar(Engine::SceneObject& avatarObject) override;
    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}
    void Sync(const GameCore::GameState&) override { _syncFlag = true; }

    /// For the action editor: a graph for the character without a game.
    void Initialize(int32_t characterID);
    void UpdatePlayer(const GameCore::ActionState& state, int64_t fraction, int64_t frameUnitPerFrame,
                      bool isAnimationChanged);

    /// Evaluates when the distance band lets it; the late update calls it while `DelayEvaluate` is set.
    void EvaluateGraph();

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    struct KeyHash {
        size_t operator()(const ActionClipKey& key) const { return static_cast<uint32_t>(key.GetHashCode()); }
    };

    void LateUpdate() override;
    void InitializeCommon(std::string graphName);
    void InitializeSettings();
    void UpdateGraphCommon(const GameCore::ActionState& state, int64_t fraction, int64_t framesSinceChanged,
                           bool actionChanged, bool forceReconnect, int64_t frameUnitPerFrame);
    Engine::AnimGraph::ClipNode NodeFor(ActionClipKey key, std::shared_ptr<Engine::AnimClip> clip);
    /// Logs an action without design data once.
    void ReportMissing(int32_t actionID);

    Engine::Ref<Engine::AnimStateMachine> _avatarAnimState;
    /// Frame units.
    int32_t _blendFrames = 10;
    int32_t _maxUpdateDistanceBand = 4;
    std::vector<Engine::Ref<Engine::BoneCloth>> _clothBones;
    bool _clothBoneEnable = true;
    std::unique_ptr<Engine::AnimGraph> _animationGraph;
    std::unordered_map<ActionClipKey, Engine::AnimGraph::ClipNode, KeyHash> _actionClipTable;
    GameCore::ActionState _currentActionState{};
    float _lastEvaluateTime = 0;
    float _secondsPerFrameUnit = 0.0167f;
    bool _syncFlag = false;
    bool _delayEvaluate = false;
    std::unordered_set<int32_t> _reportedMissing;
};

} // namespace Dravik::ZQ
