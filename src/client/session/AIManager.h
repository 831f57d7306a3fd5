#pragma once

#include "bots/agents/ZQAIManager.h"
#include "client/gamedata/DataTable.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class IGameSession;

using GameDataAddress = Gameplay::ZQ::GameData::AssetReferenceBaseScriptableGameData;

struct OfflineAIBuffData {
    GameDataAddress BuffID;
    int32_t Stack = 0;
    ZQ_FIELD_LIST(BuffID, Stack);
};

/// One bot of an offline game, as authored. Its character, brain and buffs are game data named by address.
struct OfflineAIData {
    std::string Name;
    int32_t NameLocalizeID = 0;
    GameDataAddress CharacterID;
    int32_t TeamID = 0;
    int32_t ColorIndex = 0;
    GameDataAddress AIBrainDataID;
    std::vector<OfflineAIBuffData> InitialBuffs;
    ZQ_FIELD_LIST(Name, NameLocalizeID, CharacterID, TeamID, ColorIndex, AIBrainDataID, InitialBuffs);

    /// The id of the asset at an address; 0 for none. A broken address throws with its name.
    static int32_t IdOf(const GameDataAddress& address);
};

/// The bots of an offline game.
class OfflineAIGameData final : public Engine::Asset {
public:
    std::vector<OfflineAIData> AIDatas;

    void Describe(Engine::Schema& schema) override;
};

/// The scene object of one bot, which stands for its agent in the scene.
class AIAgent final : public Engine::Component {
public:
    void Initialize(AI::ZQAIAgent& agent);
    void Enable();
    void Disable();
    void Update(int64_t step);
    void DecideAction();
    void Reset();
    void Dispose();
    /// Forgets the agent, which its manager owns, without touching it.
    void Unbind() {
        _agent = nullptr;
        _behavior = nullptr;
    }
    int32_t ID() const { return _agent ? _agent->ID() : -1; }
    /// The tree that the agent's brain runs; null without one.
    Dravik::AI::BehaviourTree::BehaviorTree* Behavior() const { return _behavior; }

private:
    AI::ZQAIAgent* _agent = nullptr;
    Dravik::AI::BehaviourTree::BehaviorTree* _behavior = nullptr;
};

/// Hosts the bots of the battle scene. They read the session's state, decide, and hand ordinary input events to the
/// session, the same way as every other player's input arrives.
class AIManager final : public Engine::Component {
public:
    struct AIAgentData {
        int32_t PlayerIndex = 0;
        std::string Name;
        int32_t CharacterID = 0;
        int32_t TeamID = 0;
        int32_t ColorIndex = 0;
        int32_t AIBrainDataID = 0;
        /// The bot plays the local player's own hero for them, and leads its team as they would.
        bool PlaysForHuman = false;
    };

    /// The bots of the list play the player indices from the first bot's on.
    void Initialize(IGameSession* game, const OfflineAIGameData& config);
    /// A bot whose agent cannot be made, for want of its brain or tree, is logged and left out; the others play.
    void Initialize(IGameSession* game, std::vector<AIAgentData> agentDatas);
    /// Stops listening to the session and lets the bots go.
    void StopAll();

    const std::vector<AIAgent*>& Agents() const { return _agents; }
    AI::ZQAIManager* Manager() const { return _manager.get(); }

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    GameCore::GameState* GetGameState() const;
    static AI::ZQAgentParameter CreateParameter(const AIAgentData& config) {
        return {config.PlayerIndex, config.AIBrainDataID, config.PlaysForHuman};
    }
    AIAgent& SpawnAgent();
    void DespawnAgent(AIAgent& agent);
    void DespawnAll();
    void RebuildAgents();
    /// The bot's new agent; null when it cannot be made.
    AI::ZQAIAgent* TryAddAgent(const AIAgentData& data);
    void Listen(IGameSession* game);
    void OnStart();
    void OnEnd();
    void OnUpdate();
    void OnReceiveInputEvent(const GameCore::InputEvent& inputEvent);

    int32_t _aiIndexBase = 1;
    int32_t _updateInterval = 1;
    std::vector<Engine::Ref<AIAgent>> _agentPool;
    std::vector<AIAgent*> _agents;
    IGameSession* _game = nullptr;
    std::unique_ptr<AI::ZQAIManager> _manager;
    std::vector<AIAgentData> _agentDatas;
};

} // namespace Dravik::ZQ
