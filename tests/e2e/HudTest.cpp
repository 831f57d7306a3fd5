#include "battle/data/GameConstants.h"
#include "battle/data/MapData.h"
#include "battle/state/GameState.h"
#include "battle/steps/item/TreasurePointSystem.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/effects/TouchEffects.h"
#include "client/flow/GameFlow.h"
#include "client/flow/ui/InputLock.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "client/hud/Compass.h"
#include "client/hud/DrawnAreas.h"
#include "client/hud/EndGameHUD.h"
#include "client/hud/EndGamePlayerCard.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/GameOverUI.h"
#include "client/hud/GameViewMarks.h"
#include "client/hud/HudServices.h"
#include "client/hud/KillFeed.h"
#include "client/hud/MapController.h"
#include "client/hud/MapMarks.h"
#include "client/hud/MarkController.h"
#include "client/hud/PlayerHUD.h"
#include "client/hud/ShopPanel.h"
#include "client/hud/TreasurePanel.h"
#include "client/hud/TutorialDailog.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UIBuffStateGroup.h"
#include "client/hud/UIFloatDamage.h"
#include "client/hud/UIGameTime.h"
#include "client/hud/UISystemSettingInBattle.h"
#include "client/hud/WaitingInfo.h"
#include "client/input/BattleInputManager.h"
#include "client/input/InputSystemManager.h"
#include "client/input/touch/MobileController.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/session/LocalGameSession.h"
#include "client/sound/RingSound.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/TouchEvents.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/view/ItemEventHandlers.h"
#include "client/view/LockController.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Ray.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/pointer/PointerRouter.h"
#include "engine/ui/text/TextLayout.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/e2e/PortraitLight.h"
#include "tests/e2e/TwoCopySession.h"
#include "tests/support/e2e/AppTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <optional>
#include <regex>
#include <span>
#include <tuple>

namespace Dravik::ZQ {
namespace {

using Testing::FaceBrightness;
using Testing::kLitFace;

/// Shows the banner of a brawler's first kill of a ranger, from the killer's place to the victim's.
void AnnounceKill(int32_t killer, int32_t victim) {
    KillAnnounceInfo kill;
    kill.KillerIndex = killer;
    kill.KillerName = Scenes::FindComponent<BattleManager>()->GetPlayerName(killer);
    kill.VictimIndex = victim;
    kill.KillerIconName = "portrait_brawler";
    kill.VictimIconName = "portrait_ranger";
    kill.ContinuousKill = 1;
    InfoManager::PlayKillAnnounce(kill);
}

class Hud : public Testing::AppTest {
public:
    static BattleManager* Battle() { return Scenes::FindComponent<BattleManager>(); }
    static IGameSession* Session() { return Battle() ? Battle()->ActiveGameSession() : nullptr; }
    static UIBattle* Screen() { return Scenes::FindComponent<UIBattle>(); }
    static GameCore::GameState& WritableState() {
        return dynamic_cast<LocalGameSession&>(*Session()).GameInstance()->GameState();
    }
    static SceneObject* Find(std::string_view path) { return Screen()->Owner().FindChild(path); }
    /// Puts the bots from `first` on far away from the player, out of its fights and of its reach.
    static void SendBotsAway(int32_t first = 1) {
        GameCore::GameState& state = WritableState();
        for (int32_t bot = first; bot < state.PlayerTransforms.Length(); ++bot)
            state.PlayerTransforms[bot].Position =
                state.PlayerTransforms[0].Position + FixVec3{Fix16(-40), Fix16::Zero, Fix16(-40)};
    }
    /// No marker on the screen has its icon or distance run into another's or under a shown panel of the HUD.
    static void ExpectMarkersApart(int frame) {
        std::vector<Engine::Rect> panels;
        for (const char* panel : kKeptClear)
            AddDrawnAreas(*Find(panel), panels);
        std::vector<std::pair<const GameViewMark*, Engine::Rect>> seen;
        for (const Engine::Rect& area : panels)
            seen.emplace_back(nullptr, area);
        const auto named = [](const GameViewMark* mark) {
            return mark ? mark->DistanceText() : std::string("a panel or a button");
        };
        for (const SceneObject* drawn : Find("WorldHud/GameMarks/Live")->Children()) {
            const auto* mark = drawn->IsActive() ? drawn->GetComponent<GameViewMark>() : nullptr;
            if (!mark)
                continue;
            for (SceneObject* part : {&mark->Owner(), mark->Owner().FindChild("Distance")}) {
                Engine::Rect area = Engine::UIRect::Of(*part).ScreenArea();
                if (part != &mark->Owner()) {
                    // The label's letters, not its box.
                    auto* text = part->GetComponent<Engine::Text>();
                    const float ink = text->PreferredWidth() * area.Width / Engine::UIRect::Of(*part).Width();
                    area = Engine::Rect::FromMinSize({area.Center().x - ink / 2, area.Y}, {ink, area.Height});
                }
                for (const auto& [other, otherArea] : seen)
                    ASSERT_FALSE(other != mark && area.Overlaps(otherArea))
                        << "frame " << frame << ": the marker of " << mark->DistanceText() << " runs into "
                        << named(other);
                seen.emplace_back(mark, area);
            }
        }
    }
    static constexpr const char* kKeptClear[] = {"Gameplay/Party",       "Gameplay/Compass",  "Gameplay/GameTime",
                                                 "Gameplay/TopInfo",     "Gameplay/Marks",    "Gameplay/BattleInfo",
                                                 "Gameplay/InfoManager", "Gameplay/Shop",     "Gameplay/Treasure",
                                                 "Gameplay/PlayerInfo",  "Gameplay/Controls", "GameOver",
                                                 "Spectator/Controls",   "EndGame/Bar",       "Gameplay/Announce"};
    /// Puts a bot that was sent away back on the arena a few steps from the player, where watching it shows the fight.
    static void BringBotBeside(int32_t bot) {
        GameCore::GameState& state = WritableState();
        state.PlayerTransforms[bot].Position =
            state.PlayerTransforms[0].Position + FixVec3{Fix16(3), Fix16::Zero, Fix16(-2)};
    }

public:
    void StartTraining(const char* language, Engine::PixelSize size) {
        options.IsTraining = true;
        options.Language = language;
        options.WindowSize = size;
        Boot();
        ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
        RunSeconds(1);
    }
    /// The training played as another character: chosen in the lobby once the training's own choice is made, before
    /// the battle is prepared.
    void StartTrainingAs(int32_t characterID) {
        options.IsTraining = true;
        Boot();
        ASSERT_TRUE(RunUntil(
            [] { return ZQLobbySystem::Existing() && ZQLobbySystem::Existing()->CurrentCharacterID() != 0; }, 60));
        ASSERT_FALSE(Screen()) << "the battle is not prepared yet";
        ZQLobbySystem::Instance()->SelectCharacter(characterID);
        ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
        RunSeconds(1);
    }
    /// The skill button of that layout shows the sprite of that name, found in its atlas, and the layout is shown.
    static void ExpectSkillIcon(std::string_view layout, std::string_view sprite) {
        SceneObject& button = *Find(fmt::format("Gameplay/Controls/{}/Skill", layout));
        EXPECT_TRUE(button.IsActive()) << "this device shows the layout";
        auto& icon = *button.FindChild("Icon")->GetComponent<UI::AtlasImage>();
        EXPECT_EQ(icon.GetSpriteName(), sprite);
        EXPECT_TRUE(icon.GetSprite()) << "the skills' atlas holds the icon";
    }
    /// The striker stands at one spot of the arena and the target a short jab ahead of it.
    static void PutInFrontOf(GameCore::GameState& edited, int32_t striker, int32_t target) {
        edited.PlayerTransforms[striker].Position = {Fix16(10), Fix16::Zero, Fix16(2)};
        const float radians = static_cast<float>(edited.PlayerTransforms[striker].Rotation);
        edited.PlayerTransforms[target].Position =
            edited.PlayerTransforms[striker].Position +
            FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
    }
    /// The north mark stands where the compass strip's first item lies for the camera's yaw.
    static void ExpectTheCompassToTurnWithTheCamera() {
        const float yaw = Battle()->InputManager()->RotationValue().x;
        float north = 720 * std::fmod(yaw, 360.0f) / -360.0f;
        if (north > 240)
            north -= 720;
        else if (north + 90 < -240)
            north += 720;
        EXPECT_NEAR(Find("Gameplay/Compass/N")->LocalPosition().x, north, 0.01f);
    }
    /// Two teams of two brawlers over the real core, in place of the training's battle: the player and 3 against 1
    /// and 2.
    std::shared_ptr<TestSessions::TwoCopySession> StartTheFightOfTwoPairs() {
        using TestSessions::kBrawler;
        auto session = std::make_shared<TestSessions::TwoCopySession>(
            Session()->PlayerCustomDatas(),
            TestSessions::TwoCopySession::Roster{{kBrawler, 0}, {kBrawler, 1}, {kBrawler, 1}, {kBrawler, 0}}, 2);
        Battle()->StartGame(session);
        return session;
    }
    /// The player alone in a team against two others, each a team of its own, which fight on after the player falls.
    std::shared_ptr<TestSessions::TwoCopySession> StartTheFightOfThreeTeams() {
        options.IsTraining = true;
        Boot();
        if (!RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60))
            return nullptr;
        using TestSessions::kBrawler;
        const auto session = std::make_shared<TestSessions::TwoCopySession>(
            Session()->PlayerCustomDatas(),
            TestSessions::TwoCopySession::Roster{{kBrawler, 0}, {kBrawler, 1}, {kBrawler, 2}}, 1);
        Battle()->StartGame(session);
        for (int i = 0; i < 30; ++i) {
            session->Step(1);
            RunFrames();
        }
        return session;
    }
    /// Foe 1 jabs the player, who has one hit point left, standing in front of it; foe 2 keeps away.
    void FellThePlayer(TestSessions::TwoCopySession& session) {
        const GameCore::GameState& state = session.GameState();
        session.Edit([](GameCore::GameState& edited) {
            edited.NonFatalMode = false;
            PutInFrontOf(edited, 1, 0);
            edited.PlayerTransforms[2].Position = {Fix16(-16), Fix16::Zero, Fix16(-10)};
            edited.PlayerCharacterStates[0].HP = 1;
        });
        const auto dead = [&] { return state.PlayerCharacterStates[0].LifePhase == GameCore::LifePhase::Dead; };
        for (int tries = 0; tries < 10 && !dead(); ++tries) {
            GameCore::InputEvent jab{};
            jab.Frame = session.CurrentFrame() + 1;
            jab.PlayerIndex = 1;
            jab.Type = GameCore::InputEventType::ButtonInput;
            jab.Buttons = GameCore::CompositeButtonCode::Attack;
            session.Send(jab);
            jab.Frame += 2;
            jab.Buttons = GameCore::CompositeButtonCode::None;
            session.Send(jab);
            for (int i = 0; i < 25 && !dead(); ++i) {
                session.Step(1);
                RunFrames();
            }
        }
        ASSERT_TRUE(dead()) << "the foe never felled the player";
        ASSERT_NE(state.PlayerCharacterStates[1].LifePhase, GameCore::LifePhase::Dead);
        ASSERT_NE(state.PlayerCharacterStates[2].LifePhase, GameCore::LifePhase::Dead);
    }
    /// The ground at the height of the player's feet under a point of the plates' and markers' space, whose origin is
    /// the canvas's middle.
    static Vec3 GroundUnder(Vec2 at) {
        const Vec2 canvas = Engine::UIRect::Of(Screen()->Owner()).Size();
        const float feet = static_cast<float>(Session()->GameState().PlayerTransforms[0].Position.Y);
        const Engine::Ray ray = Engine::Camera::Main()->ViewportRay(at / canvas + Vec2{0.5f, 0.5f});
        return ray.Origin + ray.Direction * ((feet - ray.Origin.y) / ray.Direction.y);
    }
    /// Stands `player` on the ground at `at`, at the height of the player's feet.
    static void StandAt(int32_t player, Vec3 at) {
        GameCore::GameState& state = WritableState();
        state.PlayerTransforms[player].Position =
            FixVec3{Fix16(at.x), state.PlayerTransforms[0].Position.Y, Fix16(at.z)};
    }
    /// Shows the plate of `player` by locking on to it. Its own place over the anchor lies under the first of `panels`,
    /// and yet nothing that it draws runs into what any of them draws.
    void ExpectPlateBeside(int32_t player, std::initializer_list<const char*> panels) {
        PlayerHUDManager::UpdateHUDLockState(player, true);
        auto& plates = *Find("WorldHud/Plates")->GetComponent<PlayerHUDManager>();
        ASSERT_TRUE(RunUntil([&] { return plates.Find(player) && plates.Find(player)->IsDrawn(); }, 5))
            << "the plate never showed";
        RunFrames(2);
        const PlayerHUD& plate = *plates.Find(player);
        const Vec2 own = Engine::UIRect::Of(*plate.Owner().Parent()).LocalToScreen(Vec2{plate.PlacedPosition()});
        const Engine::Rect first = Engine::UIRect::Of(*Find(*panels.begin())).ScreenArea();
        ASSERT_TRUE(first.Contains(own)) << "the plate's own place (" << own.x << ", " << own.y << ") lies under "
                                         << *panels.begin() << " (" << first.X << ", " << first.Y << " to "
                                         << first.XMax() << ", " << first.YMax() << ")";
        std::vector<Engine::Rect> drawn;
        AddDrawnAreas(plate.Owner(), drawn);
        ASSERT_FALSE(drawn.empty());
        for (const char* panel : panels) {
            std::vector<Engine::Rect> covered;
            AddDrawnAreas(*Find(panel), covered);
            for (const Engine::Rect& part : drawn)
                for (const Engine::Rect& area : covered)
                    EXPECT_FALSE(part.Overlaps(area)) << "the plate runs into " << panel;
        }
    }
    void Settle(double seconds) { RunSeconds(seconds); }
    bool Until(const std::function<bool()>& condition, double seconds) { return RunUntil(condition, seconds); }
    void Key(Engine::Key key) { ui.PressKey(key); }
    void Click(SceneObject& object) { ui.Click(object); }
    static void Photo(const std::string& name) { Photograph(name); }
};

TEST_F(Hud, PlatesBarsFeedAndCompassFollowTheFightAndTheSpectatedPlayer) {
    // The training draws its spawn at random, and a spawn by a wall or a crate can leave no room for the bot in front
    // of the player: here every spawn is on open ground in the middle.
    std::ifstream arenaFile(Testing::ContentDir() / "gamedata/maps/Arena.json");
    const std::string arena{std::istreambuf_iterator<char>(arenaFile), std::istreambuf_iterator<char>()};
    WriteContent("gamedata/maps/Arena.json",
                 std::regex_replace(arena, std::regex(R"("Point": \[[^\]]*\])"), R"("Point": [10, 0, 2])"));
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60)) << "the battle did not start";
    RunSeconds(1);
    // This fight spares nobody, and the bot in front of the player can take a few blows.
    GameCore::GameState& state = WritableState();
    state.NonFatalMode = false;
    // The other bots wait far away; the one in front walks off by itself, so it is put back before every blow.
    SendBotsAway(2);
    // Left to themselves the bots guard, dodge and strike back, and the one in front can dodge every blow: they stand
    // still for this fight. A fallen player would also add a line of its own to the feed: the player is healed before
    // every blow.
    Scenes::FindComponent<AIManager>()->StopAll();
    const auto placeBotInFront = [&] {
        state.PlayerCharacterStates[0].HP = state.PlayerCharacterStates[0].MaxHP;
        const float radians = static_cast<float>(state.PlayerTransforms[0].Rotation);
        state.PlayerTransforms[1].Position =
            state.PlayerTransforms[0].Position +
            FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
    };
    int32_t hitsOnBot = 0;
    std::vector<int32_t> damages;
    int32_t kills = 0;
    int32_t otherDeaths = 0;
    Session()->OnUpdateGame.Add([&] {
        const GameCore::GameState& now = Session()->GameState();
        for (int32_t i = 0; i < now.HitEventBuffer.Count(); ++i)
            if (now.HitEventBuffer[i].SourcePlayerIndex == 0 && now.HitEventBuffer[i].TargetPlayerIndex == 1) {
                ++hitsOnBot;
                damages.push_back(now.HitEventBuffer[i].Damage);
            }
        for (int32_t i = 0; i < now.KillEventBuffer.Count(); ++i)
            ++(now.KillEventBuffer[i].VictimPlayerIndex == 1 ? kills : otherDeaths);
    });
    const auto attack = [&](const std::function<bool()>& done) {
        for (int tries = 0; tries < 30 && !done(); ++tries) {
            placeBotInFront();
            Engine::Devices::Get().Post(Engine::KeyEvent{Engine::Key::U});
            RunFrames(2);
            Engine::Devices::Get().Post(Engine::KeyEvent{Engine::Key::U, false});
            RunFrames(20);
        }
    };
    attack([&] { return hitsOnBot > 0; });
    ASSERT_GT(hitsOnBot, 0) << "the player never hit the bot";
    RunFrames(3);

    auto* plates = Scenes::FindComponent<PlayerHUDManager>();
    ASSERT_NE(plates, nullptr);
    PlayerHUD* plate = plates->Find(1);
    ASSERT_NE(plate, nullptr) << "every other player has a plate";
    EXPECT_FALSE(plate->Owner().GetComponent<UI::HidingHelper>()->IsHiding()) << "a hit shows the plate";
    const auto& bot = Session()->GameState().PlayerCharacterStates[1];
    EXPECT_EQ(plate->Info().HP, bot.HP);
    EXPECT_LT(bot.HP, bot.MaxHP);
    EXPECT_EQ(plate->Info().PlayerName, Battle()->GetPlayerName(1));
    // The bot in front is the lock's candidate, and its plate says so; the lock mark hangs over it.
    auto* lock = Battle()->TryGetUpdateSystem<LockController>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->LockTargetIndex(), 1) << "the bot in front is the candidate";
    if (lock->LockTargetIndex() == 1) {
        EXPECT_TRUE(plate->IsLocked());
        SceneObject* marks = Find("WorldHud/Locks");
        bool hanging = false;
        for (int i = 0; i < marks->ChildCount(); ++i)
            hanging |= marks->Child(i).IsActiveSelf();
        EXPECT_TRUE(hanging) << "the lock mark shows over the candidate";
    }
    // The blow shows its damage as a number over the bot.
    std::vector<std::string> numbers;
    SceneObject* floats = Find("WorldHud/Floats/Live");
    ASSERT_NE(floats, nullptr);
    for (int i = 0; i < floats->ChildCount(); ++i)
        if (floats->Child(i).IsActiveSelf())
            numbers.push_back(floats->Child(i).FindChild("Text")->GetComponent<Engine::Text>()->Value());
    ASSERT_FALSE(damages.empty());
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), fmt::format("- {}", damages.front())), numbers.end())
        << "no number for the first blow of " << damages.front();
    Photograph("hud-plate-after-hit");

    const auto ownBar = [] { return Find("Gameplay/PlayerInfo/Hp")->GetComponent<UI::UIProgressBar>(); };
    const auto expectOwnBarOf = [&](int32_t player) {
        const auto& character = Session()->GameState().PlayerCharacterStates[player];
        EXPECT_EQ(ownBar()->MaxValue(), static_cast<float>(character.MaxHP)) << player;
        EXPECT_EQ(ownBar()->CurrentValue(), static_cast<float>(character.HP)) << player;
    };
    expectOwnBarOf(0);

    ExpectTheCompassToTurnWithTheCamera();

    WritableState().PlayerCharacterStates[1].HP = 1;
    attack([&] { return kills > 0; });
    ASSERT_GT(kills, 0) << "the bot never fell";
    ASSERT_EQ(otherDeaths, 0) << "only the bot fell";
    RunFrames(3);
    SceneObject* feed = Find("Gameplay/InfoManager/Feed");
    ASSERT_NE(feed, nullptr);
    int lines = 0;
    for (int i = 0; i < feed->ChildCount(); ++i) {
        if (!feed->Child(i).IsActiveSelf())
            continue;
        ++lines;
        EXPECT_EQ(feed->Child(i).FindChild("Victim")->GetComponent<Engine::Text>()->Value(),
                  Battle()->GetPlayerName(1));
        // Between the names stands the icon of the blow that killed.
        const auto* icon = feed->Child(i).FindChild("Icon")->GetComponent<UI::AtlasImage>();
        EXPECT_TRUE(icon->OverrideSpriteName().starts_with("kill_")) << icon->OverrideSpriteName();
        EXPECT_NE(icon->OverrideSprite(), nullptr) << icon->OverrideSpriteName();
    }
    EXPECT_EQ(lines, 1) << "one death, one line";
    // The first blood's banner shows both fighters' portraits.
    const auto portrait = [&](std::string_view side) {
        return Find(fmt::format("Gameplay/Announce/Banner/{}/Portrait", side))
            ->GetComponent<UI::AtlasImage>()
            ->GetSpriteName();
    };
    const auto iconOf = [&](int32_t player) {
        Gameplay::ZQ::GameData::ScriptableCharacterData* character = nullptr;
        EXPECT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(
            Session()->GameState().PlayerCharacterStates[player].CharacterDataID, character));
        return character ? character->EditorData.CharacterIconName : std::string();
    };
    EXPECT_EQ(portrait("Killer"), iconOf(0));
    EXPECT_EQ(portrait("Victim"), iconOf(1));
    EXPECT_FALSE(portrait("Killer").empty());
    Photograph("hud-kill-feed");

    BringBotBeside(2);
    Battle()->SwitchSpectating(2);
    RunFrames(30);
    ASSERT_EQ(Battle()->SpectatingPlayerIndex(), 2);
    expectOwnBarOf(2);
    ASSERT_NE(plates->Find(0), nullptr) << "the player who was watched gets a plate of its own";
    EXPECT_EQ(plates->Find(0)->Info().PlayerName, UI::LocalizeUtility::GetLocalize(89915003))
        << "training without a lobby still names the player";
    EXPECT_FALSE(plates->Find(0)->Info().PlayerName.empty());
    EXPECT_EQ(plates->Find(0)->Info().HP, Session()->GameState().PlayerCharacterStates[0].HP);
    Photograph("hud-spectating");

    // A wiped team watches the battle from the end screen's spectator page: the bar moves clear of that screen's
    // own row of buttons and of the watched player's bars and items.
    Screen()->InitializeGameEndUI({false, 3, {}});
    Screen()->ShowEndGameUI(EndGameToggleType::Spectator, false);
    RunFrames(3);
    const auto area = [](std::string_view path) { return Engine::UIRect::Of(*Find(path)).ScreenArea(); };
    ASSERT_TRUE(Find("Spectator/Controls")->IsActive());
    for (const char* other : {"EndGame/Bar", "Gameplay/PlayerInfo", "Gameplay/Shop"})
        EXPECT_FALSE(area("Spectator/Controls").Overlaps(area(other))) << other;
    // A treasure off the screen's bottom-left is held at the board's corner, where the risen bars now stand, and a
    // second one a little further: both step up clear of the bars and of each other.
    Vec3 ahead = Engine::Camera::Main()->Owner().Forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const Vec3 right = glm::normalize(glm::cross(ahead, Vec3{0, -1, 0}));
    const Vec3 feet = VectorHelper::ToVector3(Session()->GameState().PlayerTransforms[2].Position);
    MarkMessages::Register(30000301, feet - 4.0f * ahead - 40.0f * right, 0, ZQMarkType::Treature,
                           ZQMarkColorCategory::NotPlayer);
    MarkMessages::Register(30000302, feet - 5.0f * ahead - 44.0f * right, 0, ZQMarkType::Treature,
                           ZQMarkColorCategory::NotPlayer);
    RunFrames(3);
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    for (const int32_t id : {30000301, 30000302})
        ASSERT_TRUE(marks.GameView()->Find(id) && marks.GameView()->Find(id)->Owner().IsActive()) << id;
    ExpectMarkersApart(0);
    Photograph("hud-spectating-end-page");
}

