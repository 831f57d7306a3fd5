/*
 * Turns a list of bot data into AI agents, gives each a pooled scene object and passes the input
 * they produce to the game session. Initialize attaches to the session's start, end and update
 * events and builds the agents; the start event builds them afresh, each update runs them through
 * the ZQAIManager, and the end event disables them. The ZQAIManager owns the agents while the
 * scene objects hold bare pointers, so letting a bot go means clearing its pointer, not disposing
 * its agent.
 */
#include "client/session/AIManager.h"

#include "client/session/IGameSession.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

int32_t OfflineAIData::IdOf(const GameDataAddress& address) {
    const auto asset = address.GetAsset();
    return asset ? asset->ID() : 0;
}

void OfflineAIGameData::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("AIDatas", AIDatas);
}

// ---- One bot ----

void AIAgent::Initialize(AI::ZQAIAgent& agent) {
    _agent = &agent;
    // A brain of another kind, or none, gives null here, and Behavior then returns null while the
    // agent still runs.
    auto* brain = dynamic_cast<Dravik::AI::BehaviourTree::BehaviorTreeBrain*>(agent.Brain());
    _behavior = brain ? &brain->Tree() : nullptr;
    _agent->Enable();
}

void AIAgent::Enable() {
    if (_agent)
        _agent->Enable();
}

void AIAgent::Disable() {
    if (_agent)
        _agent->Disable();
}

void AIAgent::Update(int64_t step) {
    if (_agent)
        _agent->Update(step);
}

void AIAgent::DecideAction() {
    if (_agent)
        _agent->DecideAction();
}

void AIAgent::Reset() {
    if (_agent)
        _agent->Reset();
}

// Unlike Unbind this reaches into the agent, so it must be called while the agent still exists.
void AIAgent::Dispose() {
    if (_agent)
        _agent->Dispose();
    _agent = nullptr;
    _behavior = nullptr;
}

// ---- The host ----

void AIManager::Describe(Engine::Schema& schema) {
    Component::Describe(schema);
    schema("AIIndexBase", _aiIndexBase)("UpdateInterval", _updateInterval);
}

void AIManager::Awake() {
    auto treeManager = std::make_unique<Dravik::AI::BehaviourTree::TreeManager>();
    // The factory gets a reference to the tree manager, which is moved into the ZQAIManager below.
    // Moving the unique_ptr leaves the object where it is, so the reference stays good.
    auto factory = std::make_unique<AI::ZQAgentFactory>(*treeManager, AI::ZQAIManagerGenerator::BotTreeTypes());
    // The state is asked for through a callback, so the agents follow whichever session Listen has
    // set.
    _manager =
        std::make_unique<AI::ZQAIManager>([this] { return GetGameState(); }, std::move(factory), std::move(treeManager),
                                          std::make_unique<AI::DefaultInputEventGenerator>(), _updateInterval);
    _manager->OnSendInputEvent.Add(this, &AIManager::OnReceiveInputEvent);
}

void AIManager::OnDestroyed() {
    // The session may already be gone with the battle manager; its events hold this component weakly, so there is
    // nothing to remove from it.
    _game = nullptr;
    _agents.clear();
    _manager.reset();
}

GameCore::GameState* AIManager::GetGameState() const {
    // Bots only read the state, and only between the session's steps.
    return _game ? const_cast<GameCore::GameState*>(&_game->GameState()) : nullptr;
}

void AIManager::Initialize(IGameSession* game, const OfflineAIGameData& config) {
    // Awake must have run before either Initialize, since _manager is used without a test.
    _manager->Reset();
    std::vector<AIAgentData> agentDatas;
    for (size_t i = 0; i < config.AIDatas.size(); ++i) {
        const OfflineAIData& data = config.AIDatas[i];
        // With the default base of 1, three entries play indices 1, 2 and 3, and 0 stays free.
        // PlaysForHuman is not listed and keeps its default of false.
        agentDatas.push_back({static_cast<int32_t>(i) + _aiIndexBase, data.Name, OfflineAIData::IdOf(data.CharacterID),
                              data.TeamID, data.ColorIndex, OfflineAIData::IdOf(data.AIBrainDataID)});
    }
    Initialize(game, std::move(agentDatas));
}

