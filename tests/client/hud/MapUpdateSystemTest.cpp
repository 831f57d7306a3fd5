#include "client/hud/MapUpdateSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/state/GameState.h"
#include "client/assets/AssetsModule.h"
#include "client/devtools/DevToolsModule.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/hud/HudModule.h"
#include "client/hud/HudWidgets.h"
#include "client/hud/UIBattle.h"
#include "client/input/InputModule.h"
#include "client/login/LoginModule.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/screens/store/StoreScreensModule.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Control.h"
#include "harness/arena/FixtureData.h"
#include "harness/arena/TestBattle.h"
#include "tests/client/hud/SettingsWindowTypes.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/session/HandSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Dravik::ZQ {
namespace {

using GameCore::LifePhase;
using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;
using Gameplay::ZQ::GameData::InternalTable;
using Gameplay::ZQ::GameData::ScriptableMapData;
namespace Ids = Testing::Ids;

struct MemberCase {
    LifePhase Life;
    bool SoulAvailable;
    int32_t Carrier;
    ZQMarkType Expected;
};

// A team mark shows the member as a player only while the member lives; once down it is the soul, carried or not,
// also in the frames before the soul appears.
TEST(MapUpdateSystem, ATeamMarkIsAPlayerOnlyWhileTheMemberLives) {
    const MemberCase cases[] = {
        {LifePhase::Alive, false, -1, ZQMarkType::Player},
        {LifePhase::Dead, false, -1, ZQMarkType::SoulNotPossessed},
        {LifePhase::Dead, true, -1, ZQMarkType::SoulNotPossessed},
        {LifePhase::Dead, true, 4, ZQMarkType::SoulPossessed},
        {LifePhase::OpeningImmortal, false, -1, ZQMarkType::SoulNotPossessed},
    };
    constexpr int32_t kTeamSize = static_cast<int32_t>(std::size(cases));
    Testing::TestBattle battle({.Players = 2 * kTeamSize, .TeamSize = kTeamSize});
    GameCore::GameState& state = battle.State();
    for (int32_t member = 0; member < kTeamSize; ++member) {
        state.PlayerCharacterStates[member].LifePhase = cases[member].Life;
        state.PlayerSoulStates[member].Available = cases[member].SoulAvailable;
        state.PlayerSoulStates[member].PossessedPlayerID = cases[member].Carrier;
    }

    const std::vector<MarkRegisterData> marks = BattleManager::TeamMarks(state, state.Players[0].TeamID);
    ASSERT_EQ(marks.size(), std::size(cases));
    for (int32_t member = 0; member < kTeamSize; ++member) {
        EXPECT_EQ(marks[member].Index, member);
        EXPECT_EQ(marks[member].MarkType, cases[member].Expected) << "member " << member;
        EXPECT_EQ(static_cast<int32_t>(marks[member].MarkColorCategory),
                  static_cast<int32_t>(ZQMarkColorCategory::FirstMate) + member);
    }
}

// The mates' colours go by the team's own order of its members, which need not be that of the player indices.
TEST(MapUpdateSystem, TeamMarksTakeTheTeamsOrderOfMembers) {
    Testing::TestBattle battle({.Players = 6, .TeamSize = 3});
    GameCore::GameState& state = battle.State();
    const int32_t team = state.Players[3].TeamID;
    auto& members =
        std::ranges::find_if(state.TeamInfos, [team](const auto& info) { return info.TeamID == team; })->MemberIDs;
    ASSERT_EQ(members.Length(), 3);
    const int32_t order[] = {members[2], members[0], members[1]};
    for (int32_t position = 0; position < 3; ++position)
        members[position] = order[position];

    const std::vector<MarkRegisterData> marks = BattleManager::TeamMarks(state, team);
    ASSERT_EQ(marks.size(), 3u);
    for (int32_t position = 0; position < 3; ++position) {
        EXPECT_EQ(marks[position].Index, order[position]);
        EXPECT_EQ(static_cast<int32_t>(marks[position].MarkColorCategory),
                  static_cast<int32_t>(ZQMarkColorCategory::FirstMate) + position);
    }
}

/// Writes down each time the maps are told whom they follow: "watched: member:type ...".
class FollowedMarks final : public Engine::Component, public IHudMarkController {
public:
    std::vector<std::string> Follows;

    void Initlize(int32_t, const Gameplay::ZQ::GameData::EditorMapData&, bool) override {}
    void RegisterMark(int32_t, Engine::Vec3, float, ZQMarkType, ZQMarkColorCategory) override {}
    void UnregisterMark(int32_t) override {}
    void UpdateMark(int32_t, Engine::Vec3, float) override {}
    void UpdateDeadArea(Engine::Vec3, float) override {}
    void UpdateSafeArea(Engine::Vec3, float) override {}
    void UpdateRingTime(int32_t) override {}
    void ChangeSpectatingPlayer(int32_t index, const std::vector<MarkRegisterData>& teammates) override {
        std::string line = std::to_string(index) + ":";
        for (const MarkRegisterData& mark : teammates)
            line += " " + std::to_string(mark.Index) + ":" + std::string(EnumName(mark.MarkType));
        Follows.push_back(line);
    }
    void MapActive() override {}
    void MapActive(bool) override {}
};

/// Two teams of three over the fixture's data: the local player 0 with 1 and 2, against 3, 4 and 5.
class TwoTeamsSession final : public Testing::HandSession {
public:
    TwoTeamsSession() : HandSession(6, 3) {
        for (int32_t i = 0; i < 6; ++i)
            State->PlayerCharacterStates[i].LifePhase = LifePhase::Alive;
    }