/// The clock, the score panel and the watched player's party row against the shown state.
void ExpectPanelsToMatchTheState() {
    BattleManager& battle = *Scenes::FindComponent<BattleManager>();
    UIBattle& screen = *Scenes::FindComponent<UIBattle>();
    const IGameSession& session = *battle.ActiveGameSession();
    const GameCore::GameState& state = session.GameState();
    const int32_t watched = battle.SpectatingPlayerIndex();
    const auto text = [&](std::string_view path) {
        return screen.Owner().FindChild(path)->GetComponent<Engine::Text>()->Value();
    };
    const std::string clock = text("Gameplay/GameTime/Text");
    const int32_t frame = static_cast<int32_t>(session.CurrentFrame());
    EXPECT_TRUE(clock == UIGameTime::Format(frame) || clock == UIGameTime::Format(frame - 20))
        << clock << " at " << frame;
    const PlayerBattleScore& score = state.PlayerBattleScores[watched];
    EXPECT_EQ(text("Gameplay/BattleInfo/Kills/Value"), std::to_string(score.KillCount));
    EXPECT_EQ(text("Gameplay/BattleInfo/Damage/Value"), std::to_string(score.DamageDealt));
    int32_t alive = 0;
    for (const CharacterState& character : state.PlayerCharacterStates)
        alive += character.LifePhase != GameCore::LifePhase::Dead;
    EXPECT_EQ(text("Gameplay/BattleInfo/Players/Value"), std::to_string(alive));
    const auto* row = screen.Owner().FindChild("Gameplay/Party/Row0/Health")->GetComponent<UI::UIProgressBar>();
    EXPECT_EQ(row->MaxValue(), static_cast<float>(state.PlayerCharacterStates[watched].MaxHP));
    EXPECT_EQ(row->CurrentValue(), static_cast<float>(state.PlayerCharacterStates[watched].HP));
}

TEST_F(Hud, InAFightWithADeathAndARingTheHudAgreesWithTheStateAlsoForAnotherWatchedPlayer) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    const auto session = StartTheFightOfTwoPairs();
    ASSERT_EQ(Session(), session.get());
    // What the player's blows did, read from the shown copy's events before the frame shows and clears them.
    std::vector<int32_t> damages;
    int32_t deaths = 0;
    const auto frame = [&] {
        session->Step(1);
        const GameCore::GameState& now = session->GameState();
        for (const GameCore::HitEvent& hit : now.HitEventBuffer)
            if (hit.SourcePlayerIndex == 0 && hit.TargetPlayerIndex == 1)
                damages.push_back(hit.Damage);
        deaths += now.KillEventBuffer.Count();
        RunFrames();
    };
    auto* plates = Scenes::FindComponent<PlayerHUDManager>();
    ASSERT_NE(plates, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            frame();
            for (int32_t player = 1; player < 4; ++player)
                if (!plates->Find(player))
                    return false;
            return true;
        },
        30))
        << "the fighters never came";
    const GameCore::GameState& state = session->GameState();
    const auto phase = [&](int32_t player) { return state.PlayerCharacterStates[player].LifePhase; };

    // The player, in front of foe 1 with a hit point left, jabs until the foe falls; the others keep away.
    session->Edit([](GameCore::GameState& edited) {
        edited.NonFatalMode = false;
        Hud::PutInFrontOf(edited, 0, 1);
        edited.PlayerTransforms[2].Position = {Fix16(-16), Fix16::Zero, Fix16(-10)};
        edited.PlayerTransforms[3].Position = {Fix16(4), Fix16::Zero, Fix16(-4)};
        edited.PlayerCharacterStates[1].HP = 1;
    });
    for (int tries = 0; tries < 10 && phase(1) != GameCore::LifePhase::Dead; ++tries) {
        const int64_t next = session->CurrentFrame() + 1;
        session->Press(next, GameCore::CompositeButtonCode::Attack);
        session->Press(next + 2, GameCore::CompositeButtonCode::None);
        for (int i = 0; i < 25 && phase(1) != GameCore::LifePhase::Dead; ++i)
            frame();
    }
    ASSERT_EQ(phase(1), GameCore::LifePhase::Dead) << "the foe never fell";
    ASSERT_EQ(deaths, 1) << "one death";
    ASSERT_FALSE(damages.empty());
    // The ring closes in around the middle of the arena.
    session->Edit([](GameCore::GameState& edited) {
        edited.CurrentRingState.Center = {};
        edited.CurrentRingState.Radius = Fix16(14);
        edited.CurrentRingState.Phase = GameCore::RingPhase::Shrink;
    });
    for (int i = 0; i < 3; ++i)
        frame();

    // The numbers over the foe, the feed and the banner.
    std::vector<std::string> numbers;
    SceneObject* floats = Find("WorldHud/Floats/Live");
    for (int i = 0; i < floats->ChildCount(); ++i)
        if (floats->Child(i).IsActiveSelf())
            numbers.push_back(floats->Child(i).FindChild("Text")->GetComponent<Engine::Text>()->Value());
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), fmt::format("- {}", damages.back())), numbers.end())
        << "no number for the last blow of " << damages.back();
    SceneObject* feed = Find("Gameplay/InfoManager/Feed");
    std::vector<std::string> victims;
    for (int i = 0; i < feed->ChildCount(); ++i)
        if (feed->Child(i).IsActiveSelf())
            victims.push_back(feed->Child(i).FindChild("Victim")->GetComponent<Engine::Text>()->Value());
    EXPECT_EQ(victims, std::vector<std::string>{Battle()->GetPlayerName(1)}) << "one death, one line";

    // The fight gave the player a short buff, whose icon has had its time to leave.
    RunSeconds(1);

    MarkController& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    const auto expectTheHudOf = [&](int32_t watched) {
        SCOPED_TRACE(fmt::format("watching {}", watched));
        ASSERT_EQ(Battle()->SpectatingPlayerIndex(), watched);
        ExpectPanelsToMatchTheState();
        // The watched player's own bars, and a plate over every other player that is shown.
        const auto* ownHp = Find("Gameplay/PlayerInfo/Hp")->GetComponent<UI::UIProgressBar>();
        EXPECT_EQ(ownHp->MaxValue(), static_cast<float>(state.PlayerCharacterStates[watched].MaxHP));
        EXPECT_EQ(ownHp->CurrentValue(), static_cast<float>(state.PlayerCharacterStates[watched].HP));
        for (int32_t other = 0; other < 4; ++other) {
            if (other == watched || phase(other) == GameCore::LifePhase::Dead)
                continue;
            ASSERT_NE(plates->Find(other), nullptr) << other;
            EXPECT_EQ(plates->Find(other)->Info().HP, state.PlayerCharacterStates[other].HP) << other;
        }
        // The buff row holds one icon per buff of the watched player that shows one.
        int32_t icons = 0;
        SceneObject* row = Find("Gameplay/PlayerInfo/Buffs");
        for (int i = 0; i < row->ChildCount(); ++i)
            icons += row->Child(i).IsActiveSelf();
        EXPECT_EQ(icons, static_cast<int32_t>(Battle()->GetBuffStates(watched).size()));
        ExpectTheCompassToTurnWithTheCamera();
        // The minimap marks the watched player's team, the watched one in its middle, and draws the ring.
        MapController& mini = *marks.MiniMap();
        for (int32_t player = 0; player < 4; ++player) {
            MapIcon* icon = mini.MarkModule()->Find(player);
            if (state.Players[player].TeamID != state.Players[watched].TeamID) {
                EXPECT_EQ(icon, nullptr) << player;
                continue;
            }
            ASSERT_NE(icon, nullptr) << player;
            // A fighter's mark shows the fight for a while.
            const std::string sprite = icon->SpriteName();
            EXPECT_TRUE(sprite == (player == watched ? "mark_player_self" : "mark_player") || sprite == "mark_battle")
                << player << " " << sprite;
        }
        const Vec3 middle = mini.MarkModule()->Find(watched)->Owner().LocalPosition();
        EXPECT_NEAR(middle.x, 0, 0.5f);
        EXPECT_NEAR(middle.y, 0, 0.5f);
        const Gameplay::ZQ::MapInitlizeData& area = Battle()->GetCurrentMapData().MiniMapData;
        const float shorter = std::min(area.Size.x, area.Size.y);
        EXPECT_TRUE(mini.IsShrinking());
        EXPECT_NEAR(mini.RingModule().Material()->GetFloat("_DeadRadius"),
                    2.5f * static_cast<float>(state.CurrentRingState.Radius) / shorter, 1e-4f);
    };
    expectTheHudOf(0);
    Photograph("hud-proof-fight");

    // Watching the teammate moves every panel over to it.
    Battle()->SwitchSpectating(3);
    for (int i = 0; i < 3; ++i)
        frame();
    RunSeconds(0.5);
    expectTheHudOf(3);
    Photograph("hud-proof-spectating");
}

TEST_F(Hud, AfterAWipeWhileOthersFightTheSpectatorPageNamesTheWatchedPlayerWithBothArrowsOnceTheBannerIsRead) {
    const auto session = StartTheFightOfThreeTeams();
    ASSERT_TRUE(session);
    const auto frame = [&] {
        session->Step(1);
        RunFrames();
    };
    ASSERT_NO_FATAL_FAILURE(FellThePlayer(*session));
    EXPECT_TRUE(ui.IsShown("GameOver/TeamWiped")) << "the wipe is told at once";

    // The wipe's pause, then the result page, from which the player turns to the battle that goes on.
    ASSERT_TRUE(RunUntil(
        [&] {
            frame();
            return Find("EndGame/Bar")->IsActive();
        },
        200))
        << "no end screen";
    ui.Click("EndGame/Bar/Spectate");
    for (int i = 0; i < 60; ++i)
        frame();
    const int32_t watched = Battle()->SpectatingPlayerIndex();
    EXPECT_NE(watched, 0);
    EXPECT_FALSE(ui.IsShown("GameOver/TeamWiped")) << "the banner has been read by now";
    ASSERT_TRUE(ui.IsShown("Spectator/Controls"));
    EXPECT_NE(ui.TextOf("Spectator/Controls/Label").find(Battle()->GetPlayerName(watched)), std::string::npos)
        << ui.TextOf("Spectator/Controls/Label");
    for (const char* arrow : {"Spectator/Controls/Prev", "Spectator/Controls/Next"})
        EXPECT_TRUE(ui.CanClick(arrow)) << arrow;
    Photograph("hud-spectating-after-wipe");
    ui.Click("Spectator/Controls/Next");
    frame();
    EXPECT_NE(Battle()->SpectatingPlayerIndex(), watched) << "the other fighter";
}

TEST_F(Hud, APlayerIsToldWhyTheirItemOrAPointDidNothingAndASpectatorIsNotToldThatOfTheWatchedPlayer) {
    const auto session = StartTheFightOfThreeTeams();
    ASSERT_TRUE(session);
    const GameCore::GameState& state = session->GameState();
    const std::string noEnergy = UI::LocalizeUtility::GetLocalize(89908002);
    ASSERT_FALSE(noEnergy.empty());
    const std::string occupied = UI::LocalizeUtility::GetLocalize(89916001);
    ASSERT_FALSE(occupied.empty());
    // A revival point that another player is using refuses the player.
    const auto refuseAtAnOccupiedPoint = [&](int32_t player) {
        Scenes::FindComponent<NotInteractableEventHandler>()->EnqueueEvent(
            {session->CurrentFrame(), player, GameCore::InteractTargetType::ResurrectPoint,
             GameCore::NotInteractableReason::Occupied});
        RunFrames();
    };
    // Each try spends nothing: a player without energy asks for the item in slot 0, which costs some.
    const auto tryAnItemWithoutEnergy = [&](int32_t player) {
        session->Edit([player](GameCore::GameState& edited) { edited.PlayerCurrencies[player] = 0; });
        GameCore::InputEvent use{};
        use.Frame = session->CurrentFrame() + 1;
        use.PlayerIndex = player;
        use.Type = GameCore::InputEventType::UseItem;
        use.ItemSlotIndex = 0;
        session->Send(use);
        int32_t refusals = 0;
        for (int i = 0; i < 4; ++i) {
            session->Step(1);
            for (const GameCore::UseItemEvent& each : state.UseItemEventBuffer)
                refusals += each.PlayerIndex == player && each.UseResult == GameCore::UseItemEvent::Result::NoEnergy;
            RunFrames();
        }
        return refusals;
    };
    ASSERT_EQ(tryAnItemWithoutEnergy(0), 1) << "the battle refused the player";
    EXPECT_TRUE(ui.ShowsText(noEnergy)) << "the player hears why";
    RunSeconds(3);
    ASSERT_FALSE(ui.ShowsText(noEnergy));
    refuseAtAnOccupiedPoint(0);
    EXPECT_TRUE(ui.ShowsText(occupied)) << "and why the point did nothing";
    RunSeconds(3);
    ASSERT_FALSE(ui.ShowsText(occupied));

    // Fallen, the player watches the fight go on from the end screen's spectator page.
    ASSERT_NO_FATAL_FAILURE(FellThePlayer(*session));
    ASSERT_TRUE(RunUntil(
        [&] {
            session->Step(1);
            RunFrames();
            return Battle()->SpectatingPlayerIndex() != 0 && Find("EndGame/Bar")->IsActive();
        },
        200));
    ui.Click("EndGame/Bar/Spectate");
    const int32_t watched = Battle()->SpectatingPlayerIndex();
    ASSERT_EQ(tryAnItemWithoutEnergy(watched), 1) << "the battle refused the watched player";
    EXPECT_FALSE(ui.ShowsText(noEnergy)) << "over the watched player's head";
    refuseAtAnOccupiedPoint(watched);
    EXPECT_FALSE(ui.ShowsText(occupied)) << "nor is a point's refusal of the watched player";
}