void AIManager::Initialize(IGameSession* game, std::vector<AIAgentData> agentDatas) {
    _manager->Reset();
    // Set before the agents are built, so GetGameState already answers with the new session.
    Listen(game);
    // Kept because OnStart builds the agents again from this list.
    _agentDatas = std::move(agentDatas);
    DespawnAll();
    RebuildAgents();
}

// The ZQAIManager is not reset here; its agents stand still because no update event arrives any
// more.
void AIManager::StopAll() {
    Listen(nullptr);
    DespawnAll();
}

void AIManager::Listen(IGameSession* game) {
    // The old session is called here, so it must still be alive. That is why BattleManager calls
    // StopAll before it replaces its local session.
    if (_game) {
        _game->OnStartGame.Remove(this, &AIManager::OnStart);
        _game->OnEndGame.Remove(this, &AIManager::OnEnd);
        _game->OnUpdateGame.Remove(this, &AIManager::OnUpdate);
    }
    _game = game;
    if (_game) {
        _game->OnStartGame.Add(this, &AIManager::OnStart);
        _game->OnEndGame.Add(this, &AIManager::OnEnd);
        _game->OnUpdateGame.Add(this, &AIManager::OnUpdate);
    }
}

void AIManager::RebuildAgents() {
    for (const AIAgentData& data : _agentDatas) {
        AI::ZQAIAgent* agent = TryAddAgent(data);
        if (!agent) {
            FuncError("Not Found {0}", data.PlayerIndex);
            continue;
        }
        AIAgent& view = SpawnAgent();
        _agents.push_back(&view);
        view.Initialize(*agent);
        view.Enable();
    }
}

// Only ArgumentError counts as a bot that cannot be made; any other exception passes through to
// the caller.
AI::ZQAIAgent* AIManager::TryAddAgent(const AIAgentData& data) {
    try {
        _manager->AddAI(CreateParameter(data), false);
    } catch (const ArgumentError&) {
        // The factory has said why at its own level; the bot is reported as missing below.
        return nullptr;
    }
    return _manager->TryGetAI(data.PlayerIndex);
}

AIAgent& AIManager::SpawnAgent() {
    // An inactive holder is a free one. After a restart with three bots, DespawnAll has switched
    // three holders off and the three calls here take them again, without creating objects.
    for (const Engine::Ref<AIAgent>& pooled : _agentPool) {
        if (pooled && !pooled->Owner().IsActiveSelf()) {
            pooled->Owner().SetActive(true);
            return *pooled;
        }
    }
    SceneObject& holder = SceneObject::Create("AIAgent", &Owner());
    AIAgent& agent = holder.AddComponent<AIAgent>();
    _agentPool.emplace_back(&agent);
    return agent;
}

void AIManager::DespawnAgent(AIAgent& agent) {
    agent.Unbind();
    agent.Owner().SetActive(false);
}

void AIManager::DespawnAll() {
    for (AIAgent* agent : _agents)
        DespawnAgent(*agent);
    // Only the list of bots in play is emptied; the pool keeps the holders for SpawnAgent.
    _agents.clear();
}

void AIManager::OnStart() {
    _manager->Reset();
    DespawnAll();
    RebuildAgents();
}

void AIManager::OnEnd() {
    // Disabled before the Reset, while the agents are still there to be called.
    for (AIAgent* agent : _agents)
        agent->Disable();
    _manager->Reset();
}

void AIManager::OnUpdate() {
    if (!_game)
        return;
    // A frame unit update can finish a logic frame without moving the session's clock into the next one; the bots must
    // still decide for the frame that comes after the one simulated, or their input arrives too late.
    const int64_t frame = std::max(_game->CurrentFrame(), _game->GameState().CurrentFrame() + 1);
    _manager->Update(frame);
}

void AIManager::OnReceiveInputEvent(const GameCore::InputEvent& inputEvent) {
    if (_game)
        _game->SubmitInput(inputEvent);
}

} // namespace Dravik::ZQ
