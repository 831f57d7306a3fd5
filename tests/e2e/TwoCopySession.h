#pragma once

#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/Game.h"
#include "battle/state/GameStateExtension.h"
#include "client/session/IGameSession.h"
#include "client/session/LocalGameSession.h"
#include "foundation/bytes/BinaryWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ::TestSessions {

constexpr int32_t kArena = 1;
constexpr int32_t kRanger = 2;
constexpr int32_t kBrawler = 1;

/// Two copies of a battle on the shipped data, as an online session keeps them: the shown one runs ahead, and a late
/// one lags by `kDelay` frames and is the clean source of rollbacks and resyncs. The test steps them and says when an
/// input arrived late or the state was replaced.
class TwoCopySession final : public IGameSession {
public:
    static constexpr int64_t kDelay = 20;

    /// Characters and their teams, by player index.
    using Roster = std::vector<std::pair<int32_t, int32_t>>;

    /// The players wear what `dressed` gives characters of theirs.
    explicit TwoCopySession(const std::vector<Net::PlayerCustomData>& dressed,
                            const Roster& roster = {{kRanger, 0}, {kBrawler, 1}}, int32_t teamSize = 1) {
        std::vector<GameCore::PlayerBattleEntryData> entries;
        for (const auto& [character, team] : roster) {
            const std::string name = "P" + std::to_string(entries.size());
            LocalGameSession::GamePlayerData player{character, team, team, name, std::nullopt};
            entries.push_back(player.PlayerBattleEntryData());
            _customDatas.push_back(player.PlayerCustomData());
            for (const Net::PlayerCustomData& data : dressed)
                if (data.CharacterID == character)
                    _customDatas.back().OutfitIDs = data.OutfitIDs;
        }
        const auto count = static_cast<int32_t>(roster.size());
        _inputs = std::make_unique<GameCore::InputEventManager<GameCore::InputEvent>>(count, 300);
        _commands = std::make_unique<GameCore::InputEventManager<GameCore::PlayerSystemCommand>>(count, 300);
        for (auto* game : {&_main, &_late}) {
            GameCore::DefaultGameStateCreateParameter parameter{entries, 5, 0, kArena, teamSize, {}};
            *game = std::make_unique<GameCore::Game>(GameCore::DefaultGameStateGenerator().Create(parameter));
            (*game)->SetInputManager(*_inputs);
            (*game)->SetPlayerSystemCommandManager(*_commands);
            (*game)->GameState().NonFatalMode = true;
        }
    }

    const GameCore::GameState& GameState() const override { return _main->GameState(); }
    const GameCore::GameState& LateState() const { return _late->GameState(); }
    int32_t LocalPlayerIndex() const override { return 0; }
    bool IsRunning() const override { return true; }
    std::vector<Net::PlayerCustomData>& PlayerCustomDatas() override { return _customDatas; }
    int64_t CurrentFrame() const override { return _main->LastUpdateFrame.Frame(); }
    float HostRTT() const override { return 0; }
    float HostDevRTT() const override { return 0; }
    void SubmitLocalInput(GameCore::InputEvent) override {}
    void SubmitInput(const GameCore::InputEvent&) override {}
    void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand) override {}
    void SetReady() override { OnStartGame(); }
    void Update() override {}
    void ClearOutputEventBuffer() override {
        _main->ClearOutputEventBuffer();
        _late->ClearOutputEventBuffer();
    }

    /// Both copies advance; the late one stays `kDelay` frames behind.
    void Step(int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            const int64_t next = CurrentFrame() + 1;
            _main->Update({next, 0});
            if (next - kDelay > 0 && next - kDelay > _late->LastUpdateFrame.Frame())
                _late->Update({next - kDelay, 0});
        }
    }

    /// Player 0 presses attack in a frame that the shown copy has just simulated and the late one has not.
    int64_t AttackInThePast() {
        const int64_t frame = CurrentFrame() - 1;
        Press(frame, GameCore::CompositeButtonCode::Attack);
        Press(frame + 1, GameCore::CompositeButtonCode::None);
        return frame;
    }
    void Press(int64_t frame, GameCore::CompositeButtonCode buttons) {
        GameCore::InputEvent input{};
        input.Frame = frame;
        input.PlayerIndex = 0;
        input.Type = GameCore::InputEventType::ButtonInput;
        input.Buttons = buttons;
        _inputs->Remove(0, frame);
        ASSERT_EQ(_inputs->TryAddInputEvent(0, input), GameCore::AddInputResult::Successful);
    }
    /// Any player's input, in place of what that player had for its frame.
    void Send(const GameCore::InputEvent& input) {
        _inputs->Remove(input.PlayerIndex, input.Frame);
        ASSERT_EQ(_inputs->TryAddInputEvent(input.PlayerIndex, input), GameCore::AddInputResult::Successful);
    }
    /// Changes both copies alike in the same frame, as a script of the fight: the late copy catches up first, and
    /// falls behind again as the shown one runs on.
    void Edit(const std::function<void(GameCore::GameState&)>& change) {
        if (_late->LastUpdateFrame < _main->LastUpdateFrame)
            _late->Update(_main->LastUpdateFrame);
        change(_main->GameState());
        change(_late->GameState());
    }
    void Unpress(int64_t frame) {
        _inputs->Remove(0, frame);
        _inputs->Remove(0, frame + 1);
    }

    /// The shown copy is recomputed from the late one, as when a late input arrives.
    void Rollback() {
        const int64_t from = _late->LastUpdateFrame.Frame();
        _main->RollbackFrom(*_late);
        OnRollBack(from);
    }

    /// The shown copy takes the late one's state as a whole, as from a snapshot.
    void Resync() {
        BinaryWriter writer;
        GameCore::GameStateExtension::WriteBinary(_late->GameState(), writer);
        _main->SyncFrom(writer.Bytes());
        OnSync(_main->GameState());
    }

private:
    std::unique_ptr<GameCore::Game> _main;
    std::unique_ptr<GameCore::Game> _late;
    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> _inputs;
    std::unique_ptr<GameCore::InputEventManager<GameCore::PlayerSystemCommand>> _commands;
    std::vector<Net::PlayerCustomData> _customDatas;
};

} // namespace Dravik::ZQ::TestSessions