TEST_F(Hud, TheEndCameraPosesTheWinnersWithTheirNamesThenClearsThePlatesAndAnUnknownTeamShowsNothing) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    const auto session = StartTheFightOfTwoPairs();
    ASSERT_EQ(Session(), session.get());
    for (int i = 0; i < 5; ++i) {
        session->Step(1);
        RunFrames();
    }
    EndGameHUD& plates = *Screen()->EndGameHUD();
    const Gameplay::ZQ::GameData::EditorMapData map = Battle()->GetCurrentMapData();
    ASSERT_GE(map.WinnerShowPosition.size(), 2u) << "the arena has places for the winners";

    // The player's team has won: the player stands in the first place and its teammate in the second.
    DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, 0);
    session->OnEndGame();
    ASSERT_TRUE(WaitUntil([&] { return Battle()->WinnerPoses().size() == 2; }, 30)) << "the winners never stood";
    const auto& poses = Battle()->WinnerPoses();
    for (size_t place = 0; place < 2; ++place) {
        ASSERT_TRUE(poses[place]);
        EXPECT_LT(glm::distance(poses[place]->Position(), map.WinnerShowPosition[place]), 0.01f) << place;
    }
    EXPECT_EQ(plates.Count(), 2u) << "a name over each winner";
    RunSeconds(0.5);
    auto* pose = poses[0]->FindInChildren<AnimStateMachine>();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->CurrentState().Name, "Victory") << "the winner cheers";
    Photograph("hud-end-camera");
    // Once the flight is over the plates go, and the result page stays.
    ASSERT_TRUE(RunUntil([&] { return plates.Count() == 0; }, 10)) << "the plates outlived the flight";
    EXPECT_TRUE(Screen()->EndGame()->IsShown());
}

TEST_F(Hud, TheControlsWaitForTheOpeningOfABattleThatTheRoomOrAReplayStarts) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    Engine::InputAction& attack = InputSystemManager::Instance()->InputWrapper().GameplayBattle().Attack();
    ASSERT_TRUE(attack.IsEnabled()) << "the training plays with its controls on";
    const auto session = std::make_shared<TestSessions::TwoCopySession>(Session()->PlayerCustomDatas());
    Battle()->StartGame(session);
    EXPECT_FALSE(attack.IsEnabled()) << "nothing acts before the opening has played";
    ASSERT_TRUE(RunUntil([&] { return attack.IsEnabled(); }, 10)) << "the opening gave the controls back";
}

TEST_F(Hud, TheOpeningSaysReadyWhileTheStartIsHeldThenFightAndHidesBeforeTheHudReturns) {
    StartTraining("en", {1280, 720});
    SceneObject* opening = Find("Opening");
    ASSERT_NE(opening, nullptr) << "the battle screen has no opening";
    EXPECT_FALSE(opening->IsActiveSelf()) << "nothing plays before a start is held";
    auto& animator = opening->RequireComponent<AnimStateMachine>();
    const auto scaleOf = [&](std::string_view path) { return opening->FindChild(path)->LocalScale().x; };

    bool held = false;
    Screen()->PlayPreStartOpenAnimator([&] { held = true; });
    // The banner is at full size once its state has played that far.
    const auto playing = [&](std::string_view state, std::string_view banner, float from) {
        return animator.CurrentState().Name == state && animator.CurrentState().NormalizedTime >= from &&
               scaleOf(banner) > 0.99f;
    };
    ASSERT_TRUE(RunUntil([&] { return playing("Ready", "Banner/Ready", 1); }, 2)) << "\"Ready\" never popped in";
    EXPECT_TRUE(opening->IsActiveSelf());
    EXPECT_FALSE(held) << "the start is held for the pre-start part";
    EXPECT_LT(scaleOf("Banner/Fight"), 0.1f);
    EXPECT_EQ(opening->FindChild("Banner/Ready")->RequireComponent<Engine::Text>().Value(), "Ready");
    Photograph("hud-opening-ready");
    ASSERT_TRUE(RunUntil([&] { return held; }, 3)) << "the pre-start part never let the start go";

    bool opened = false;
    Screen()->PlayPostStartOpenAnimator([&] { opened = true; });
    ASSERT_TRUE(RunUntil([&] { return playing("Fight", "Banner/Fight", 0.65f); }, 2)) << "\"Fight!\" never came";
    EXPECT_LT(scaleOf("Banner/Ready"), 0.1f);
    EXPECT_FALSE(opened);
    Photograph("hud-opening-fight");
    ASSERT_TRUE(RunUntil([&] { return opened; }, 3)) << "the opening never handed the battle back";
    EXPECT_FALSE(opening->IsActiveSelf()) << "the opening hides before the hud returns";

    // A second start plays from "Ready" again: hiding sent the machine back to its first state.
    Screen()->PlayPreStartOpenAnimator({});
    RunFrames(2);
    EXPECT_EQ(animator.CurrentState().Name, "Ready");
}

TEST_F(Hud, TheRingsRedEdgeSoundsTheAlarmEachTimeTheWatchedPlayerLeavesTheRingAndNotOnTheWayBack) {
    StartTraining("en", {1280, 720});
    Scenes::FindComponent<AIManager>()->StopAll();
    // Only the effects are heard, the player stands still among them, and the ring does not hum.
    Engine::AudioSystem::Get().FindGroup("vca:/Music")->Volume = 0;
    Engine::AudioSystem::Get().FindGroup("vca:/VO")->Volume = 0;
    if (RingSound* hum = Scenes::FindComponent<RingSound>())
        hum->DestroyNow();
    SceneObject& edge = *Find("RingEffect");
    const auto loudness = [this] {
        Engine::AudioSystem::Get().Output().TakeMix();
        RunSeconds(0.4);
        const std::vector<Vec2> mix = Engine::AudioSystem::Get().Output().TakeMix();
        double energy = 0;
        for (const Vec2& frame : mix)
            energy += frame.x * frame.x + frame.y * frame.y;
        return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / static_cast<double>(mix.size())));
    };
    RunSeconds(1);
    const float quiet = loudness();

    for (int time = 0; time < 2; ++time) {
        UI::HidingMsgReceiver::SendHidingMsg(std::string(UIBattle::RingEffectHidingKey), false);
        const float outside = loudness();
        EXPECT_TRUE(edge.IsActiveSelf()) << "the red edge shows outside the ring";
        EXPECT_GT(outside, quiet + 0.005f) << "leaving the ring, time " << time;
        UI::HidingMsgReceiver::SendHidingMsg(std::string(UIBattle::RingEffectHidingKey), true);
        EXPECT_LT(loudness(), outside / 2) << "coming back is silent, time " << time;
        EXPECT_FALSE(edge.IsActiveSelf());
    }
}

TEST_F(Hud, AWinningTeamThatTheBattleDoesNotKnowPosesNobody) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    const auto session = std::make_shared<TestSessions::TwoCopySession>(Session()->PlayerCustomDatas());
    Battle()->StartGame(session);
    for (int i = 0; i < 5; ++i) {
        session->Step(1);
        RunFrames();
    }
    DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, 7);
    session->OnEndGame();
    RunSeconds(1);
    EXPECT_TRUE(Battle()->WinnerPoses().empty());
    EXPECT_EQ(Screen()->EndGameHUD()->Count(), 0u);
    EXPECT_TRUE(Screen()->EndGame()->IsShown()) << "the result page comes all the same";
}

TEST_F(Hud, AnAnnouncedWinnerGetsTheResultPageOnlyOnceTheEndCameraHasFlownOverTheWinners) {
    StartTraining("en", {1024, 768});
    const auto session = StartTheFightOfTwoPairs();
    for (int i = 0; i < 5; ++i) {
        session->Step(1);
        RunFrames();
    }
    // The winner is known before the battle ends, as a room or the tutorial announces it.
    Battle()->TutorialWinnerAnnounce();
    DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, 0);
    ASSERT_TRUE(Battle()->WinnerDecided());
    EndGameUI& endGame = *Screen()->EndGame();
    EndGameHUD& plates = *Screen()->EndGameHUD();

    session->OnEndGame();
    EXPECT_TRUE(endGame.IsInitialized()) << "the cards are filled as the battle ends";
    EXPECT_FALSE(endGame.IsShowingResult()) << "the result page would cover the winners' show";
    ASSERT_TRUE(WaitUntil([&] { return Battle()->WinnerPoses().size() == 2; }, 30)) << "the winners never stood";
    // Over the flight only the winners' names float: the battle's plates, marks and spectator bar are away.
    RunSeconds(0.5);
    EXPECT_EQ(plates.Count(), 2u);
    for (const char* layer : {"WorldHud/Plates", "WorldHud/GameMarks", "WorldHud/Floats", "Spectator/Controls"})
        EXPECT_FALSE(Find(layer)->IsActive()) << layer;
    EXPECT_TRUE(Find("WorldHud/EndPlates")->IsActive());
    // Each name reads at a glance and sits just over its winner's head.
    SceneObject& live = *Find("WorldHud/EndPlates/Live");
    for (int i = 0; i < live.ChildCount(); ++i) {
        auto* plate = live.Child(i).GetComponent<PlayerHUD>();
        if (!plate || !live.Child(i).IsActive())
            continue;
        auto& name = *live.Child(i).FindDescendant("Name")->GetComponent<Engine::Text>();
        const Engine::Rect box = name.LayoutRect().ScreenArea();
        const float letters = name.CurrentLayout().Size().y * box.Height / name.LayoutRect().Height();
        const float head = plate->ViewPortCamera()->WorldToScreen(plate->FollowPosition()).y;
        EXPECT_GE(letters, 28.0f) << "a winner's name too small to read";
        EXPECT_LE(std::abs(box.Center().y - head), letters / 2) << "a winner's name floats away from the head";
    }
    Photograph("hud-end-camera-flight");
    ASSERT_TRUE(RunUntil([&] { return plates.Count() == 0 && endGame.IsShowingResult(); }, 10))
        << "the result page never followed the flight";
    RunSeconds(1);
    // The page is whole: every button of its bar can be reached, with nothing of the battle over them.
    EXPECT_TRUE(ui.CanClick("EndGame/Bar/Leave"));
    EXPECT_FALSE(ui.IsShown("Spectator/Controls"));
    EXPECT_FALSE(ui.IsShown("SpectatorBands/Up"));
    Photograph("hud-result-4x3");
    // The switch key turns to the battle, whose toggle shows on, and back.
    ui.PressKey(Engine::Key::O);
    RunFrames(3);
    EXPECT_FALSE(endGame.IsShowingResult());
    EXPECT_TRUE(ui.IsShown("EndGame/Bar/Spectate/On"));
    ui.PressKey(Engine::Key::O);
    RunFrames(3);
    EXPECT_TRUE(endGame.IsShowingResult());
}

TEST_F(Hud, TheResultCardsShowTheirModelsInTheLightOfAMenuNotInTheShadowOfTheArena) {
    StartTraining("en", {1280, 720});
    using TestSessions::kBrawler;
    const auto session = std::make_shared<TestSessions::TwoCopySession>(
        Session()->PlayerCustomDatas(), TestSessions::TwoCopySession::Roster{{kBrawler, 0}, {kBrawler, 1}}, 2);
    Battle()->StartGame(session);
    for (int i = 0; i < 5; ++i) {
        session->Step(1);
        RunFrames();
    }
    Battle()->TutorialWinnerAnnounce();
    DataExchangeCenter::SetData<int32_t>(BattleManager::WinTeamIDKey, 0);
    EndGameUI& endGame = *Screen()->EndGame();
    session->OnEndGame();
    ASSERT_TRUE(RunUntil([&] { return endGame.IsShowingResult(); }, 20)) << "no result page";
    auto* card = Find("EndGame/Result/Cards/Card0")->GetComponent<EndGamePlayerCard>();
    ASSERT_TRUE(WaitUntil([&] { return card->PlayerModel() != nullptr; }, 30)) << "the card has no model";
    RunSeconds(1.5);
    const auto picture = Photograph("hud-result-portrait");
    // Lit as in the party room, by the menu's light from the front, the brawler's face shows its warm pale skin; the
    // arena's sun from behind it and the arena's shadow leave a grey-brown.
    const auto face =
        FaceBrightness(*picture, Engine::UIRect::Of(*Find("EndGame/Result/Cards/Card0/Portrait")).ScreenArea());
    ASSERT_TRUE(face) << "no model drawn on the card";
    EXPECT_GT(*face, kLitFace) << "the face is in shadow";
}

// The ring finishes two players in one frame, and the damage step credits both kills to the one player who jabbed
// the first of them. The feed shows the jab for that kill; the other victim was never touched by that player, so its
// row is the ring's, with no picture, rather than a killer's name beside nothing.
TEST_F(Hud, AKillThatTheRingFinishesShowsTheKillersBlowOrIsTheRingsWhenTheKillerNeverHurtTheVictim) {
    const auto session = StartTheFightOfThreeTeams();
    ASSERT_TRUE(session);
    std::vector<KillLogInfo> logs;
    const auto onLog = [&](const KillLogInfo& info) { logs.push_back(info); };
    MessageManager::AddListener(BattleScreenKeys::KillLogInfoKey, onLog);
    const GameCore::GameState& state = session->GameState();
    session->Edit([](GameCore::GameState& edited) {
        edited.NonFatalMode = false;
        PutInFrontOf(edited, 2, 0);
        edited.PlayerTransforms[1].Position = {Fix16(-16), Fix16::Zero, Fix16(-10)};
    });
    const int32_t full = state.PlayerCharacterStates[0].HP;
    for (int tries = 0; tries < 10 && state.PlayerCharacterStates[0].HP == full; ++tries) {
        GameCore::InputEvent jab{};
        jab.Frame = session->CurrentFrame() + 1;
        jab.PlayerIndex = 2;
        jab.Type = GameCore::InputEventType::ButtonInput;
        jab.Buttons = GameCore::CompositeButtonCode::Attack;
        session->Send(jab);
        jab.Frame += 2;
        jab.Buttons = GameCore::CompositeButtonCode::None;
        session->Send(jab);
        for (int i = 0; i < 25 && state.PlayerCharacterStates[0].HP == full; ++i) {
            session->Step(1);
            RunFrames();
        }
    }
    ASSERT_LT(state.PlayerCharacterStates[0].HP, full) << "the jab never landed";
    ASSERT_EQ(state.PlayerBattleScores[2].KillCount, 0) << "the jab alone kills nobody";
    for (int i = 0; i < 5; ++i) {
        session->Step(1);
        RunFrames();
    }

    session->Edit([](GameCore::GameState& edited) {
        for (const int32_t victim : {0, 1})
            edited.PlayerDamagedCommandBuffer.Enqueue({edited.CurrentFrame(), -1, victim, GameCore::DamageType::Ring,
                                                       edited.Map->RingHitDataID,
                                                       edited.PlayerCharacterStates[victim].HP});
    });
    for (int i = 0; i < 5; ++i) {
        session->Step(1);
        RunFrames();
    }
    ASSERT_EQ(state.PlayerCharacterStates[0].LifePhase, GameCore::LifePhase::Dead);
    ASSERT_EQ(state.PlayerCharacterStates[1].LifePhase, GameCore::LifePhase::Dead);
    ASSERT_EQ(state.PlayerBattleScores[2].KillCount, 2) << "both kills go to the jabber";
    RunFrames(3);
    MessageManager::TryRemoveListener(BattleScreenKeys::KillLogInfoKey, onLog);
    ASSERT_EQ(logs.size(), 2u);
    BattleManager& battle = *Battle();
    EXPECT_EQ(logs[0].KillerName, battle.GetPlayerName(2));
    EXPECT_EQ(logs[0].KillSpriteName, "kill_brawler") << "the brawler's jab";
    EXPECT_EQ(logs[0].VictimName, battle.GetPlayerName(0));
    EXPECT_EQ(logs[1].KillerName, "Chaos");
    EXPECT_EQ(logs[1].KillSpriteName, "");
    EXPECT_EQ(logs[1].VictimName, battle.GetPlayerName(1));
}

TEST_F(Hud, TheTutorialRunsFromItsFirstHelpCardWhichPausesTheGameToTheResultPage) {
    options.IsTutorial = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60))
        << "the tutorial did not start";
    TutorialDailog& tutorial = *Screen()->Tutorial();
    // The first card comes with the first hit the player takes, so the player stands still until then: fighting on its
    // own it may beat the sparring partner unharmed, and see no card. The card also waits for the yard's avatars, which
    // load on their own threads: game time keeps the real pace.
    ASSERT_TRUE(WaitUntil([&] { return tutorial.IsCardShown(); }, 120)) << "no help card came up";
    const int64_t pausedAt = Session()->CurrentFrame();
    EXPECT_GT(pausedAt, 0) << "a card in logic frame 0 could never be closed";
    EXPECT_FALSE(Find("Waiting")->IsActiveSelf()) << "the tutorial counts its last second down and the panel goes";
    RunSeconds(2);
    EXPECT_EQ(Session()->CurrentFrame(), pausedAt) << "the card pauses the game";
    Photograph("hud-tutorial-card");
    ExpectPanelsToMatchTheState();
    // The card pictures what the coach's line asks for: the first hit asks for a guard.
    const auto& picture = *Find("Tutorial/Card/Box/Picture")->GetComponent<UI::AtlasImage>();
    EXPECT_EQ(picture.OverrideSpriteName(), "TipGuard");
    EXPECT_NE(picture.GetAtlas()->GetSprite(picture.OverrideSpriteName()), nullptr) << "the picture is missing";

    ui.Click("Tutorial/Card/Box/Close");
    EXPECT_FALSE(tutorial.IsCardShown());
    RunSeconds(1);
    EXPECT_GT(Session()->CurrentFrame(), pausedAt) << "closing the card resumes the game";

    // From here the player fights on its own, so that the tutorial can be played to its end.
    BattleManager::EnableAutoBattle(true);

    // Later cards are closed as they come, until the sparring partner is beaten. The coach urges the last blow.
    EndGameUI& endGame = *Screen()->EndGame();
    bool coached = false;
    bool won = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (tutorial.IsCardShown())
                tutorial.CloseTutorialCard();
            coached |= ui.IsShown("Tutorial/Dialog");
            if (!won && ui.IsShown("GameOver/Win")) {
                // The win is told clear of the clock and the scores, and the coach urges nothing more.
                won = true;
                const Engine::Rect banner = Engine::UIRect::Of(*Find("GameOver/Win")).ScreenArea();
                for (const char* panel : {"Gameplay/Compass", "Gameplay/GameTime", "Gameplay/TopInfo",
                                          "Gameplay/BattleInfo", "Gameplay/Marks"})
                    EXPECT_FALSE(banner.Overlaps(Engine::UIRect::Of(*Find(panel)).ScreenArea())) << panel;
                EXPECT_FALSE(ui.IsShown("Tutorial/Dialog")) << ui.TextOf("Tutorial/Dialog/Line");
                Photograph("hud-tutorial-victory");
            }
            return endGame.IsShowingResult();
        },
        600))
        << "the tutorial never reached its result page";
    EXPECT_TRUE(coached) << "the coach said nothing";
    EXPECT_TRUE(won) << "no victory was told";
    EXPECT_TRUE(Scenes::FindObject("Result") != nullptr);
    // The player's card shows the player's model, which cheers for the win.
    auto* card = Find("EndGame/Result/Cards/Card0")->GetComponent<EndGamePlayerCard>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return card->PlayerModel() != nullptr; }, 30)) << "the card has no model";
    EXPECT_EQ(card->PlayerModel()->Parent(), Find("EndGame/Result/Cards/Card0/Portrait"));
    RunSeconds(1);
    auto* pose = card->PlayerModel()->FindInChildren<AnimStateMachine>();
    ASSERT_NE(pose, nullptr);
    const std::string_view state = pose->CurrentState().Name;
    EXPECT_TRUE(state == "Victory" || state == "Cheer") << state;
    // The tutorial has no rank points and nothing left to watch: its one way on says where it leads, and the pages'
    // toggles show that they are out of reach.
    EXPECT_EQ(ui.TextOf("EndGame/Bar/RankScore"), UI::LocalizeUtility::GetLocalize(10162051));
    EXPECT_FALSE(ui.IsShown("EndGame/Bar/Leave"));
    EXPECT_FALSE(ui.IsShown("EndGame/Bar/Again"));
    for (const char* toggle : {"EndGame/Bar/Result", "EndGame/Bar/Spectate"})
        EXPECT_FALSE(ui.CanClick(toggle)) << toggle;
    EXPECT_FALSE(ui.IsShown("Spectator/Controls")) << "nothing of the battle lies over the result page";
    Photograph("hud-tutorial-result");
    ui.Click("EndGame/Bar/RankScore");
    EXPECT_TRUE(WaitUntil([] { return Screen() == nullptr; }, 60)) << "the way on leaves the tutorial";
}

