#pragma once

#include "battle/data/BotData.h"
#include "battle/state/GameState.h"
#include "bots/agents/AIAgent.h"
#include "bots/agents/BehaviorTreeBrain.h"
#include "bots/agents/InputEventGenerator.h"
#include "foundation/events/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Dravik::ZQ::AI {

/// What the bots believe of the battle beyond its state: the buffs that each player carries, by player. The sets grow
/// from the buff events of the frames simulated since the presentation last drained them, and are never cleared.
struct GameStateExtensionData {
    std::map<int32_t, std::set<int32_t>> PlayerBuffs;
    /// The players that the manager's bots play; every other player is a human, whom the bots' teammates keep near.
    std::set<int32_t> Bots;
    /// The bots among them that play in a human's place, for a player who lets the game fight for them. Such a bot
    /// leads its team as the human would: it keeps near nobody, since its manager cannot tell the other bots of its
    /// team from humans, and those bots keep near it.
    std::set<int32_t> PlayingForHumans;

    void UpdatePlayerBuffs(const GameCore::GameState& state);
    void Update(const GameCore::GameState& state) { UpdatePlayerBuffs(state); }
};

using StateGetter = std::function<GameCore::GameState*()>;

class IZQAgent {
public:
    virtual ~IZQAgent() = default;
    virtual int32_t ID() const = 0;
};

/// One bot player. Its brain sees "GameState", "ID", "GameStateExtensionData" and one "Setting..." per tuning field.
class ZQAIAgent final : public Dravik::AI::AIAgent, public IZQAgent {
public:
    ZQAIAgent(int32_t id, Dravik::AI::IBrainFactory& brainFactory);

    Event<IZQAgent*, const Dravik::AI::FloatArray&> OnReceiveAction;

    int32_t ID() const override { return _id; }
    void Initialize(StateGetter stateGetter, std::function<GameStateExtensionData*()> extensionDataGetter);
    void SetBehaviorTreeBrainSetting(const GameCore::BehaviorTreeBrainSetting& setting);

    Dravik::AI::IBrain* Brain() const { return AIAgent::Brain(); }

protected:
    Dravik::AI::ISensor& Sensor() override { return _sensorGroup; }
    void OnUpdate(int64_t step) override;
    void OnActionReceived(const Dravik::AI::FloatArray& action) override { OnReceiveAction(this, action); }

private:
    template <typename T>
    void AddSetting(const std::string& field, T value);

    int32_t _id;
    StateGetter _stateGetter;
    std::function<GameStateExtensionData*()> _stateExtensionDataGetter;
    Dravik::AI::BehaviourTree::BehaviorTreeSensorGroup _sensorGroup;
    std::shared_ptr<Dravik::AI::BehaviourTree::BehaviorTreeSensor<GameCore::GameState*>> _stateSensor;
    std::shared_ptr<Dravik::AI::BehaviourTree::BehaviorTreeSensor<int32_t>> _idSensor;
    std::shared_ptr<Dravik::AI::BehaviourTree::BehaviorTreeSensor<GameStateExtensionData*>> _stateExtensionDataSensor;
};

/// The setting of one bot.
struct ZQAgentParameter {
    int32_t Index{}; ///< Its player index.
    int32_t AIBrainDataID{};
    bool PlaysForHuman = false; ///< It plays a human's hero for them, and leads as they would.
};

class IZQAgentFactory {
public:
    virtual ~IZQAgentFactory() = default;
    /// Throws an `ArgumentError` when it cannot.
    virtual std::unique_ptr<ZQAIAgent> Create(const ZQAgentParameter& setting) = 0;
};

/// Makes agents whose brains run on one tree manager, from the brain and tree tables.
class ZQAgentFactory final : public IZQAgentFactory {
public:
    ZQAgentFactory(Dravik::AI::BehaviourTree::TreeManager& manager, const Dravik::AI::BehaviourTree::TreeTypes& types)
        : _behaviorTreeBrainFactory(manager, types) {}

    std::unique_ptr<ZQAIAgent> Create(const ZQAgentParameter& setting) override;

private:
    Dravik::AI::BehaviourTree::BehaviorTreeBrainFactory _behaviorTreeBrainFactory;
};

/// All bots of one battle. Every `_updateInternal` logic frames it refreshes what they know, ticks all their trees
/// together once, and raises one input event per bot decision, which the host sends as a player's input.
class ZQAIManager {
public:
    /// `updateInternal` is in frame units; a pass runs every max(1, that / 3) logic frames.
    ZQAIManager(StateGetter stateGetter, std::unique_ptr<IZQAgentFactory> agentFactory,
                std::unique_ptr<Dravik::AI::BehaviourTree::TreeManager> treeManager,
                std::unique_ptr<IInputEventGenerator> inputEventGenerator, int32_t updateInternal);
    ~ZQAIManager();
    ZQAIManager(const ZQAIManager&) = delete;
    ZQAIManager& operator=(const ZQAIManager&) = delete;

    Event<const GameCore::InputEvent&> OnSendInputEvent;

    /// One decision pass when `frame` lies in a block of the interval that starts after the last pass.
    void Update(int64_t frame);

    /// Registers one agent per setting, replacing one under the same player index. Throws when an agent cannot be made.
    void AddAI(const ZQAgentParameter& setting, bool enable);
    void AddAI(const std::vector<ZQAgentParameter>& settings, bool enable);
    void Enable();
    ZQAIAgent* TryGetAI(int32_t id) const;

    void Clear();
    void Reset();
    void Dispose();

    int32_t UpdateInterval() const { return _updateInternal; }
    int64_t CurrentFrame() const { return _currentFrame; }
    size_t AgentCount() const { return _agents.size(); }

private:
    void OnAgentAction(IZQAgent* agent, const Dravik::AI::FloatArray& action);

    int32_t _updateInternal;
    StateGetter _stateGetter;
    /// By player index, in the order first added.
    std::vector<std::pair<int32_t, std::unique_ptr<ZQAIAgent>>> _agents;
    std::unique_ptr<IZQAgentFactory> _agentFactory;
    std::unique_ptr<Dravik::AI::BehaviourTree::TreeManager> _treeManager;
    std::unique_ptr<IInputEventGenerator> _inputEventGenerator;
    int64_t _currentFrame = 0;
    GameStateExtensionData _extensionData;
};

namespace ZQAIManagerGenerator {

/// The task and variable types that bot trees may name.
const Dravik::AI::BehaviourTree::TreeTypes& BotTreeTypes();

/// A manager with its own tree manager, the default generator and a pass every 3 logic frames.
std::unique_ptr<ZQAIManager> Generate(StateGetter stateGetter);

} // namespace ZQAIManagerGenerator

} // namespace Dravik::ZQ::AI
