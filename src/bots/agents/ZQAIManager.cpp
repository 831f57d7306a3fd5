/*
 * Runs the bots of a battle and turns their decisions into input events. A pass in
 * ZQAIManager::Update reads buff events, lets the agents refresh their sensors, ticks the trees
 * together and then collects the decisions, which travel through an agent's OnReceiveAction to
 * OnAgentAction and out through OnSendInputEvent. The factory builds agents from brain and tree
 * data found by ID. Agents see the manager's _extensionData by pointer, so they must not be
 * updated after it is gone.
 */
#include "bots/agents/ZQAIManager.h"

#include "battle/data/GameConstants.h"
#include "battle/data/StaticDataManager.h"
#include "bots/tasks/BotTasks.h"
#include "bots/tree/Composites.h"
#include "bots/tree/TreeTypes.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/records/Fields.h"

#include <algorithm>

namespace Dravik::ZQ::AI {

namespace BT = Dravik::AI::BehaviourTree;
using GameCore::StaticDataManager;

void GameStateExtensionData::UpdatePlayerBuffs(const GameCore::GameState& state) {
    // The buffer is read but not drained, so the same events may come by again. Replaying them in
    // order gives the same sets, since the last event for a buff decides.
    for (const GameCore::BuffEvent& event : state.BuffEventBuffer) {
        auto& buffs = PlayerBuffs[event.Target];
        if (event.Type == GameCore::BuffEventType::Attach)
            buffs.insert(event.BuffID);
        else if (event.Type == GameCore::BuffEventType::Detach)
            buffs.erase(event.BuffID);
    }
}

ZQAIAgent::ZQAIAgent(int32_t id, Dravik::AI::IBrainFactory& brainFactory)
    : _id(id), _stateSensor(std::make_shared<BT::BehaviorTreeSensor<GameCore::GameState*>>("GameState")),
      _idSensor(std::make_shared<BT::BehaviorTreeSensor<int32_t>>("ID")),
      _stateExtensionDataSensor(
          std::make_shared<BT::BehaviorTreeSensor<GameStateExtensionData*>>("GameStateExtensionData")) {
    _sensorGroup.TryAddSensor(_stateSensor);
    _sensorGroup.TryAddSensor(_idSensor);
    _sensorGroup.TryAddSensor(_stateExtensionDataSensor);
    // Qualified because this class's own Initialize hides the base method. The brain is made here,
    // during construction.
    AIAgent::Initialize(brainFactory);
}

void ZQAIAgent::Initialize(StateGetter stateGetter, std::function<GameStateExtensionData*()> extensionDataGetter) {
    _stateGetter = std::move(stateGetter);
    _stateExtensionDataGetter = std::move(extensionDataGetter);
}

template <typename T>
void ZQAIAgent::AddSetting(const std::string& field, T value) {
    // The sensor must ignore Reset, as an agent's update starts by resetting the whole group.
    // Replacing by name lets settings be applied again.
    _sensorGroup.AddOrReplaceSensor(std::make_shared<BT::NonResetBehaviorTreeSensor<T>>("Setting" + field, value));
}

void ZQAIAgent::SetBehaviorTreeBrainSetting(const GameCore::BehaviorTreeBrainSetting& setting) {
    size_t index = 0;
    ForEachField(setting, [&](const auto& value) {
        // The running index pairs each value with its name, so ForEachField and FieldName must
        // count the fields in the same order.
        AddSetting(std::string(FieldName<GameCore::BehaviorTreeBrainSetting>(index++)), value);
    });
}

void ZQAIAgent::OnUpdate(int64_t) {
    _stateSensor->Value = _stateGetter ? _stateGetter() : nullptr;
    // The base class has just reset these sensors, so even the constant ID is written again each
    // time.
    _idSensor->Value = _id;
    _stateExtensionDataSensor->Value = _stateExtensionDataGetter ? _stateExtensionDataGetter() : nullptr;
}

std::unique_ptr<ZQAIAgent> ZQAgentFactory::Create(const ZQAgentParameter& setting) {
    const auto* brain = StaticDataManager<GameCore::AIBrainData>::Instance().TryGetData(setting.AIBrainDataID);
    if (!brain) {
        FuncDebug("not found brain {0}.", setting.AIBrainDataID);
        throw ArgumentError(fmt::format("No brain {} for bot {}", setting.AIBrainDataID, setting.Index));
    }
    if (brain->TypeCode != GameCore::BrainTypeCode::BehaviorTree)
        throw ArgumentError(fmt::format("Brain {} is of no known type", brain->ID));
    const auto* tree = StaticDataManager<GameCore::BehaviorTreeData>::Instance().TryGetData(brain->BehaviorTreeDataID);
    if (!tree)
        throw ArgumentError(fmt::format("Brain {} names no tree {}", brain->ID, brain->BehaviorTreeDataID));

    // Must come before the agent is constructed, because its constructor makes the brain and loads
    // this tree at once.
    _behaviorTreeBrainFactory.Parameter.TreeData = *tree;
    auto agent = std::make_unique<ZQAIAgent>(setting.Index, _behaviorTreeBrainFactory);
    agent->SetBehaviorTreeBrainSetting(brain->BehaviorTreeBrainSetting);
    return agent;
}

// The interval is kept at 1 or more because Update divides by it: 10 frame units give 3 logic
// frames, and 2 give 1 instead of 0.
ZQAIManager::ZQAIManager(StateGetter stateGetter, std::unique_ptr<IZQAgentFactory> agentFactory,
                         std::unique_ptr<BT::TreeManager> treeManager,
                         std::unique_ptr<IInputEventGenerator> inputEventGenerator, int32_t updateInternal)
    : _updateInternal(std::max(1, updateInternal / GameCore::GameConstants::FrameUnitPerFrame)),
      _stateGetter(std::move(stateGetter)), _agentFactory(std::move(agentFactory)),
      _treeManager(std::move(treeManager)), _inputEventGenerator(std::move(inputEventGenerator)) {}

ZQAIManager::~ZQAIManager() {
    // _agents is declared before _treeManager and would be destroyed after it, so the agents are
    // let go here, while the tree manager still exists.
    Dispose();
}

void ZQAIManager::Update(int64_t frame) {
    // Rounds down to the start of the block. With an interval of 3 and a last pass at 5, frame 7
    // gives 6 and runs; frame 8 also gives 6 and is skipped, since the last pass is now 7. Frames
    // 0 to 2 run no pass, as _currentFrame starts at 0.
    const int64_t blockStart = frame / _updateInternal * _updateInternal;
    if (_currentFrame >= blockStart)
        return;
    _currentFrame = frame;
    if (GameCore::GameState* state = _stateGetter ? _stateGetter() : nullptr)
        _extensionData.UpdatePlayerBuffs(*state);

    // The loops stay separate so that all agents have fresh sensors before the trees tick, and the
    // trees have ticked before a decision is read.
    for (const auto& [id, agent] : _agents)
        agent->Update(frame);
    if (_treeManager)
        _treeManager->Update();
    // OnSendInputEvent is raised inside this loop, so its handlers must not add or clear bots.
    for (const auto& [id, agent] : _agents)
        agent->DecideAction();
}

void ZQAIManager::OnAgentAction(IZQAgent* agent, const Dravik::AI::FloatArray& action) {
    GameCore::InputEvent inputEvent{};
    if (!_inputEventGenerator->TryCreate(agent->ID(), _currentFrame, action.get(), inputEvent))
        return;
    if (!OnSendInputEvent.IsEmpty())
        OnSendInputEvent(inputEvent);
}

void ZQAIManager::AddAI(const ZQAgentParameter& setting, bool enable) {
    // Comes first because it may throw, and nothing has been registered yet.
    auto agent = _agentFactory->Create(setting);
    agent->Initialize(_stateGetter, [this] { return &_extensionData; });
    agent->OnReceiveAction.Add(
        [this](IZQAgent* sender, const Dravik::AI::FloatArray& action) { OnAgentAction(sender, action); });
    // Stays valid after the moves below, which move the pointer and not the agent.
    ZQAIAgent& added = *agent;
    const auto existing =
        std::find_if(_agents.begin(), _agents.end(), [&](const auto& entry) { return entry.first == added.ID(); });
    if (existing != _agents.end()) {
        existing->second->Dispose();
        existing->second = std::move(agent);
    } else {
        _agents.emplace_back(added.ID(), std::move(agent));
    }
    _extensionData.Bots.insert(added.ID());
    // The erase matters when this index was registered before with the flag set.
    if (setting.PlaysForHuman)
        _extensionData.PlayingForHumans.insert(added.ID());
    else
        _extensionData.PlayingForHumans.erase(added.ID());
    if (enable)
        added.Enable();
}

void ZQAIManager::AddAI(const std::vector<ZQAgentParameter>& settings, bool enable) {
    // Agents are added one by one, so if one throws, those before it stay registered.
    for (const ZQAgentParameter& setting : settings)
        AddAI(setting, enable);
}

void ZQAIManager::Enable() {
    for (const auto& [id, agent] : _agents)
        agent->Enable();
}

// The manager keeps ownership: the pointer dies when the bot is replaced or cleared.
ZQAIAgent* ZQAIManager::TryGetAI(int32_t id) const {
    for (const auto& [agentID, agent] : _agents) {
        if (agentID == id)
            return agent.get();
    }
    return nullptr;
}

void ZQAIManager::Clear() {
    for (const auto& [id, agent] : _agents) {
        agent->OnReceiveAction.Clear();
        agent->Dispose();
    }
    _agents.clear();
    // PlayerBuffs is kept, so what is known of buffs outlasts the bots.
    _extensionData.Bots.clear();
    _extensionData.PlayingForHumans.clear();
}

void ZQAIManager::Reset() {
    // Lets passes begin again when frames are counted from 0 once more.
    _currentFrame = 0;
    Clear();
}

void ZQAIManager::Dispose() {
    if (_treeManager)
        _treeManager->Destroy();
    Clear();
}

namespace ZQAIManagerGenerator {

const BT::TreeTypes& BotTreeTypes() {
    // Built at the first call and kept until the program ends, since brain factories hold a
    // reference to it.
    static const BT::TreeTypes types = [] {
        BT::TreeTypes made;
        BT::RegisterCompositeTasks(made);
        RegisterBotTasks(made);
        return made;
    }();
    return types;
}

std::unique_ptr<ZQAIManager> Generate(StateGetter stateGetter) {
    auto treeManager = std::make_unique<BT::TreeManager>();
    // Made before treeManager is moved from. The factory refers to the tree manager object itself,
    // which stays in place when its pointer moves.
    auto factory = std::make_unique<ZQAgentFactory>(*treeManager, BotTreeTypes());
    return std::make_unique<ZQAIManager>(std::move(stateGetter), std::move(factory), std::move(treeManager),
                                         std::make_unique<DefaultInputEventGenerator>(), 10);
}

} // namespace ZQAIManagerGenerator

} // namespace Dravik::ZQ::AI