// On a 4:3 screen the coach's help card takes most of the screen's left half. A sparring partner who stands under it
// keeps its name readable: its plate stands beside the card, and clear of the coach's line, while the card holds the
// game.
TEST_F(Hud, ASparringPartnerUnderTheCoachsCardHasItsPlateBesideTheCard) {
    options.IsTutorial = true;
    options.WindowSize = {1024, 768};
    Boot();
    ASSERT_TRUE(WaitUntil(
        [] { return Session() && Screen() && !Find("Waiting")->IsActiveSelf() && Session()->CurrentFrame() > 2; }, 120))
        << "the tutorial did not start";
    TutorialDailog& tutorial = *Screen()->Tutorial();
    // The card is 600 by 480 canvas units, 64 from the left edge, its middle 90 under the screen's. The partner's feet
    // stand 200 lower, so that the plate over its head falls under the card; then the player's first loss of health
    // brings the card.
    const float width = Engine::UIRect::Of(Screen()->Owner()).Width();
    int placed = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            StandAt(1, GroundUnder({-width / 2 + 364, -290}));
            if (++placed > 10) {
                GameCore::CharacterState& player = WritableState().PlayerCharacterStates[0];
                player.HP = std::min(player.HP, player.MaxHP * 9 / 10);
            }
            return tutorial.IsCardShown();
        },
        120))
        << "no help card came up";
    ASSERT_NO_FATAL_FAILURE(ExpectPlateBeside(1, {"Tutorial/Card/Box", "Tutorial/Dialog"}));
    Photograph("hud-tutorial-card-4x3");
    ui.Click("Tutorial/Card/Box/Close");
    RunFrames(2);
    EXPECT_FALSE(tutorial.IsCardShown());
}

// A foe far ahead, to the right, has its plate held at the top of the plates' board, where the minimap's foot and
// its key stand: the plate stands beside the minimap instead.
TEST_F(Hud, AFoesPlateHeldUnderTheMinimapStandsBesideIt) {
    StartTraining("en", {1280, 720});
    SendBotsAway(2);
    const Engine::Rect minimap = [] {
        const Engine::UIRect& space = Engine::UIRect::Of(*Find("WorldHud/Plates/Live"));
        const Engine::Rect area = Engine::UIRect::Of(*Find("Gameplay/Marks")).ScreenArea();
        const Vec2 a = space.ScreenToLocal(area.Min()), b = space.ScreenToLocal(area.Max());
        return Engine::Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }();
    const Vec3 far = GroundUnder(minimap.Center());
    for (int frame = 0; frame < 10; ++frame) {
        StandAt(1, far);
        RunFrames();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectPlateBeside(1, {"Gameplay/Marks"}));
    Photograph("hud-plate-beside-minimap");
}

// The hint line floats over the middle of the fight, where foes come: the plate of one whose head stands under its
// words stands beside the line while it shows, and the name is read.
TEST_F(Hud, AFoesPlateUnderTheHintLineStandsBesideIt) {
    StartTraining("en", {1280, 720});
    SendBotsAway(2);
    TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(10165010), 10);
    SceneObject& hint = *Find("Gameplay/Announce/Hint");
    ASSERT_TRUE(RunUntil([&] { return hint.IsActive(); }, 2));
    const Engine::UIRect& space = Engine::UIRect::Of(*Find("WorldHud/Plates/Live"));
    const Vec2 line = space.ScreenToLocal(Engine::UIRect::Of(hint).ScreenArea().Center());
    // The plate stands over the head: of the places of the feet on the way up the screen, the one that brings the
    // plate's own place nearest to the line's middle.
    PlayerHUDManager::UpdateHUDLockState(1, true);
    auto& plates = *Find("WorldHud/Plates")->GetComponent<PlayerHUDManager>();
    std::optional<std::pair<float, Vec2>> best;
    for (float y = line.y - 300; y <= line.y; y += 2) {
        for (int frame = 0; frame < 3; ++frame) {
            StandAt(1, GroundUnder({line.x, y}));
            RunFrames();
        }
        ASSERT_TRUE(plates.Find(1) && plates.Find(1)->IsDrawn()) << "the plate never showed";
        const float off = glm::distance(Vec2{plates.Find(1)->PlacedPosition()}, line);
        if (!best || off < best->first)
            best = std::pair{off, Vec2{line.x, y}};
    }
    for (int frame = 0; frame < 5; ++frame) {
        StandAt(1, GroundUnder(best->second));
        RunFrames();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectPlateBeside(1, {"Gameplay/Announce/Hint"}));
    Photograph("hud-plate-beside-hint-line");
}

// A kill's banner and the banner of a lost battle stand across the top of the plates' board: the plate of a foe far
// ahead, held at that top, shows beside them rather than under them.
TEST_F(Hud, AFoesPlateUnderABannerStandsBesideIt) {
    StartTraining("en", {1280, 720});
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway(2);
    const auto showKill = [] { AnnounceKill(2, 3); };
    const std::pair<const char*, std::function<void()>> banners[] = {
        {"Gameplay/Announce/Banner", showKill}, {"GameOver/Lose", [] { Screen()->GameOver()->ShowTeamLose(); }}};
    const Engine::UIRect& space = Engine::UIRect::Of(*Find("WorldHud/Plates/Live"));
    for (const auto& [path, show] : banners) {
        SCOPED_TRACE(path);
        show();
        RunSeconds(0.3);
        SceneObject& banner = *Find(path);
        ASSERT_TRUE(banner.IsActive());
        const Vec3 under = GroundUnder(space.ScreenToLocal(Engine::UIRect::Of(banner).ScreenArea().Center()));
        for (int frame = 0; frame < 10; ++frame) {
            StandAt(1, under);
            RunFrames();
        }
        ASSERT_NO_FATAL_FAILURE(ExpectPlateBeside(1, {path}));
        Photograph(fmt::format("hud-plate-beside-{}", banner.Name()));
        banner.SetActive(false);
    }
}

// Two foes side by side, both just hit, would show one plate over the other: the second stands beside the first.
TEST_F(Hud, ThePlatesOfTwoFoesSideBySideStandApart) {
    StartTraining("en", {1280, 720});
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway(3);
    const Vec3 feet = VectorHelper::ToVector3(Session()->GameState().PlayerTransforms[0].Position);
    Vec3 ahead = Engine::Camera::Main()->Owner().Forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    auto& plates = *Find("WorldHud/Plates")->GetComponent<PlayerHUDManager>();
    const auto drawnByPlates = [&] {
        std::vector<Engine::Rect> areas;
        for (int32_t foe : {1, 2}) {
            Engine::Rect whole;
            std::vector<Engine::Rect> parts;
            AddDrawnAreas(plates.Find(foe)->Owner(), parts);
            for (const Engine::Rect& part : parts)
                whole = whole.IsEmpty() ? part
                                        : Engine::Rect::FromMinMax(glm::min(whole.Min(), part.Min()),
                                                                   glm::max(whole.Max(), part.Max()));
            areas.push_back(whole);
        }
        return areas;
    };
    for (int frame = 0; frame < 10; ++frame) {
        StandAt(1, feet + 5.0f * ahead);
        StandAt(2, feet + 5.0f * ahead + Vec3{0.1f, 0, 0});
        PlayerHUDManager::UpdateHUDHitState(1);
        PlayerHUDManager::UpdateHUDHitState(2);
        RunFrames();
    }
    ASSERT_TRUE(plates.Find(1) && plates.Find(1)->IsDrawn() && plates.Find(2) && plates.Find(2)->IsDrawn());
    const std::vector<Engine::Rect> areas = drawnByPlates();
    ASSERT_FALSE(areas[0].IsEmpty() || areas[1].IsEmpty());
    EXPECT_FALSE(areas[0].Overlaps(areas[1])) << "one plate hides the other's name";
    Photograph("hud-plates-side-by-side");
}

TEST_F(Hud, ABuffsTimeLeftShowsClearOfTheBarsOfBothPanels) {
    StartTraining("en", {1280, 720});
    const int64_t now = Session()->CurrentFrame();
    const struct {
        const char* row;
        std::vector<const char*> bars;
    } panels[] = {{"Gameplay/PlayerInfo/Buffs", {"Gameplay/PlayerInfo/Hp", "Gameplay/PlayerInfo/Ap"}},
                  {"Gameplay/TopInfo/Buffs", {"Gameplay/TopInfo/Name", "Gameplay/TopInfo/Hp", "Gameplay/TopInfo/Ap"}}};
    constexpr int32_t kHaste = 12; // a timed buff with an icon
    for (const auto& panel : panels)
        Find(panel.row)->GetComponent<UIBuffStateGroup>()->UpdateStack(kHaste, 0, 1, now, now + 2000, false);
    RunFrames(3);
    for (const auto& panel : panels) // the target's panel counts down only while it shows a target
        Find(panel.row)->GetComponent<UIBuffStateGroup>()->UpdateFrame(now, 20);
    RunFrames(1);
    const auto area = [](SceneObject& object) { return Engine::UIRect::Of(object).ScreenArea(); };
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.row);
        UIBuffState* icon = Find(panel.row)->GetComponent<UIBuffStateGroup>()->Find({0, kHaste});
        ASSERT_NE(icon, nullptr);
        SceneObject& time = *icon->Owner().FindChild("Time");
        ASSERT_TRUE(time.IsActive());
        EXPECT_FALSE(time.GetComponent<Engine::Text>()->Value().empty());
        EXPECT_EQ(area(icon->Owner()).Intersection(area(time)).Size(), area(time).Size())
            << "the time is read on its icon";
        for (const char* bar : panel.bars)
            EXPECT_FALSE(area(time).Overlaps(area(*Find(bar)))) << bar;
    }
    Photograph("hud-buff-time");
}

TEST_F(Hud, TheOptionsKeyOpensAndClosesTheSettingsWindow) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() && Screen()->OptionUI(); }, 60))
        << "the battle has no settings window";
    RunFrames(2);
    SceneObject& window = Screen()->OptionUI()->Owner();
    ASSERT_FALSE(window.IsActiveSelf()) << "the window waits closed";
    ui.PressKey(Engine::Key::Escape);
    RunSeconds(0.5);
    EXPECT_TRUE(window.IsActiveSelf()) << "the options key opens it";
    Photograph("hud-settings-open");
    ui.PressKey(Engine::Key::Escape);
    RunSeconds(0.5);
    EXPECT_FALSE(window.IsActiveSelf()) << "and closes it again";
}

TEST_F(Hud, TheReadyCountdownCountsDownToZeroAndTakesTheWaitingPanelAway) {
    StartTraining("en", {1280, 720});
    SceneObject* panel = Find("Waiting");
    ASSERT_NE(panel, nullptr) << "the battle screen has no waiting panel";
    ASSERT_TRUE(panel->IsActive()) << "the panel waits for the room's countdown";
    SceneObject& caption = *Find("Waiting/Caption");
    const auto& number = Find("Waiting/Number")->RequireComponent<Engine::Text>();
    EXPECT_FALSE(caption.IsActiveSelf()) << "a local game is told of no countdown and shows none";
    EXPECT_EQ(number.Value(), "");

    WaitingInfo::UpdateReadyToStart(2);
    RunFrames(1);
    EXPECT_TRUE(caption.IsActiveSelf());
    EXPECT_EQ(number.Value(), "2");
    Photograph("hud-ready-countdown");
    ASSERT_TRUE(RunUntil([&] { return !panel->IsActiveSelf(); }, 10)) << "the countdown never ended";
    EXPECT_EQ(number.Value(), "0");
}

/// Counts the rooms the battle screen leaves.
class CountingHudServices final : public IHudServices {
public:
    bool IsInRoom() const override { return true; }
    void SafeLeaveRoom() override { ++Left; }
    int Left = 0;
};

// Leaving from the settings window: a training game shows both buttons out of reach and plays on; any other
// game leaves the room once, locks the screen's input and goes back to the lobby.
void ExitFromTheSettingsWindow(Hud& test, bool training) {
    {
        test.StartTraining("en", {1280, 720});
        ASSERT_TRUE(test.Until([] { return Hud::Screen() && Hud::Screen()->OptionUI(); }, 60));
        auto* scene = Scenes::FindComponent<UISystemSettingInBattle>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->SystemSettingTemplate(), Hud::Screen()->OptionUI()) << "the battle uses the scene's window";
        test.Key(Engine::Key::Escape);
        test.Settle(0.5);
        SceneObject* inMatching = scene->Owner().FindDescendant("ExitInMatching");
        SceneObject* inBattle = scene->Owner().FindDescendant("ExitInBattle");
        ASSERT_TRUE(inMatching && inBattle);
        ASSERT_TRUE(inMatching->IsActive()) << "a local game never starts the battle's opening";
        EXPECT_FALSE(inBattle->IsActive());
        if (training)
            Hud::Photo("hud-settings-exit");

        auto services = std::make_shared<CountingHudServices>();
        HudServices::Install(services);
        TrainingUtility::IsTraining = training;
        AnimStateMachine* flow = GameFlow::Controller();
        ASSERT_NE(flow, nullptr);
        flow->ResetTrigger(GameFlow::IsFinished);
        test.Settle(0.1);
        const int64_t frameBefore = Hud::Session()->CurrentFrame();
        // Training's exit cannot act, and shows so.
        EXPECT_EQ(inMatching->RequireComponent<Engine::Button>().IsUsable(), !training);
        test.Click(*inMatching);
        test.Settle(0.1);
        // The locked screen takes no more presses; the button itself is asked again.
        inMatching->RequireComponent<Engine::Button>().Click();
        test.Settle(0.1);
        EXPECT_EQ(services->Left, training ? 0 : 1) << "a second click does nothing";
        if (!training) {
            EXPECT_TRUE(inMatching->RequireComponent<Engine::Button>().OnClick.IsEmpty());
            EXPECT_TRUE(inBattle->RequireComponent<Engine::Button>().OnClick.IsEmpty());
        }
        if (training) {
            EXPECT_FALSE(ZQInputConstraint::IsLock());
            EXPECT_FALSE(flow->GetBool(GameFlow::IsFinished));
            ASSERT_NE(Hud::Session(), nullptr);
            EXPECT_GT(Hud::Session()->CurrentFrame(), frameBefore) << "the battle plays on";
        } else {
            EXPECT_TRUE(ZQInputConstraint::IsLock());
            // Only a room's game has a way back to the lobby; the trigger waits for it here.
            EXPECT_TRUE(flow->GetBool(GameFlow::IsFinished)) << "the flow is told to go back to the lobby";
        }
        HudServices::Install(nullptr);
        ZQInputConstraint::UnlockALL();
    }
}

TEST_F(Hud, TheExitButtonOfTheSettingsWindowInTrainingShowsItCannotActAndThePlayGoesOn) {
    ExitFromTheSettingsWindow(*this, true);
}

TEST_F(Hud, TheExitButtonOfTheSettingsWindowLeavesAGameWithARoomForTheLobby) {
    ExitFromTheSettingsWindow(*this, false);
}

TEST_F(Hud, TheTreasurePanelListsTheTreasuresInReachAndAPickedRowIsWhatTheTakeKeyAsksFor) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    // The bots stay away, and two treasures lie at the player's feet, well within their radius.
    GameCore::GameState& state = WritableState();
    SendBotsAway();
    const FixVec3 feet = state.PlayerTransforms[0].Position;
    const int64_t frame = Session()->CurrentFrame() + 1;
    state.SpawnTreasureCommandBuffer.Enqueue({frame, 1, feet + FixVec3{Fix16::Half, Fix16::Zero, Fix16::Zero}});
    state.SpawnTreasureCommandBuffer.Enqueue({frame, 2, feet + FixVec3{Fix16::Zero, Fix16::Zero, Fix16::Half}});
    ASSERT_NE(Screen()->Treasure(), nullptr);
    TreasurePanel& panel = *Screen()->Treasure();
    ASSERT_TRUE(RunUntil([&] { return panel.Rows().size() == 2; }, 10)) << "the treasures in reach are not listed";

    ui.PressKey(Engine::Key::T);
    RunFrames(2);
    ASSERT_TRUE(panel.IsOpen()) << "the treasure key opens the panel";
    EXPECT_EQ(TreasurePanel::CurrentTargetIndex, panel.Rows().front()->TreasureIndex) << "opening picks the first row";
    Photograph("hud-treasure-panel");

    TreasureUIListItem& second = *panel.Rows().back();
    ui.Click(second.Owner());
    EXPECT_TRUE(second.IsSelected());
    EXPECT_FALSE(panel.Rows().front()->IsSelected());
    EXPECT_EQ(TreasurePanel::CurrentTargetIndex, second.TreasureIndex);

    BattleInputManager& input = *Battle()->InputManager();
    ui.PressKey(Engine::Key::G);
    EXPECT_EQ(input.Pending().TreasureIndex, second.TreasureIndex) << "the take key asks for the picked treasure";
}

