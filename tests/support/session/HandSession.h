#pragma once

#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/state/GameState.h"
#include "client/session/IGameSession.h"
#include "harness/arena/FixtureData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::Testing {

/// A session over a state that the test shapes by hand, on the fixture's data: `players` fighters in teams of
/// `teamSize` in player order, on the empty arena. It stands at frame 1 without a host, runs, and drops what it is
/// given; a test overrides what it watches.
class HandSession : public ZQ::IGameSession {
public:
    explicit HandSession(int32_t players, int32_t teamSize = 1) {
        ZQ::GameCore::DefaultGameStateCreateParameter parameter{};
        for (int32_t i = 0; i < players; ++i)
            parameter.PlayerBattleEntryDatas.push_back({Ids::Fighter, i / teamSize, std::nullopt});
        parameter.RandomSeed = 3;
        parameter.SettingID = Ids::Setting;
        parameter.MapID = Ids::EmptyArena;
        parameter.TeamSize = teamSize;
        State = ZQ::GameCore::DefaultGameStateGenerator().Create(parameter);
        CustomDatas.resize(static_cast<size_t>(players));
    }

    const ZQ::GameCore::GameState& GameState() const override { return *State; }
    int32_t LocalPlayerIndex() const override { return 0; }
    bool IsRunning() const override { return true; }
    std::vector<Net::PlayerCustomData>& PlayerCustomDatas() override { return CustomDatas; }
    int64_t CurrentFrame() const override { return 1; }
    float HostRTT() const override { return 0; }
    float HostDevRTT() const override { return 0; }
    void SubmitLocalInput(ZQ::GameCore::InputEvent) override {}
    void SubmitInput(const ZQ::GameCore::InputEvent&) override {}
    void SubmitPlayerSystemCommand(ZQ::GameCore::PlayerSystemCommand) override {}
    void SetReady() override { OnStartGame(); }
    void Update() override {}
    void ClearOutputEventBuffer() override {}

    std::unique_ptr<ZQ::GameCore::GameState> State;
    std::vector<Net::PlayerCustomData> CustomDatas;
};

} // namespace Dravik::Testing