    /// Down, with its soul lying where it fell.
    void Fall(int32_t player) {
        State->PlayerCharacterStates[player].LifePhase = LifePhase::Dead;
        State->PlayerSoulStates[player].Available = true;
        State->PlayerSoulStates[player].PossessedPlayerID = -1;
    }
};

/// The battle with its map feed, and a battle screen whose maps write down whom they follow.
class MapsFollowTheWatchedPlayer : public Testing::HostTest {
protected:
    MapsFollowTheWatchedPlayer() {
        // The screen's start loads the in-battle settings scene.
        RegisterSettingsWindowTypes(Types());
        RegisterHud(Types());
        Types().Add<FollowedMarks>();
        Engine::StartAudio(Engine::AudioOutput::Silent);
        LoadUISceneHelper::Install([this](const std::string& name, std::function<void(Scene*)> callback) {
            Scene& scene = Scenes::Create(name);
            SceneObject& root = Spawn(R"({"Name": "Screen", "Canvas": 0, "UIBattle": {"GameplayUI": "Gameplay",
                "MarkController": "Gameplay/Marks", "SpectatorController": "Spectator",
                "SpectatorSwitchButtons": ["Spectator/Next"]}, "Children": [
                {"Name": "Gameplay", "Children": [{"Name": "Marks", "FollowedMarks": {}}]},
                {"Name": "Spectator", "Active": false, "Children": [{"Name": "Next", "Image": {}, "Button": {}}]}]})");
            next = &root.FindChild("Spectator/Next")->RequireComponent<Engine::Control>();
            root.MoveToScene(scene);
            marks = root.FindChild("Gameplay/Marks")->GetComponent<FollowedMarks>();
            callback(&scene);
        });
        Testing::FixtureData().Install();
        auto map = std::make_shared<ScriptableMapData>();
        map->EditorData.MapID = Ids::EmptyArena;
        InternalTable<ScriptableMapData>::Instance().Add(map);
        SceneObject& battleRoot = SceneObject::Create("Battle");
        battle = &battleRoot.AddComponent<BattleManager>();
        battleRoot.AddComponent<MapUpdateSystem>();
        const Engine::RoutineHandle prepare = battle->StartRoutine(battle->Initialize());
        EXPECT_TRUE(RunUntil([&] { return !prepare.IsRunning(); }));
        session = std::make_shared<TwoTeamsSession>();
        battle->StartGame(session);
        RunFrames();
    }
    ~MapsFollowTheWatchedPlayer() override {
        LoadUISceneHelper::Install({});
        InternalTable<ScriptableMapData>::Instance().Clear();
    }

    BattleManager* battle = nullptr;
    FollowedMarks* marks = nullptr;
    Engine::Control* next = nullptr;
    std::shared_ptr<TwoTeamsSession> session;
};

// Every switch of the watched player hands the maps its team afresh, also a switch that lands on the player watched
// already: the marks then show who has fallen and who carries whom since the last switch.
TEST_F(MapsFollowTheWatchedPlayer, EverySwitchHandsTheMapsTheWatchedTeamAfresh) {
    ASSERT_NE(marks, nullptr);
    session->Fall(1);
    session->Fall(0);
    battle->CheckAndHandleTeamSurvival(0, 3);
    RunFrames();
    ASSERT_EQ(battle->SpectatingPlayerIndex(), 2) << "the one teammate standing is watched";

    // The teammate takes up the fallen one's soul; the switch to the next teammate finds the same one.
    session->State->PlayerSoulStates[1].PossessedPlayerID = 2;
    battle->ManualSwitchSpectatingPlayer(1);
    RunFrames();
    ASSERT_EQ(battle->SpectatingPlayerIndex(), 2);

    // The local player is called back: the maps follow it again, standing.
    session->State->PlayerCharacterStates[0].LifePhase = LifePhase::Alive;
    session->State->PlayerSoulStates[0].Available = false;
    battle->OnPlayerResurrected(2, 0);
    RunFrames();
    EXPECT_THAT(marks->Follows, testing::ElementsAre("2: 0:SoulNotPossessed 1:SoulNotPossessed 2:Player",
                                                     "2: 0:SoulNotPossessed 1:SoulPossessed 2:Player",
                                                     "0: 0:Player 1:SoulPossessed 2:Player"));
}

// The spectator bar's switch acts only while there is someone else to watch, and a teammate called back by the one
// watched is someone else.
TEST_F(MapsFollowTheWatchedPlayer, ATeammateCalledBackWhileTheLocalPlayerIsDownMakesTheSwitchUsable) {
    session->Fall(1);
    session->Fall(0);
    battle->CheckAndHandleTeamSurvival(0, 3);
    RunFrames();
    ASSERT_EQ(battle->SpectatingPlayerIndex(), 2);
    EXPECT_FALSE(next->IsUsable()) << "the one teammate standing is watched already";

    session->State->PlayerCharacterStates[1].LifePhase = LifePhase::Alive;
    session->State->PlayerSoulStates[1].Available = false;
    battle->OnPlayerResurrected(2, 1);
    RunFrames();
    EXPECT_TRUE(next->IsUsable());
    battle->ManualSwitchSpectatingPlayer(1);
    EXPECT_EQ(battle->SpectatingPlayerIndex(), 1);
}

} // namespace
} // namespace Dravik::ZQ