// The held badge shows what the watched player carries, and empties as soon as the carrier drops it or falls: a
// badge that stayed would tell a player that a teammate still carries a treasure lying on the ground.
TEST_F(Hud, TheHeldBadgeShowsTheWatchedPlayersTreasureOnlyWhileItIsCarried) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    GameCore::GameState& state = WritableState();
    SendBotsAway();
    state.SpawnTreasureCommandBuffer.Enqueue({Session()->CurrentFrame() + 1, 1, state.PlayerTransforms[0].Position});
    TreasurePanel& panel = *Screen()->Treasure();
    ASSERT_TRUE(RunUntil([&] { return panel.Rows().size() == 1; }, 10));
    SceneObject& held = *Find("Gameplay/Treasure/Held");
    const auto badge = [&] {
        return held.IsActiveSelf() ? held.FindChild("Icon")->GetComponent<UI::AtlasImage>()->OverrideSpriteName()
                                   : std::string();
    };
    EXPECT_EQ(badge(), "");
    const int32_t treasure = panel.Rows().front()->TreasureIndex;

    // Taken and dropped as the battle does it: a take, and the drop of a player who falls.
    const auto takeBy = [&](int32_t player) {
        GameCore::TreasurePointSystem::HandleTreasure(
            Session()->CurrentFrame(),
            {player, treasure, FixVec3{}, GameCore::TreasureCommand::TreasureCommandType::Obtain}, WritableState());
    };
    const auto dropBy = [&](int32_t player) {
        GameCore::TreasurePointSystem::CheckDeadTreasureDrop(Session()->CurrentFrame(), player, WritableState());
    };
    takeBy(0);
    ASSERT_TRUE(RunUntil([&] { return badge() == "Crown"; }, 5)) << "the taken crown is not shown";
    Photograph("hud-treasure-held");
    dropBy(0);
    ASSERT_TRUE(RunUntil([&] { return badge().empty(); }, 5)) << "the fallen player's crown is still shown";

    // Watching another player, who takes the crown and falls.
    Battle()->SwitchSpectating(1);
    takeBy(1);
    ASSERT_TRUE(RunUntil([&] { return badge() == "Crown"; }, 5)) << "the watched carrier's crown is not shown";
    dropBy(1);
    EXPECT_TRUE(RunUntil([&] { return badge().empty(); }, 5)) << "the watched player's dropped crown is still shown";
}

TEST_F(Hud, TheShopShowsTheItemsAndAClickOnASlotReachesTheNextInputEvent) {
    options.IsTraining = true;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    // The settings window waits closed before anything is tapped.
    ASSERT_TRUE(RunUntil([] { return Screen()->OptionUI() && !Screen()->OptionUI()->Owner().IsActiveSelf(); }, 10));
    ASSERT_NE(Screen()->Shop(), nullptr);
    const GameCore::GameState& state = Session()->GameState();
    EXPECT_EQ(Screen()->Shop()->Energy(), state.PlayerCurrencies[0]);
    SceneObject* slot = Find("Gameplay/Shop/Slots/Slot1");
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->IsActive(), state.PlayerItemSlotStates(0, 1).ItemID >= 0)
        << "a slot shows exactly when it holds an item";
    // The training player starts with one item; a potion in the second slot gives the click something to use.
    WritableState().PlayerItemSlotStates(0, 1) = GameCore::ItemSlotState{1, 1};
    ASSERT_TRUE(RunUntil([&] { return slot->IsActive(); }, 5)) << "the slot shows the item it now holds";
    ui.Click(*slot);
    const GameCore::InputEvent& pending = Battle()->InputManager()->Pending();
    EXPECT_TRUE(pending.Has(GameCore::InputEventType::UseItem)) << "the click is in the next input event";
    EXPECT_EQ(pending.ItemSlotIndex, 1);
}

/// A handheld shows the quick-use buttons of the shop's slots among its touch controls.
class HudOnAHandheld : public Hud {
protected:
    HudOnAHandheld() {
        Engine::DeviceInfo info = Engine::DeviceInfo::Query();
        info.IsHandheld = true;
        Engine::DeviceInfo::Override(info);
    }
    ~HudOnAHandheld() override { Engine::DeviceInfo::Override(std::nullopt); }

    /// Presses the object, moves the pointer to `to` in steps and leaves it there, pressed.
    void PressAndMove(SceneObject& object, Vec2 to) {
        const Vec2 from = Engine::UIRect::Of(object).ScreenArea().Center();
        Engine::Devices::Get().Post(Engine::MouseMoveEvent{from});
        Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, true});
        RunFrames(1);
        for (int step = 1; step <= 8; ++step) {
            Engine::Devices::Get().Post(Engine::MouseMoveEvent{from + (to - from) * (step / 8.0F), (to - from) / 8.0F});
            RunFrames(1);
        }
    }
    void Release() {
        Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, false});
        RunFrames(2);
    }
};

TEST_F(HudOnAHandheld, AQuickUseButtonUsesItsSlotAndIsMovedOrRemovedByADragWhileTheShopIsOpen) {
    StartTraining("en", {1280, 720});
    GameCore::GameState& state = WritableState();
    // The bots keep away and still, so that nothing keeps the player from using an item.
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway();
    // Two items, so that a click names its own slot.
    state.PlayerItemSlotStates(0, 1) = GameCore::ItemSlotState{1, 1};
    Battle()->SwitchSpectatingPlayer(0);
    ShopMessages::UpdateItemContent({state.PlayerItemSlotStates(0, 0), state.PlayerItemSlotStates(0, 1)});
    RunFrames(2);
    ShopPanel& shop = *Screen()->Shop();
    SceneObject& first = *Find("Gameplay/Controls/OnScreen/Item1");
    SceneObject& second = *Find("Gameplay/Controls/OnScreen/Item2");
    ASSERT_TRUE(first.IsActive() && second.IsActive()) << "a handheld shows the quick-use buttons";
    ASSERT_EQ(shop.ItemAt(1)->OwnButton(), second.GetComponent<ShopButton>()) << "each slot has its button";
    EXPECT_EQ(second.FindChild("Icon")->GetComponent<UI::AtlasImage>()->OverrideSpriteName(),
              shop.ItemAt(1)->IconName())
        << "a button shows its slot's item";

    // A handheld fights with the buttons and keeps the shop closed, so that a press is the on-screen control's, which
    // taps and holds as the item's key does. Opened, the shop lets the buttons be arranged: a press is the button's
    // own, and a tap uses the slot.
    ASSERT_FALSE(shop.IsShopOpen());
    auto& control = *second.GetComponent<OnScreenButton>();
    const GameCore::InputEvent& pending = Battle()->InputManager()->Pending();
    for (const bool shopOpen : {false, true}) {
        SCOPED_TRACE(shopOpen ? "shop open" : "shop closed");
        if (shopOpen)
            ui.Click("Gameplay/Shop/Toggle");
        ASSERT_EQ(shop.IsShopOpen(), shopOpen);
        Engine::Devices::Get().Post(Engine::MouseMoveEvent{Engine::UIRect::Of(second).ScreenArea().Center()});
        Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, true});
        RunFrames(2);
        EXPECT_EQ(control.IsPressed(), !shopOpen);
        Battle()->InputManager()->Clear();
        Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, false});
        RunFrames(1);
        EXPECT_TRUE(control.IsEnabled()) << "the control is back for the next press";
        if (shopOpen) {
            EXPECT_TRUE(pending.Has(GameCore::InputEventType::UseItem)) << "a tap on the open shop's button";
            EXPECT_EQ(pending.ItemSlotIndex, 1);
        }
    }

    // While a button of the open shop is dragged the shop gives way to the remove area; a drop elsewhere moves the
    // button, and neither uses nor holds its item.
    auto& slots = *Find("Gameplay/Shop/Slots")->GetComponent<UI::HidingHelper>();
    SceneObject& cancel = *Find("Gameplay/Shop/Cancel");
    const Vec3 home = first.LocalPosition();
    PressAndMove(first, {640, 300});
    RunFrames(BattleInputManager::HoldItemFrames + 2);
    EXPECT_FALSE(first.GetComponent<OnScreenButton>()->IsPressed()) << "a moved button neither taps nor holds";
    EXPECT_TRUE(slots.IsHiding()) << "a drag hides the shop";
    EXPECT_TRUE(cancel.IsActiveSelf()) << "and shows the remove area";
    Photograph("hud-quick-use-drag");
    Release();
    EXPECT_FALSE(slots.IsHiding());
    EXPECT_FALSE(cancel.IsActiveSelf());
    EXPECT_TRUE(first.IsActiveSelf()) << "a drop elsewhere keeps the button";
    EXPECT_NE(first.LocalPosition(), home) << "where it was dropped";

    const Vec2 removeArea = Engine::UIRect::Of(cancel).ScreenArea().Center();
    PressAndMove(first, removeArea);
    Release();
    EXPECT_FALSE(first.IsActiveSelf()) << "dropped on the remove area the button goes";

    // With the shop closed a button does not move, but a release over the remove area still removes it.
    ui.Click("Gameplay/Shop/Toggle");
    ASSERT_FALSE(shop.IsShopOpen());
    const Vec3 before = second.LocalPosition();
    PressAndMove(second, {640, 300});
    EXPECT_EQ(second.LocalPosition(), before) << "a closed shop's buttons stay put";
    EXPECT_FALSE(cancel.IsActiveSelf());
    Release();
    EXPECT_TRUE(second.IsActiveSelf());
    PressAndMove(second, removeArea);
    Release();
    EXPECT_FALSE(second.IsActiveSelf());
}

TEST_F(HudOnAHandheld, TheTreasureButtonShowsWithATreasureInReachAndTakesThePickedOne) {
    StartTraining("en", {1280, 720});
    GameCore::GameState& state = WritableState();
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway();
    SceneObject& button = *Find("Gameplay/Controls/OnScreen/Treasure");
    RunFrames(2);
    ASSERT_FALSE(button.IsActiveSelf()) << "no treasure in reach, no button";

    const FixVec3 feet = state.PlayerTransforms[0].Position;
    state.SpawnTreasureCommandBuffer.Enqueue(
        {Session()->CurrentFrame() + 1, 1, feet + FixVec3{Fix16::Half, Fix16::Zero, Fix16::Zero}});
    ASSERT_TRUE(RunUntil([&] { return button.IsActiveSelf(); }, 10)) << "a treasure in reach shows the button";
    TreasurePanel& panel = *Screen()->Treasure();
    ASSERT_TRUE(RunUntil([&] { return panel.Rows().size() == 1; }, 10));
    const int32_t treasure = panel.Rows().front()->TreasureIndex;
    TreasurePanel::CurrentTargetIndex = treasure;
    Photograph("hud-treasure-button");

    Engine::Devices::Get().Post(Engine::MouseMoveEvent{Engine::UIRect::Of(button).ScreenArea().Center()});
    Engine::Devices::Get().Post(Engine::MouseButtonEvent{Engine::MouseButton::Left, true});
    RunFrames(1);
    EXPECT_TRUE(button.GetComponent<OnScreenButton>()->IsPressed());
    EXPECT_EQ(Battle()->InputManager()->Pending().TreasureIndex, treasure) << "the button takes the picked treasure";
    Release();
}

TEST_F(HudOnAHandheld, TheSkillButtonShowsTheSkillOfTheCharacterChosenInTheLobby) {
    StartTrainingAs(3);
    ASSERT_EQ(ZQLobbySystem::Instance()->CurrentCharacterID(), 3);
    ExpectSkillIcon("OnScreen", "skill_heavy");
    Photograph("touch-skill-button-heavy");
}

TEST_F(Hud, TheSkillKeyShowsTheSkillOfTheCharacterChosenInTheLobby) {
    StartTrainingAs(2);
    ASSERT_EQ(ZQLobbySystem::Instance()->CurrentCharacterID(), 2);
    ExpectSkillIcon("Keys", "skill_ranger");
    Photograph("skill-key-ranger");
}

TEST_F(HudOnAHandheld, TheScreenReachesEachButtonOfTheTouchLayoutByItsIndex) {
    StartTraining("en", {1280, 720});
    const std::pair<int32_t, std::string_view> buttons[] = {
        {UIBattle::MobileAttackButtonIndex, "Attack"},     {UIBattle::MobileGuardButtonIndex, "Guard"},
        {UIBattle::MobileDodgeButtonIndex, "Dodge"},       {UIBattle::MobileSkillButtonIndex, "Skill"},
        {UIBattle::MobileInteractButtonIndex, "Interact"}, {UIBattle::MobileULTSkillButtonIndex, "Ultimate"},
        {UIBattle::MobileTreasureButtonIndex, "Treasure"}, {UIBattle::MobileTreasureListButtonIndex, "TreasureList"}};
    for (const auto& [index, name] : buttons) {
        SCOPED_TRACE(name);
        SceneObject& button = *Find(fmt::format("Gameplay/Controls/OnScreen/{}", name));
        Screen()->SetButtonShown(index, true);
        EXPECT_TRUE(button.IsActiveSelf());
        Screen()->SetButtonShown(index, false);
        EXPECT_FALSE(button.IsActiveSelf());
    }
}

TEST_F(HudOnAHandheld, AnActionButtonShowsItsPressedFaceUnderAFingerAndTheInteractButtonItsGreyFaceWhileUnusable) {
    StartTraining("en", {1280, 720});
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway();
    SceneObject& attack = *Find("Gameplay/Controls/OnScreen/Attack");
    SceneObject& interact = *Find("Gameplay/Controls/OnScreen/Interact");
    RunFrames(2);
    auto& attackFace = *attack.GetComponent<UI::AtlasImage>();
    auto& interactFace = *interact.GetComponent<UI::AtlasImage>();
    ASSERT_TRUE(attackFace.GetSprite()) << "the rest face comes from the kit";
    EXPECT_EQ(attackFace.OverrideSpriteName(), "");
    const std::shared_ptr<Engine::Sprite> rest = attackFace.ActiveSprite();

    const Vec2 centre = Engine::UIRect::Of(attack).ScreenArea().Center();
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, centre});
    Settle(0.05);
    ASSERT_TRUE(attack.GetComponent<OnScreenButton>()->IsPressed()) << "the finger holds the attack";
    EXPECT_EQ(attackFace.OverrideSpriteName(), "Battle_Btn_Pressed");
    EXPECT_TRUE(attackFace.ActiveSprite() && attackFace.ActiveSprite() != rest) << "the pressed face is drawn";

    // A revival point in reach that cannot be used now greys the interact button's face and turns its button off.
    Screen()->SetInteractButtonMessage(GameCore::InteractTargetType::ResurrectPoint,
                                       GameCore::NotInteractableReason::Cooling, 40);
    Screen()->SetButtonShown(UIBattle::MobileInteractButtonIndex, true);
    EXPECT_EQ(interactFace.OverrideSpriteName(), "Battle_Btn_Disabled");
    EXPECT_TRUE(interactFace.ActiveSprite() && interactFace.ActiveSprite() != rest);
    Photograph("touch-button-faces");

    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, centre});
    Settle(0.05);
    EXPECT_EQ(attackFace.OverrideSpriteName(), "") << "a lifted finger shows the rest face again";
    Screen()->SetInteractButtonMessage(GameCore::InteractTargetType::ResurrectPoint,
                                       GameCore::NotInteractableReason::OK, 0);
    Screen()->SetButtonShown(UIBattle::MobileInteractButtonIndex, true);
    EXPECT_EQ(interactFace.OverrideSpriteName(), "") << "usable again, the interact button shows its rest face";
}

TEST_F(HudOnAHandheld, AQuickUseButtonShowsItsPressedFaceUnderAFingerAndItsGreyFaceWhileTheEnergyCannotPay) {
    StartTraining("en", {1280, 720});
    GameCore::GameState& state = WritableState();
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway();
    SceneObject& item = *Find("Gameplay/Controls/OnScreen/Item1");
    RunFrames(2);
    auto& face = *item.GetComponent<UI::AtlasImage>();
    ASSERT_TRUE(face.GetSprite()) << "the rest face comes from the kit";
    EXPECT_EQ(face.OverrideSpriteName(), "");

    const Vec2 centre = Engine::UIRect::Of(item).ScreenArea().Center();
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, centre});
    Settle(0.05);
    ASSERT_TRUE(item.GetComponent<OnScreenButton>()->IsPressed()) << "the finger holds the item";
    EXPECT_EQ(face.OverrideSpriteName(), "Battle_Btn_Pressed");
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, centre});
    Settle(0.05);
    EXPECT_EQ(face.OverrideSpriteName(), "");

    // Out of energy the face greys, and the button still takes a finger, so that the shop can say why nothing is used.
    const int32_t energy = state.PlayerCurrencies[0];
    state.PlayerCurrencies[0] = 0;
    ASSERT_TRUE(RunUntil([&] { return face.OverrideSpriteName() == "Battle_Btn_Disabled"; }, 5));
    Photograph("touch-item-faces");
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, centre});
    Settle(0.05);
    EXPECT_TRUE(item.GetComponent<OnScreenButton>()->IsPressed());
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, centre});
    state.PlayerCurrencies[0] = energy;
    EXPECT_TRUE(RunUntil([&] { return face.OverrideSpriteName().empty(); }, 5)) << "paid for again, the rest face";
}

/// A finger's press and lift on one point.
void Tap(Hud& test, Vec2 at, int finger = 0) {
    Engine::Devices::Get().Post(Engine::TouchEvent{finger, Engine::TouchPhase::Began, at});
    test.Settle(0.05);
    Engine::Devices::Get().Post(Engine::TouchEvent{finger, Engine::TouchPhase::Ended, at});
    test.Settle(0.05);
}

Vec2 CentreOf(SceneObject& object) {
    return Engine::UIRect::Of(object).ScreenArea().Center();
}

/// The press effects of the fingers that are playing, by where they show.
std::vector<Vec2> PlayingPressEffects() {
    std::vector<Vec2> shown;
    auto* touch = Scenes::FindComponent<MobileTouchEffectInput>();
    if (!touch)
        return shown;
    for (const Ref<UI::UIPressMotion>& effect : touch->Owner().GetComponent<TouchEffectManager>()->Effects())
        if (effect && effect->IsTweenPlay())
            shown.push_back(CentreOf(effect->Owner()));
    return shown;
}

TEST_F(HudOnAHandheld, FingersAloneOpenTheOptionsAndTheBigMapWhichTheyPinchAndDragAndEachTapRings) {
    StartTraining("en", {1280, 720});
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway();
    const auto control = [&](std::string_view name) -> SceneObject& {
        return *Find(fmt::format("Gameplay/Controls/OnScreen/{}", name));
    };
    ASSERT_TRUE(RunUntil([&] { return Screen()->OptionUI() != nullptr; }, 10));
    SceneObject& window = Screen()->OptionUI()->Owner();
    ASSERT_FALSE(window.IsActiveSelf());

    const Vec2 options = CentreOf(control("Options"));
    Tap(*this, options);
    ASSERT_TRUE(RunUntil([&] { return window.IsActiveSelf(); }, 2)) << "the options button opens the settings window";
    const std::vector<Vec2> rings = PlayingPressEffects();
    ASSERT_EQ(rings.size(), 1u) << "the tap rings";
    EXPECT_NEAR(Engine::Distance(rings[0], options), 0, 1) << "where it landed";
    Photograph("touch-options");
    RunSeconds(0.5);
    Tap(*this, CentreOf(*window.FindDescendant("Back")));
    ASSERT_TRUE(RunUntil([&] { return !window.IsActiveSelf(); }, 2)) << "and its back button closes it";

    MapController& map = *Find("Gameplay/Marks")->GetComponent<MarkController>()->BigMap();
    ASSERT_TRUE(map.IsHidden());
    Tap(*this, CentreOf(control("Map")));
    ASSERT_TRUE(RunUntil([&] { return !map.IsHidden(); }, 2)) << "the map button opens the big map";

    // Two fingers spread apart right of the picture's middle zoom it in; the slider follows, and the point of the
    // picture between the fingers stays between them.
    SceneObject& picture = *map.Owner().FindChild("Frame/Picture");
    const Vec2 middle = CentreOf(picture);
    const Vec2 pinch = middle + Vec2{100, 0};
    const float across = 100 / Engine::UIRect::Of(picture).ScreenArea().Size().x;
    const float width = Battle()->GetCurrentMapData().MiniMapData.Size.x;
    const float scaleBefore = map.CurrentScale();
    const float offsetBefore = map.Offset().x;
    auto& devices = Engine::Devices::Get();
    devices.Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, pinch - Vec2{40, 0}});
    devices.Post(Engine::TouchEvent{1, Engine::TouchPhase::Began, pinch + Vec2{40, 0}});
    RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
        const Vec2 apart{40 + 10.0f * static_cast<float>(step), 0};
        devices.Post(Engine::TouchEvent{0, Engine::TouchPhase::Moved, pinch - apart});
        devices.Post(Engine::TouchEvent{1, Engine::TouchPhase::Moved, pinch + apart});
        RunFrames(1);
    }
    const float scale = map.CurrentScale();
    EXPECT_GT(scale, 1.5f) << "the pinch zooms in";
    EXPECT_FLOAT_EQ(map.Owner().FindChild("Zoom")->GetComponent<Engine::Slider>()->Value(), scale);
    EXPECT_NEAR(map.Offset().x + width * across / scale, offsetBefore + width * across / scaleBefore, 0.05f)
        << "the point under the fingers";
    Photograph("touch-map-pinched");
    devices.Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, pinch - Vec2{140, 0}});
    devices.Post(Engine::TouchEvent{1, Engine::TouchPhase::Ended, pinch + Vec2{140, 0}});
    RunFrames(2);

    // One finger drags the zoomed picture along.
    const Vec3 before = map.Offset();
    devices.Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, middle});
    RunFrames(1);
    for (int step = 1; step <= 6; ++step) {
        devices.Post(
            Engine::TouchEvent{0, Engine::TouchPhase::Moved, middle + Vec2{20.0f * static_cast<float>(step), 0}});
        RunFrames(1);
    }
    devices.Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, middle + Vec2{120, 0}});
    RunFrames(2);
    EXPECT_LT(map.Offset().x, before.x) << "the picture follows the finger to the right";

    Tap(*this, CentreOf(*map.Owner().FindChild("Close")));
    EXPECT_TRUE(RunUntil([&] { return map.IsHidden(); }, 2)) << "its close button puts the map away";

    // Watching another player puts the touch layout away; the spectator's bar still leads to the options.
    BringBotBeside(1);
    Battle()->SwitchSpectating(1);
    RunFrames(30);
    ASSERT_FALSE(control("Options").IsActive());
    SceneObject& spectatorOptions = *Find("Spectator/Controls/Options");
    ASSERT_TRUE(spectatorOptions.IsActive());
    EXPECT_EQ(Find("SpectatorBands")->GetComponent<Engine::CanvasGroup>()->Alpha(), 1)
        << "the fade of the panel's closing at the start is put back";
    Photograph("touch-spectating");
    Tap(*this, CentreOf(spectatorOptions));
    EXPECT_TRUE(RunUntil([&] { return window.IsActiveSelf(); }, 2))
        << "the spectator's options button opens the window";
}

// Started with --handheld the game shows the touch layout, and the fingers play it: the lock, the treasure list and
// the settings, whose pages no touch control covers.
TEST_F(Hud, StartedAsAHandheldTheFingersLockAFoeOpenTheTreasureListAndReachTheControlsPagesDefaults) {
    options.Handheld = true;
    ASSERT_NO_FATAL_FAILURE(StartTraining("en", {1280, 720}));
    GameCore::GameState& state = WritableState();
    Scenes::FindComponent<AIManager>()->StopAll();
    SendBotsAway();
    const auto control = [&](std::string_view name) -> SceneObject& {
        return *Find(fmt::format("Gameplay/Controls/OnScreen/{}", name));
    };
    ASSERT_TRUE(control("Attack").IsActive()) << "a handheld plays on the touch layout";
    EXPECT_FALSE(Find("Gameplay/Controls/Keys")->IsActive()) << "and shows no keys";
    EXPECT_FALSE(Find("Gameplay/Shop/Slots/Slot0/Hint")->IsActive());

    // The lock button is greyed while no foe is in reach; with one close by a finger on it locks the foe, and another
    // lets it go.
    SceneObject& unavailable = *control("Lock").FindChild("Unavailable");
    LockController& lock = *Scenes::FindComponent<LockController>();
    ASSERT_TRUE(RunUntil([&] { return unavailable.IsActiveSelf(); }, 2)) << "nothing to lock far from the bots";
    state.PlayerTransforms[1].Position = state.PlayerTransforms[0].Position + FixVec3{Fix16(1), Fix16::Zero, Fix16(2)};
    ASSERT_TRUE(RunUntil([&] { return !unavailable.IsActiveSelf(); }, 2)) << "a foe close by can be locked";
    // The camera settles behind the player, and the foe stays in its sight.
    RunSeconds(1);
    ASSERT_FALSE(unavailable.IsActiveSelf());
    ASSERT_FALSE(lock.IsLocking);
    const auto press = [&] {
        const Vec2 at = CentreOf(control("Lock"));
        Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, at});
        RunFrames(6);
        EXPECT_TRUE(control("Lock").GetComponent<OnScreenButton>()->IsPressed()) << "the finger holds the button";
        Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, at});
        RunFrames(2);
    };
    press();
    ASSERT_TRUE(RunUntil([&] { return lock.IsLocking; }, 2)) << "the lock button locks the foe";
    EXPECT_EQ(lock.LockTargetIndex(), 1);
    Photograph("touch-locked");
    press();
    ASSERT_TRUE(RunUntil([&] { return !lock.IsLocking; }, 2)) << "and lets it go again";

    // A treasure in reach brings the list button, whose tap opens the list.
    state.SpawnTreasureCommandBuffer.Enqueue(
        {Session()->CurrentFrame() + 1, 1,
         state.PlayerTransforms[0].Position + FixVec3{Fix16::Half, Fix16::Zero, Fix16::Zero}});
    ASSERT_TRUE(RunUntil([&] { return control("TreasureList").IsActiveSelf(); }, 10));
    ASSERT_FALSE(Screen()->Treasure()->IsOpen());
    Tap(*this, CentreOf(control("TreasureList")));
    ASSERT_TRUE(RunUntil([&] { return Screen()->Treasure()->IsOpen(); }, 2)) << "the list button opens the list";
    Photograph("touch-treasure-list");
    Screen()->Treasure()->OnClosePanel();

    // The settings' Controls page lies over the touch controls: a finger on its Defaults button reaches the button.
    Tap(*this, CentreOf(control("Options")));
    SceneObject& window = Screen()->OptionUI()->Owner();
    ASSERT_TRUE(RunUntil([&] { return window.IsActiveSelf(); }, 2));
    RunSeconds(0.5);
    ui.Click("ControlsTab");
    RunFrames(2);
    SceneObject& defaults = *window.FindDescendant("ResetControls");
    ASSERT_TRUE(defaults.IsActive());
    SceneObject* hit = Engine::PointerRouter::Raycast(CentreOf(defaults));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsWithin(defaults)) << hit->Name() << " lies over the Defaults button";
    Photograph("touch-settings-controls");
}

TEST_F(Hud, TheMapsMarkTheWatchedTeamAndTheRingAndTheBigMapOpensAndClosesByItsKey) {
    StartTraining("en", {1280, 720});
    auto* marks = Find("Gameplay/Marks")->GetComponent<MarkController>();
    ASSERT_NE(marks, nullptr);
    ASSERT_TRUE(marks->IsInitialised());
    MapController& mini = *marks->MiniMap();
    MapController& big = *marks->BigMap();
    const GameCore::GameState& state = Session()->GameState();
    const auto teamOf = [&](int32_t player) { return state.Players[player].TeamID; };

    // Only the watched player's team is marked; in training that is the player alone.
    const auto expectTeamMarked = [&](MapController& map, int32_t watched) {
        for (int32_t i = 0; i < state.Players.Length(); ++i) {
            MapIcon* icon = map.MarkModule()->Find(i);
            SCOPED_TRACE(fmt::format("player {} watching {}", i, watched));
            if (teamOf(i) != teamOf(watched)) {
                EXPECT_EQ(icon, nullptr);
                continue;
            }
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->Owner().IsActiveSelf());
            EXPECT_EQ(icon->SpriteName(), i == watched ? "mark_player_self" : "mark_player");
            EXPECT_EQ(icon->ViewActive(), i == watched);
        }
    };
    expectTeamMarked(mini, 0);
    // The minimap keeps the watched player in its middle; the big map shows the whole arena, so the player's icon sits
    // where its position falls in the picture.
    RunFrames(2);
    const Vec3 own = mini.MarkModule()->Find(0)->Owner().LocalPosition();
    EXPECT_NEAR(own.x, 0, 0.5f);
    EXPECT_NEAR(own.y, 0, 0.5f);
    const Gameplay::ZQ::MapInitlizeData& area = Battle()->GetCurrentMapData().MiniMapData;
    const Vec3 position = VectorHelper::ToVector3(state.PlayerTransforms[0].Position);
    const Vec3 onBig = big.MarkModule()->Find(0)->Owner().LocalPosition();
    EXPECT_NEAR(onBig.x, ((position.x - area.Center.x) / area.Size.x - 0.5f) * 672, 1.0f);
    EXPECT_NEAR(onBig.y, ((position.z - area.Center.z) / area.Size.y - 0.5f) * 672, 1.0f);

    // Training's ring never closes in, so the minimap counts nothing down.
    const auto ringTime = [this] {
        return Find("Gameplay/Marks/MiniMap/RingTime")->GetComponent<Engine::Text>()->Value();
    };
    WritableState().CurrentRingState.Phase = GameCore::RingPhase::Wait;
    WritableState().CurrentRingState.PhaseFramesRemain = 400;
    RunFrames(2);
    ASSERT_TRUE(Session()->GameState().NonFatalMode);
    EXPECT_EQ(ringTime(), "");
    // Before a running ring shrinks, the minimap counts its phase down in whole seconds; after the last stage, when
    // nothing is left to shrink, it says nothing.
    WritableState().NonFatalMode = false;
    RunFrames(2);
    const int32_t remaining = Session()->GameState().CurrentRingState.PhaseFramesRemain;
    EXPECT_EQ(ringTime(), fmt::format("Ring closes in {} s", remaining / 20 + 1));
    const int32_t stage = WritableState().CurrentRingState.RingIndex;
    WritableState().CurrentRingState.RingIndex = WritableState().Map->RingDatas.Length();
    RunFrames(2);
    EXPECT_EQ(ringTime(), "");
    WritableState().CurrentRingState.RingIndex = stage;
    WritableState().NonFatalMode = true;

    // A ring that shrinks is drawn on both maps at its place and size, and the minimap warns of it.
    GameCore::GameState& writable = WritableState();
    writable.CurrentRingState.Center = {};
    writable.CurrentRingState.Radius = Fix16(14);
    writable.CurrentRingState.Phase = GameCore::RingPhase::Shrink;
    RunFrames(3);
    ASSERT_TRUE(mini.IsShrinking());
    EXPECT_TRUE(Find("Gameplay/Marks/MiniMap/Warning")->IsActive());
    const float shorter = std::min(area.Size.x, area.Size.y);
    const float radius = static_cast<float>(Session()->GameState().CurrentRingState.Radius);
    EXPECT_NEAR(big.RingModule().Material()->GetFloat("_DeadRadius"), radius / shorter, 1e-4f);
    EXPECT_NEAR(mini.RingModule().Material()->GetFloat("_DeadRadius"), 2.5f * radius / shorter, 1e-4f);
    Photograph("hud-minimap-ring");

    auto& bigHider = *big.Owner().GetComponent<UI::HidingHelper>();
    ASSERT_TRUE(bigHider.IsHiding()) << "the big map waits hidden";
    ui.PressKey(Engine::Key::M);
    RunFrames(2);
    EXPECT_FALSE(bigHider.IsHiding()) << "the map key opens the big map";
    // The player's place in whole metres, with a minus sign against its digits and a zero written out.
    const Vec3 placed = VectorHelper::ToVector3(Session()->GameState().PlayerTransforms[0].Position);
    const std::string coordinate = big.Owner().FindChild("Coordinate")->GetComponent<Engine::Text>()->Value();
    int x = 0, z = 0, read = 0;
    ASSERT_EQ(std::sscanf(coordinate.c_str(), "(%d,%d)%n", &x, &z, &read), 2) << coordinate;
    EXPECT_EQ(static_cast<size_t>(read), coordinate.size()) << coordinate;
    EXPECT_EQ(coordinate.find(' '), std::string::npos) << coordinate;
    EXPECT_NEAR(x, placed.x, 1.0f);
    EXPECT_NEAR(z, placed.z, 1.0f);
    Photograph("hud-big-map");
    ui.PressKey(Engine::Key::M);
    RunFrames(2);
    EXPECT_TRUE(bigHider.IsHiding()) << "and closes it again";

    // Watching a player of another team marks that team instead.
    int32_t other = 1;
    while (other < state.Players.Length() && teamOf(other) == teamOf(0))
        ++other;
    ASSERT_LT(other, state.Players.Length());
    Battle()->SwitchSpectating(other);
    RunFrames(3);
    ASSERT_EQ(marks->LocalPlayerIndex(), other);
    expectTeamMarked(mini, other);
    expectTeamMarked(big, other);
    const Vec3 watchedNow = mini.MarkModule()->Find(other)->Owner().LocalPosition();
    EXPECT_NEAR(watchedNow.x, 0, 0.5f);
    EXPECT_NEAR(watchedNow.y, 0, 0.5f);
}

TEST_F(Hud, TheShopAnswersWhetherItIsOpenAndShowsTheWatchedPlayersItemChargeOnTheChargeBar) {
    StartTraining("en", {1280, 720});
    ShopPanel& shop = *Screen()->Shop();
    std::optional<bool> open;
    ShopMessages::IsPanelHiding([&](bool answer) { open = answer; });
    ASSERT_TRUE(open.has_value()) << "the panel answers at once";
    EXPECT_TRUE(*open) << "the shop starts open";

    SceneObject& bar = *Find("Gameplay/ChargeBar");
    ASSERT_FALSE(bar.IsActiveSelf()) << "no charge, no bar";
    const int32_t item = Session()->GameState().PlayerItemSlotStates(0, 0).ItemID;
    ASSERT_GE(item, 0) << "the training player carries an item in its first slot";
    ShopMessages::StartItemCharging(0, 40);
    RunFrames(1);
    ASSERT_TRUE(bar.IsActiveSelf());
    const std::string title = Find("Gameplay/ChargeBar/Title")->GetComponent<Engine::Text>()->Value();
    EXPECT_EQ(title.rfind("Using ", 0), 0u) << title;
    EXPECT_GT(title.size(), std::string("Using ").size()) << "the title names the item";
    ShopMessages::ItemCharging(20);
    RunSeconds(0.5);
    const auto* phase = Find("Gameplay/ChargeBar/Phase")->GetComponent<UI::UIProgressBar>();
    EXPECT_EQ(phase->MaxValue(), 40);
    EXPECT_EQ(phase->CurrentValue(), 20);
    Photograph("hud-item-charge");
    ShopMessages::EndItemCharging(false);
    RunFrames(1);
    EXPECT_FALSE(bar.IsActiveSelf()) << "a finished charge takes the bar away";

    // The shop's button toggles it, and each click takes the remove area and the tip away.
    auto& slots = *Find("Gameplay/Shop/Slots")->GetComponent<UI::HidingHelper>();
    SceneObject& cancel = *Find("Gameplay/Shop/Cancel");
    SceneObject& hint = *Find("Gameplay/Shop/Hint");
    for (const bool openAfter : {false, true}) {
        SCOPED_TRACE(openAfter ? "second click" : "first click");
        cancel.SetActive(true);
        hint.SetActive(true);
        ui.Click("Gameplay/Shop/Toggle");
        ShopMessages::IsPanelHiding([&](bool answer) { open = answer; });
        EXPECT_EQ(*open, openAfter);
        EXPECT_EQ(shop.IsShopOpen(), openAfter);
        EXPECT_EQ(slots.IsHiding(), !openAfter);
        EXPECT_FALSE(cancel.IsActiveSelf());
        EXPECT_FALSE(hint.IsActiveSelf());
    }
    // Hiding it for a drag does not change what the quick-use buttons are told.
    ShopMessages::HidePanel(true);
    ShopMessages::IsPanelHiding([&](bool answer) { open = answer; });
    EXPECT_TRUE(*open);
    EXPECT_TRUE(slots.IsHiding());
}

TEST_F(Hud, TheChargeBarFollowsTheWatchedPlayersActionWhenItsDataAsksForTheBar) {
    StartTraining("en", {1280, 720});
    SceneObject& bar = *Find("Gameplay/ChargeBar");
    ASSERT_FALSE(bar.IsActiveSelf()) << "no charge, no bar";
    const int32_t actionID = Session()->GameState().PlayerActionStates[0].ActionDataID;
    Gameplay::ZQ::GameData::ScriptableActionData* action = nullptr;
    ASSERT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(actionID, action));
    const auto authored = action->EditorData;

    // The player's present action is made a charged one of a single long phase.
    constexpr int32_t kPhaseFrames = 100000;
    action->EditorData.ShowChargeBar = true;
    action->EditorData.ChargePhases = {
        Gameplay::ZQ::GameData::EditorFrameUnit(int64_t{kPhaseFrames} * GameCore::GameConstants::FrameUnitPerFrame)};
    ASSERT_TRUE(RunUntil([&] { return bar.IsActiveSelf(); }, 5)) << "the charged action never showed the bar";
    RunFrames(2);
    const GameCore::ActionState& state = Session()->GameState().PlayerActionStates[0];
    ASSERT_EQ(state.ActionDataID, actionID) << "the player kept its action";
    const auto* phase = Find("Gameplay/ChargeBar/Phase")->GetComponent<UI::UIProgressBar>();
    EXPECT_EQ(phase->MaxValue(), static_cast<float>(action->EditorData.ChargePhases[0].LogicFrame()));
    EXPECT_EQ(phase->CurrentValue(), state.FrameInAction) << "the bar fills with the frames spent in the action";

    // A charged action without phases is an authoring fault: it is named, and the bar is left alone.
    action->EditorData.ChargePhases.clear();
    RunFrames(1);
    const auto errors = TakeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(fmt::format("ChargePhases is Null in ActionData. ActionDataID: {}", actionID)),
              std::string::npos)
        << errors[0];

    // Once the action no longer asks for it, the bar goes.
    action->EditorData = authored;
    RunFrames(1);
    EXPECT_FALSE(bar.IsActiveSelf());
}

TEST_F(Hud, ATeammateIsMarkedOverTheGameViewWithItsDistanceAndItsFightMarkGoesBack) {
    StartTraining("en", {1280, 720});
    // A training of two against one: the player and a mate, and a foe.
    Battle()->StartTraining({{1, 0, 0, "Mate", std::nullopt}, {1, 1, 1, "Foe", std::nullopt}});
    ASSERT_TRUE(RunUntil([] { return Session() && Session()->CurrentFrame() > 2; }, 30));
    RunFrames(2);
    const GameCore::GameState& state = Session()->GameState();
    ASSERT_EQ(state.Players[1].TeamID, state.Players[0].TeamID);
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    ASSERT_EQ(marks.Teammates().size(), 2u);
    EXPECT_EQ(marks.MiniMap()->MarkModule()->Find(2), nullptr) << "the foe is not marked";

    GameViewMark* mate = marks.GameView()->Find(1);
    ASSERT_NE(mate, nullptr);
    EXPECT_TRUE(mate->IsActive());
    ASSERT_NE(marks.GameView()->Find(0), nullptr);
    EXPECT_FALSE(marks.GameView()->Find(0)->IsActive()) << "no marker over the watched player";
    const Vec3 own = VectorHelper::ToVector3(state.PlayerTransforms[0].Position);
    const Vec3 other = VectorHelper::ToVector3(state.PlayerTransforms[1].Position);
    const float distance = glm::distance(own, other);
    std::string label = mate->DistanceText();
    label.erase(0, label.find_first_not_of(' '));
    EXPECT_TRUE(label == fmt::format("{} m", static_cast<int>(distance)) ||
                label == fmt::format("{} m", static_cast<int>(distance + 0.5f)))
        << label << " for " << distance;

    // The mate's fight mark comes back by itself after the frames its configuration gives.
    MarkMessages::UpdateMarkType(Session()->CurrentFrame(), 1, ZQMarkType::Battle);
    EXPECT_EQ(marks.MiniMap()->MarkModule()->Find(1)->SpriteName(), "mark_battle");
    RunFrames(61);
    EXPECT_EQ(marks.MiniMap()->MarkModule()->Find(1)->SpriteName(), "mark_player");
    Photograph("hud-teammate-mark");
}

/// The panels of the battle screen that must each keep to a place of their own.
class HudMarkers : public Hud, public testing::WithParamInterface<Engine::PixelSize> {
protected:
    /// Where the player stands, and the ground's directions ahead of the camera and to its right.
    struct Ground {
        Vec3 Feet, Ahead, Right;
    };

    /// A training on a screen of the test's shape, its bots far away, and the player's ground.
    Ground StartAlone() {
        StartTraining("en", GetParam());
        SendBotsAway();
        RunSeconds(0.5);
        Vec3 ahead = Engine::Camera::Main()->Owner().Forward();
        ahead.y = 0;
        ahead = glm::normalize(ahead);
        return {VectorHelper::ToVector3(Session()->GameState().PlayerTransforms[0].Position), ahead,
                glm::normalize(glm::cross(ahead, Vec3{0, -1, 0}))};
    }
};

TEST_P(HudMarkers, MarkersThatFallTogetherInTheMiddleOrAtAnEdgeEachShowTheirOwnDistance) {
    const Engine::PixelSize size = GetParam();
    const auto [feet, ahead, right] = StartAlone();
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    // Treasures, whose markers follow their places every frame: two a step apart ahead of the player, two in the
    // middle of the screen's side, and two far off to the right and to the left, held at the board's edges.
    const std::vector<Vec3> places{feet + 9.0f * ahead,
                                   feet + 9.0f * ahead + 0.4f * right,
                                   feet + 6.0f * ahead - 7.0f * right,
                                   feet + 6.3f * ahead - 7.2f * right,
                                   feet + 20.0f * ahead + 60.0f * right,
                                   feet + 22.0f * ahead + 61.0f * right,
                                   feet + 12.0f * ahead - 70.0f * right,
                                   feet + 13.0f * ahead - 72.0f * right};
    constexpr int32_t kFirst = 30000001;
    for (size_t i = 0; i < places.size(); ++i)
        MarkMessages::Register(kFirst + static_cast<int32_t>(i), places[i], 0, ZQMarkType::Treature,
                               ZQMarkColorCategory::NotPlayer);
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        size_t shown = 0;
        for (size_t i = 0; i < places.size(); ++i) {
            GameViewMark* mark = marks.GameView()->Find(kFirst + static_cast<int32_t>(i));
            ASSERT_NE(mark, nullptr) << kFirst + static_cast<int32_t>(i);
            shown += mark->Owner().IsActive() ? 1 : 0;
        }
        ASSERT_GE(shown, 4u) << "at least four markers are on the screen";
        ASSERT_NO_FATAL_FAILURE(ExpectMarkersApart(frame));
    }
    Photograph(fmt::format("hud-markers-apart-{}x{}", size.Width, size.Height));
}

TEST_P(HudMarkers, TeammatesAndTreasuresNearAndFarEachShowTheirOwnDistance) {
    const Engine::PixelSize size = GetParam();
    StartTraining("en", size);
    // The player with two mates, and a foe sent away.
    Battle()->StartTraining(
        {{1, 0, 0, "Near", std::nullopt}, {1, 0, 0, "Far", std::nullopt}, {1, 1, 1, "Foe", std::nullopt}});
    ASSERT_TRUE(RunUntil([] { return Session() && Session()->CurrentFrame() > 2; }, 30));
    SendBotsAway(3);
    RunFrames(2);
    Vec3 ahead = Engine::Camera::Main()->Owner().Forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const Vec3 right = glm::normalize(glm::cross(ahead, Vec3{0, -1, 0}));
    const Vec3 feet = VectorHelper::ToVector3(Session()->GameState().PlayerTransforms[0].Position);
    // A mate a step ahead with a treasure at its feet, whose marker stands a head lower and reads another distance; a
    // mate far to the left, held at the left edge with three far treasures there and a near one just inside it.
    const FixVec3 own = Session()->GameState().PlayerTransforms[0].Position;
    const auto fix = [](Vec3 v) { return FixVec3{Fix16(v.x), Fix16(v.y), Fix16(v.z)}; };
    const Vec3 nearMate = feet + 1.0f * ahead, farMate = feet + 10.0f * ahead - 60.0f * right;
    const auto placeMates = [&] {
        GameCore::GameState& state = WritableState();
        state.PlayerTransforms[1].Position = own + fix(nearMate - feet);
        state.PlayerTransforms[2].Position = own + fix(farMate - feet);
    };
    placeMates();
    const std::vector<Vec3> places{nearMate,
                                   feet + 30.0f * ahead + 0.2f * right,
                                   feet + 12.0f * ahead - 62.0f * right,
                                   feet + 20.0f * ahead - 64.0f * right,
                                   feet + 8.0f * ahead - 58.0f * right,
                                   feet + 4.0f * ahead - 6.0f * right};
    constexpr int32_t kFirst = 30000201;
    std::vector<int32_t> ids{1, 2};
    for (size_t i = 0; i < places.size(); ++i) {
        ids.push_back(kFirst + static_cast<int32_t>(i));
        MarkMessages::Register(ids.back(), places[i], 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    }
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    for (int frame = 0; frame < 30; ++frame) {
        placeMates();
        RunFrames();
        for (const int32_t id : ids)
            ASSERT_TRUE(marks.GameView()->Find(id) && marks.GameView()->Find(id)->Owner().IsActive()) << id;
        ASSERT_NO_FATAL_FAILURE(ExpectMarkersApart(frame));
    }
    Photograph(fmt::format("hud-markers-kinds-{}x{}", size.Width, size.Height));
}

// What stands where the minimap is drawn is marked beside the minimap, next to it, rather than at the edge of the
// markers' board by another body; what stands in the clear just beside the minimap, above that board, is marked where
// it stands.
TEST_P(HudMarkers, AMarkerStandsNextToWhatItMarksAndOffTheMinimap) {
    const Engine::PixelSize size = GetParam();
    const auto [feet, ahead, right] = StartAlone();
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    const Engine::UIRect& space = Engine::UIRect::Of(*Find("WorldHud/GameMarks/Live"));
    const Vec2 canvas = Engine::UIRect::Of(Screen()->Owner()).Size();
    // The markers' space has its origin at the canvas's middle, as their placing has it.
    const auto local = [&](const Engine::Rect& area) {
        const Vec2 a = space.ScreenToLocal(area.Min()), b = space.ScreenToLocal(area.Max());
        return Engine::Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    };
    const Engine::Rect minimap = local(Engine::UIRect::Of(*Find("Gameplay/Marks")).ScreenArea());
    // The ground under a point of the markers' space.
    const Engine::Camera& camera = *Engine::Camera::Main();
    const auto ground = [&](Vec2 at) {
        const Engine::Ray ray = camera.ViewportRay(at / canvas + Vec2{0.5f, 0.5f});
        return ray.Origin + ray.Direction * ((feet.y - ray.Origin.y) / ray.Direction.y);
    };
    constexpr int32_t kUnder = 30000301, kBeside = 30000302;
    const Vec2 under = minimap.Center(), beside{minimap.X - 150, minimap.Center().y};
    MarkMessages::Register(kUnder, ground(under), 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    MarkMessages::Register(kBeside, ground(beside), 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    RunFrames(3);
    ASSERT_NO_FATAL_FAILURE(ExpectMarkersApart(0));

    GameViewMark* underMark = marks.GameView()->Find(kUnder);
    GameViewMark* besideMark = marks.GameView()->Find(kBeside);
    ASSERT_TRUE(underMark && underMark->Owner().IsActive() && besideMark && besideMark->Owner().IsActive());
    const Vec2 besideAt{besideMark->Owner().LocalPosition()};
    EXPECT_LT(glm::distance(besideAt, beside), 2.0f) << "a marker in the clear stands where it was put";
    // Off the minimap by the shortest way out: no farther than the minimap's nearest edge and the marker's own size.
    const Vec2 underAt{underMark->Owner().LocalPosition()};
    const Engine::Rect footprint = underMark->Footprint(underAt);
    const float edge =
        std::min({under.x - minimap.X, minimap.XMax() - under.x, under.y - minimap.Y, minimap.YMax() - under.y});
    EXPECT_LE(glm::distance(underAt, under), edge + footprint.Width + footprint.Height)
        << "the marker stands " << glm::distance(underAt, under) << " units from what it marks";
    Photograph(fmt::format("hud-markers-minimap-{}x{}", size.Width, size.Height));
}

TEST_P(HudMarkers, AFarMarkerIsHeldAtTheScreensEdgeOnItsOwnSideAtEveryShape) {
    const Engine::PixelSize size = GetParam();
    const auto [feet, ahead, right] = StartAlone();
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    // Far enough to the side to be off even the widest screen. The marker's board is authored on the 1920 x 1080
    // canvas from x -760 to 440, clear of the party panel on the left and of the buttons on the right, and shrinks by
    // half the marker's 56: a marker held at a side stands 960 - 412 = 548 canvas units from the right edge, or
    // 960 - 732 = 228 from the left one. The panels keep to the screen's edges at every shape, and so does the board.
    constexpr int32_t kRight = 30000101, kLeft = 30000102;
    MarkMessages::Register(kRight, feet + 15.0f * ahead + 80.0f * right, 0, ZQMarkType::Treature,
                           ZQMarkColorCategory::NotPlayer);
    MarkMessages::Register(kLeft, feet + 15.0f * ahead - 80.0f * right, 0, ZQMarkType::Treature,
                           ZQMarkColorCategory::NotPlayer);
    // Only these two: a nearer mark of the arena's own that stood at the same edge would send one of them aside.
    for (int32_t obstacle = 0; obstacle < 64; ++obstacle)
        MarkMessages::Unregister(Gameplay::ZQ::MarkIDBase::ObstacleBase + obstacle);
    RunFrames(3);
    // The canvas is scaled so that 1920 x 1080 fits the screen: a canvas unit is that many pixels.
    const float scale = std::min(static_cast<float>(size.Width) / 1920, static_cast<float>(size.Height) / 1080);
    const std::pair<int32_t, float> cases[] = {{kRight, static_cast<float>(size.Width) - 548 * scale},
                                               {kLeft, 228 * scale}};
    for (const auto& [id, expectedX] : cases) {
        SCOPED_TRACE(id == kRight ? "far to the right" : "far to the left");
        GameViewMark* mark = marks.GameView()->Find(id);
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(mark->Owner().IsActive());
        const Engine::Rect area = Engine::UIRect::Of(mark->Owner()).ScreenArea();
        EXPECT_NEAR(area.Center().x, expectedX, 1.5f) << "on a screen " << size.Width << " pixels wide";
        EXPECT_GE(area.Y, 0);
        EXPECT_LE(area.Y + area.Height, static_cast<float>(size.Height));
    }
    Photograph(fmt::format("hud-markers-far-{}x{}", size.Width, size.Height));
}

// The hint line, a kill's banner and the banner of a wiped team stand over the middle of the fight, where markers
// gather: a marker of what stands under one shows beside it while it is up.
TEST_P(HudMarkers, AMarkerUnderTheHintLineOrABannerStandsBesideIt) {
    const Engine::PixelSize size = GetParam();
    const auto [feet, ahead, right] = StartAlone();
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    AnnounceKill(1, 2);
    TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(10165010), 3);
    Settle(0.3);
    SceneObject& hint = *Find("Gameplay/Announce/Hint");
    SceneObject& banner = *Find("Gameplay/Announce/Banner");
    ASSERT_TRUE(hint.IsActive() && banner.IsActive()) << "both are up";

    const Engine::UIRect& space = Engine::UIRect::Of(*Find("WorldHud/GameMarks/Live"));
    const Vec2 canvas = Engine::UIRect::Of(Screen()->Owner()).Size();
    const Engine::Camera& camera = *Engine::Camera::Main();
    const auto groundUnder = [&](SceneObject& object) {
        const Vec2 at = space.ScreenToLocal(Engine::UIRect::Of(object).ScreenArea().Center());
        const Engine::Ray ray = camera.ViewportRay(at / canvas + Vec2{0.5f, 0.5f});
        return ray.Origin + ray.Direction * ((feet.y - ray.Origin.y) / ray.Direction.y);
    };
    constexpr int32_t kUnderHint = 30000401, kUnderBanner = 30000402;
    MarkMessages::Register(kUnderHint, groundUnder(hint), 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    MarkMessages::Register(kUnderBanner, groundUnder(banner), 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    RunFrames(3);
    for (const int32_t id : {kUnderHint, kUnderBanner}) {
        GameViewMark* mark = marks.GameView()->Find(id);
        ASSERT_TRUE(mark && mark->Owner().IsActive()) << id;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectMarkersApart(0));
    Photograph(fmt::format("hud-markers-announce-{}x{}", size.Width, size.Height));

    // Once they are gone, the banner of a wiped team, lower down over the middle.
    hint.SetActive(false);
    banner.SetActive(false);
    Screen()->ShowTeamWipedUI();
    RunFrames(2);
    SceneObject& wiped = *Find("GameOver/TeamWiped");
    ASSERT_TRUE(wiped.IsActive());
    constexpr int32_t kUnderWiped = 30000403;
    MarkMessages::Register(kUnderWiped, groundUnder(wiped), 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    RunFrames(3);
    GameViewMark* mark = marks.GameView()->Find(kUnderWiped);
    ASSERT_TRUE(mark && mark->Owner().IsActive());
    ASSERT_NO_FATAL_FAILURE(ExpectMarkersApart(1));
    Photograph(fmt::format("hud-markers-team-wiped-{}x{}", size.Width, size.Height));
}

// A foe's plate, shown while it is locked on, stands over its head, where the marker of what it carries or stands on
// would go: that marker shows beside the plate.
TEST_P(HudMarkers, AMarkerUnderAFoesPlateStandsBesideIt) {
    const Engine::PixelSize size = GetParam();
    const auto [feet, ahead, right] = StartAlone();
    Scenes::FindComponent<AIManager>()->StopAll();
    auto& marks = *Find("Gameplay/Marks")->GetComponent<MarkController>();
    auto& plates = *Find("WorldHud/Plates")->GetComponent<PlayerHUDManager>();
    const Vec3 foe = feet + 4.0f * ahead + 2.0f * right;
    for (int frame = 0; frame < 5; ++frame) {
        StandAt(1, foe);
        RunFrames();
    }
    PlayerHUDManager::UpdateHUDLockState(1, true);
    ASSERT_TRUE(RunUntil([&] { return plates.Find(1) && plates.Find(1)->IsDrawn(); }, 5)) << "the plate never showed";
    constexpr int32_t kUnderPlate = 30000501;
    MarkMessages::Register(kUnderPlate, foe + Vec3{0, 1.2f, 0}, 0, ZQMarkType::Treature,
                           ZQMarkColorCategory::NotPlayer);
    RunFrames(3);
    GameViewMark* mark = marks.GameView()->Find(kUnderPlate);
    ASSERT_TRUE(mark && mark->Owner().IsActive());
    std::vector<Engine::Rect> drawn;
    AddDrawnAreas(plates.Find(1)->Owner(), drawn);
    ASSERT_FALSE(drawn.empty());
    for (SceneObject* part : {&mark->Owner(), mark->Owner().FindChild("Distance")})
        for (const Engine::Rect& area : drawn)
            EXPECT_FALSE(Engine::UIRect::Of(*part).ScreenArea().Overlaps(area)) << part->Name() << " under the plate";
    Photograph(fmt::format("hud-markers-plate-{}x{}", size.Width, size.Height));
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, HudMarkers,
                         testing::Values(Engine::PixelSize{1024, 768}, Engine::PixelSize{1280, 720},
                                         Engine::PixelSize{1680, 720}),
                         [](const testing::TestParamInfo<Engine::PixelSize>& shape) {
                             return fmt::format("{}x{}", shape.param.Width, shape.param.Height);
                         });

/// A screen of the test's shape over a training.
class HudScreenShapes : public Hud, public testing::WithParamInterface<Engine::PixelSize> {};

// The rank points' page is read over the battle that goes on: its shade darkens the whole screen, a wide one's sides
// and a tall one's top and bottom too, and not a band of 16:9 in the middle of it.
TEST_P(HudScreenShapes, TheRankPointsPageShadesTheWholeScreen) {
    const Engine::PixelSize size = GetParam();
    StartTraining("en", size);
    SceneObject& page = *Find("EndGame/RankScore");
    page.SetActive(true);
    RunFrames(2);
    const Engine::Rect screen = Engine::UIRect::Of(Screen()->Owner()).ScreenArea();
    ASSERT_NEAR(screen.Width, static_cast<float>(size.Width), 1.0f);
    ASSERT_NEAR(screen.Height, static_cast<float>(size.Height), 1.0f);
    const Engine::Rect shade = Engine::UIRect::Of(*Find("EndGame/RankScore/Shade")).ScreenArea();
    EXPECT_LE(shade.X, screen.X);
    EXPECT_LE(shade.Y, screen.Y);
    EXPECT_GE(shade.XMax(), screen.XMax());
    EXPECT_GE(shade.YMax(), screen.YMax());
    Photograph(fmt::format("hud-rank-points-shade-{}x{}", size.Width, size.Height));
}

INSTANTIATE_TEST_SUITE_P(WideAndTall, HudScreenShapes,
                         testing::Values(Engine::PixelSize{2560, 1080}, Engine::PixelSize{1024, 768},
                                         Engine::PixelSize{900, 1200}),
                         [](const testing::TestParamInfo<Engine::PixelSize>& shape) {
                             return fmt::format("{}x{}", shape.param.Width, shape.param.Height);
                         });

constexpr std::string_view kPanels[] = {"Gameplay/GameTime",   "Gameplay/BattleInfo", "Gameplay/Party",
                                        "Gameplay/TopInfo",    "Gameplay/Marks",      "Gameplay/InfoManager",
                                        "Gameplay/PlayerInfo", "Gameplay/Shop",       "Gameplay/Treasure"};

/// The touch controls, and whether each shows only on demand.
constexpr std::pair<std::string_view, bool> kTouchButtons[] = {
    {"Attack", false},  {"Skill", false}, {"Dodge", false},   {"Guard", false},   {"Ultimate", false},
    {"Item1", false},   {"Item2", false}, {"Item3", false},   {"Item4", false},   {"Map", false},
    {"Options", false}, {"Lock", false},  {"Interact", true}, {"Treasure", true}, {"TreasureList", true}};

/// The desktop's actions with their keys, and whether each shows only on demand.
constexpr std::pair<std::string_view, bool> kKeyButtons[] = {
    {"Attack", false},   {"Skill", false},   {"Dodge", false},   {"Guard", false},
    {"Ultimate", false}, {"Interact", true}, {"Treasure", true}, {"TreasureList", true}};

class HudShapes : public Hud, public testing::WithParamInterface<std::tuple<Engine::PixelSize, std::string, bool>> {
protected:
    HudShapes() {
        const auto& [size, language, touch] = GetParam();
        options.IsTraining = true;
        options.WindowSize = size;
        options.Language = language;
        Engine::DeviceInfo info = Engine::DeviceInfo::Query();
        info.IsHandheld = touch;
        Engine::DeviceInfo::Override(info);
    }
    ~HudShapes() override { Engine::DeviceInfo::Override(std::nullopt); }
};

TEST_P(HudShapes, NoPanelOverlapsAnotherOrLeavesTheScreen) {
    const auto& [size, language, touch] = GetParam();
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Screen() != nullptr; }, 60));
    RunSeconds(3);
    const Engine::Rect screen{0, 0, static_cast<float>(size.Width), static_cast<float>(size.Height)};
    std::vector<std::pair<std::string_view, Engine::Rect>> areas;
    for (const std::string_view path : kPanels) {
        SceneObject* panel = Find(path);
        ASSERT_NE(panel, nullptr) << path;
        const Engine::Rect area = Engine::UIRect::Of(*panel).ScreenArea();
        EXPECT_EQ(screen.Intersection(area).Size(), area.Size()) << path << " leaves the screen";
        for (const auto& [other, otherArea] : areas)
            EXPECT_FALSE(area.Overlaps(otherArea)) << path << " overlaps " << other;
        areas.emplace_back(path, area);
    }
    // The ground around the watched player stays clear: no panel lies over the ground within a few metres of it, where
    // a foe coming from the south stands and where the player's own blows land. A desktop lays its bottom row along the
    // screen's edge; a handheld keeps it above the touch controls, which take that edge.
    PlayerController* hero = nullptr;
    ASSERT_TRUE(Scenes::FindComponent<PlayerControllerManager>()->TryGetPlayerController(
        Battle()->SpectatingPlayerIndex(), hero));
    const Engine::Camera& eye = *Engine::Camera::Main();
    constexpr float kClearMetres = 2.5f;
    const Vec3 feet = hero->Owner().Position();
    Vec2 low = Vec2(eye.WorldToScreen(feet)), high = low;
    for (int step = 0; step < 16; ++step) {
        const float turn = glm::two_pi<float>() * static_cast<float>(step) / 16;
        const Vec2 point = Vec2(eye.WorldToScreen(feet + kClearMetres * Vec3(std::cos(turn), 0, std::sin(turn))));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const Engine::Rect ground = Engine::Rect::FromMinMax(low, high);
    for (const auto& [path, area] : areas)
        EXPECT_TRUE(touch || !area.Overlaps(ground)) << path << " lies over the ground around the watched player";
    // A plate held at the screen's top edge, over a player beyond it, stays under the clock and the top information,
    // which names the same player when it is the last one hit: the two would read as one label.
    Screen()->SetLastHitIndex(1);
    Settle(0.3);
    ASSERT_TRUE(Find("Gameplay/TopInfo")->IsActive());
    PlayerHUD* plate = Scenes::FindComponent<PlayerHUDManager>()->Find(1);
    ASSERT_NE(plate, nullptr);
    // Measured at its full size, whether or not it is shown now.
    plate->Owner().SetLocalScale({1, 1, 1});
    plate->Owner().SetLocalPosition({0, 2000, 0});
    plate->ClampPosition();
    for (const std::string_view path : {"Gameplay/GameTime", "Gameplay/TopInfo"})
        EXPECT_FALSE(
            Engine::UIRect::Of(plate->Owner()).ScreenArea().Overlaps(Engine::UIRect::Of(*Find(path)).ScreenArea()))
            << "a plate at the top edge lies over " << path;
    // A score's label and its value each keep to their side of the chip, however long the label's language makes it.
    for (const std::string_view chip : {"Kills", "Damage", "Teams", "Players"}) {
        const auto areaOf = [&](std::string_view part) {
            return Engine::UIRect::Of(*Find(fmt::format("Gameplay/BattleInfo/{}/{}", chip, part))).ScreenArea();
        };
        EXPECT_FALSE(areaOf("Label").Overlaps(areaOf("Value"))) << chip << "'s label runs into its value";
    }
    // A handheld shows its touch controls and a desktop its actions with their keys, each clear of every panel and of
    // each other; those that the battle shows on demand (a point or a treasure in reach) are shown here to be measured.
    EXPECT_EQ(Find("Gameplay/Controls/OnScreen")->IsActive(), touch);
    EXPECT_EQ(Find("Gameplay/Controls/Keys")->IsActive(), !touch);
    const std::string_view layout = touch ? "OnScreen" : "Keys";
    using Buttons = std::span<const std::pair<std::string_view, bool>>;
    const Buttons buttons = touch ? Buttons(kTouchButtons) : Buttons(kKeyButtons);
    // Those shown on demand get their names as they are first shown.
    for (const auto& [button, onDemand] : buttons) {
        if (onDemand)
            Find(fmt::format("Gameplay/Controls/{}/{}", layout, button))->SetActive(true);
    }
    RunFrames(2);
    std::vector<std::pair<std::string_view, Engine::Rect>> controls;
    for (const auto& [button, onDemand] : buttons) {
        SceneObject* control = Find(fmt::format("Gameplay/Controls/{}/{}", layout, button));
        ASSERT_NE(control, nullptr) << button;
        if (onDemand) {
            control->SetActive(true);
            Screen()->Owner().GetComponent<Engine::Canvas>()->UpdateLayout();
        }
        ASSERT_TRUE(control->IsActive()) << button;
        const Engine::Rect area = Engine::UIRect::Of(*control).ScreenArea();
        EXPECT_EQ(screen.Intersection(area).Size(), area.Size()) << button << " leaves the screen";
        for (const auto& [path, panelArea] : areas)
            EXPECT_FALSE(area.Overlaps(panelArea)) << button << " overlaps " << path;
        for (const auto& [other, otherArea] : controls)
            EXPECT_FALSE(area.Overlaps(otherArea)) << button << " overlaps " << other;
        controls.emplace_back(button, area);
        // A key's hint sits on its action's button without hiding a letter of the action's name.
        SceneObject* named = touch ? nullptr : Find(fmt::format("Gameplay/Controls/Keys/{}/Label", button));
        if (!named)
            continue;
        auto* label = named->GetComponent<Engine::Text>();
        ASSERT_NE(label, nullptr) << button;
        const Engine::Rect box = label->LayoutRect().ScreenArea();
        const Engine::Vec2 ink = label->CurrentLayout().Size() * box.Size() / label->LayoutRect().Size();
        const Engine::Rect letters =
            Engine::Rect::FromMinSize(box.Center() - glm::min(ink, box.Size()) / 2.0f, glm::min(ink, box.Size()));
        const Engine::Rect hint =
            Engine::UIRect::Of(*Find(fmt::format("Gameplay/Controls/Keys/{}/Hint", button))).ScreenArea();
        EXPECT_FALSE(hint.Overlaps(letters)) << button << "'s key hint covers its name";
    }
    // What a fight puts up over the middle on demand, shown here to be measured: the charge bar, a downed player's
    // waiting notice, the announcements with their hint line and the place of the pop-up messages.
    std::vector<std::pair<std::string_view, Engine::Rect>> overlays;
    for (const std::string_view path : {"Gameplay/Announce", "Gameplay/ChargeBar", "Gameplay/Notices",
                                        "GameOver/WaitForHelp", "GameOver/WaitForHelp/Panel"}) {
        SceneObject* overlay = Find(path);
        ASSERT_NE(overlay, nullptr) << path;
        overlay->SetActive(true);
        Screen()->Owner().GetComponent<Engine::Canvas>()->UpdateLayout();
        const Engine::Rect area = Engine::UIRect::Of(*overlay).ScreenArea();
        EXPECT_EQ(screen.Intersection(area).Size(), area.Size()) << path << " leaves the screen";
        for (const auto& [other, otherArea] : areas)
            EXPECT_FALSE(area.Overlaps(otherArea)) << path << " overlaps " << other;
        for (const auto& [other, otherArea] : controls)
            EXPECT_FALSE(area.Overlaps(otherArea)) << path << " overlaps " << other;
        for (const auto& [other, otherArea] : overlays)
            EXPECT_FALSE(area.Overlaps(otherArea)) << path << " overlaps " << other;
        overlays.emplace_back(path, area);
    }
    // A spectator's bar lies under the bottom row, which then shows the watched player's bars.
    for (const std::string_view path : {"Spectator/Controls"}) {
        SceneObject* spectating = Find(path);
        ASSERT_NE(spectating, nullptr) << path;
        spectating->SetActive(true);
        Screen()->Owner().GetComponent<Engine::Canvas>()->UpdateLayout();
        const Engine::Rect area = Engine::UIRect::Of(*spectating).ScreenArea();
        for (const std::string_view row : {"Gameplay/PlayerInfo", "Gameplay/Shop", "Gameplay/Treasure"})
            EXPECT_FALSE(area.Overlaps(Engine::UIRect::Of(*Find(row)).ScreenArea())) << path << " covers " << row;
        spectating->SetActive(false);
    }
    Photograph(fmt::format("hud-{}x{}-{}-{}", size.Width, size.Height, language, touch ? "touch" : "keys"));

    // A wiped team watches the rest of the battle from the end screen's spectator page: the controls are away, and
    // that screen's buttons, the spectator's bar and the watched player's bottom row each keep a place of their own.
    Screen()->ShowSpectatorUI(true);
    Screen()->InitializeGameEndUI({false, 3, {}});
    Screen()->ShowEndGameUI(EndGameToggleType::Spectator, false);
    RunFrames(3);
    EXPECT_FALSE(Find("Gameplay/Controls")->IsActive()) << "the controls stay over the end screen's spectator page";
    std::vector<std::pair<std::string, Engine::Rect>> endPage;
    for (const char* path : {"Spectator/Controls", "Spectator/Controls/Options", "Spectator/Controls/Prev",
                             "Spectator/Controls/Next", "Gameplay/PlayerInfo", "Gameplay/Shop", "Gameplay/Treasure"})
        endPage.emplace_back(path, Engine::UIRect::Of(*Find(path)).ScreenArea());
    SceneObject& bar = *Find("EndGame/Bar");
    for (int i = 0; i < bar.ChildCount(); ++i) {
        if (bar.Child(i).IsActiveSelf())
            endPage.emplace_back("EndGame/Bar/" + bar.Child(i).Name(), Engine::UIRect::Of(bar.Child(i)).ScreenArea());
    }
    for (size_t i = 0; i < endPage.size(); ++i) {
        const auto& [path, area] = endPage[i];
        EXPECT_EQ(screen.Intersection(area).Size(), area.Size()) << path << " leaves the screen";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(area.Overlaps(endPage[j].second)) << path << " overlaps " << endPage[j].first;
    }
    Photograph(
        fmt::format("hud-end-spectating-{}x{}-{}-{}", size.Width, size.Height, language, touch ? "touch" : "keys"));

    // The result page covers the battle, which keeps its layout for when the player turns back to it.
    const Engine::Vec2 lifted = Engine::UIRect::Of(*Find("Gameplay/PlayerInfo")).Offset();
    ui.Click("EndGame/Bar/Result");
    RunFrames(2);
    EXPECT_TRUE(Find("Gameplay/Controls")->IsActiveSelf());
    ui.Click("EndGame/Bar/Spectate");
    RunFrames(2);
    EXPECT_EQ(Engine::UIRect::Of(*Find("Gameplay/PlayerInfo")).Offset(), lifted) << "lifted once, however often turned";
}

INSTANTIATE_TEST_SUITE_P(ThreeShapesTwoLanguages, HudShapes,
                         testing::Combine(testing::Values(Engine::PixelSize{1024, 768}, Engine::PixelSize{1280, 720},
                                                          Engine::PixelSize{1680, 720}),
                                          testing::Values(std::string("en"), std::string("cn")), testing::Bool()));

/// Everything that the fight can put up at once: plates, numbers, a feed line, an announcement and a hint. A battle
/// boots once a process, so each shape is a test of its own.
void PhotographTheFight(Hud& test, const char* language, const char* shape, Engine::PixelSize size) {
    test.StartTraining(language, size);
    for (int32_t bot = 1; bot < 4; ++bot) {
        PlayerHUDManager::UpdateHUDHitState(bot);
        PlayerHUD* plate = Scenes::FindComponent<PlayerHUDManager>()->Find(bot);
        ASSERT_NE(plate, nullptr) << bot;
        UIFloatDamage::PlayFloatDamage(-120, plate->FollowTarget(), false, true, FloatDamageType::Damage);
    }
    BattleManager& battle = *Scenes::FindComponent<BattleManager>();
    InfoManager::PlayKillLog({battle.GetPlayerName(1), "kill_brawler", battle.GetPlayerName(2)});
    AnnounceKill(1, 2);
    TopInfoGroup::SendHintInfo(UI::LocalizeUtility::GetLocalize(10165007, {"30"}), 3);
    Scenes::FindComponent<UIBattle>()->SetLastHitIndex(1);
    test.Settle(0.3);
    Hud::Photo(fmt::format("hud-{}-{}", language, shape));
}

TEST_F(Hud, TheFightFitsAFourByThreeScreenInEnglish) {
    PhotographTheFight(*this, "en", "4x3", {1024, 768});
}

TEST_F(Hud, EachActionShowsItsKeyAndTheKeysFollowARebindingOnTheSettingsKeysPage) {
    ASSERT_NO_FATAL_FAILURE(StartTraining("en", {1280, 720}));
    const auto key = [&](const std::string& element) {
        SceneObject* text = Find(element + "/Hint/Key");
        return text && text->IsActive() ? text->GetComponent<Engine::Text>()->Value() : "";
    };
    const auto icon = [&](const std::string& element) {
        SceneObject* image = Find(element + "/Hint/Icon");
        return image && image->IsActive() ? image->GetComponent<UI::AtlasImage>()->GetSpriteName() : "";
    };
    const std::string keys = "Gameplay/Controls/Keys/";
    const std::pair<std::string, std::string> shipped[] = {
        {keys + "Dodge", "Space"},          {keys + "Guard", "Q"},
        {keys + "Ultimate", "P"},           {"Gameplay/Shop/Slots/Slot0", "1"},
        {"Gameplay/Shop/Slots/Slot3", "4"}, {"Gameplay/Marks", "M"}};
    for (const auto& [element, shown] : shipped)
        EXPECT_EQ(key(element), shown) << element;
    EXPECT_EQ(icon(keys + "Attack"), "key_mouse_left") << "a mouse button shows as a picture";
    EXPECT_EQ(key(keys + "Attack"), "") << "and not as its name as well";
    EXPECT_EQ(icon(keys + "Skill"), "key_mouse_right");
    EXPECT_FALSE(ui.IsShown("Gameplay/Controls/OnScreen")) << "a desktop has no touch controls";

    // The Keys page lists the keyboard's own keys of the actions that a mouse button leads, and the lock, the
    // treasure list and the settings.
    ui.PressKey(Engine::Key::Escape);
    RunSeconds(0.5);
    ui.Click("HotKeyTab");
    RunFrames(2);
    EXPECT_EQ(ui.TextOf("AttackKey/KeyLabel"), "U");
    EXPECT_EQ(ui.TextOf("SkillKey/KeyLabel"), "O");
    for (const auto& [row, shown] : {std::pair{"Lock", "F"}, {"Treasure", "T"}, {"ShowOptions", "Escape"}})
        EXPECT_EQ(ui.TextOf(std::string(row) + "/KeyLabel"), shown) << row;

    // Dodge takes Q, and guard the space bar that dodge had: both hints follow at once.
    ui.Click("Dodge/Key");
    ui.PressKey(Engine::Key::Q);
    RunFrames(2);
    ui.Click("UseItem1/Key");
    ui.PressKey(Engine::Key::Digit7);
    RunFrames(2);
    ui.PressKey(Engine::Key::Escape);
    RunSeconds(0.5);
    ASSERT_FALSE(Screen()->OptionUI()->Owner().IsActiveSelf());
    EXPECT_EQ(key(keys + "Dodge"), "Q");
    EXPECT_EQ(key(keys + "Guard"), "Space");
    EXPECT_EQ(key("Gameplay/Shop/Slots/Slot0"), "7");
    Photograph("hud-key-hints-rebound");
}

TEST_F(Hud, TheFightFitsAWideScreenInChinese) {
    PhotographTheFight(*this, "zh", "21x9", {1680, 720});
}

TEST_F(Hud, TheFightFitsASixteenByNineScreenInEnglish) {
    PhotographTheFight(*this, "en", "16x9", {1280, 720});
}

} // namespace
} // namespace Dravik::ZQ
