#include "battle/state/GameState.h"
#include "client/effects/EffectAnchor.h"
#include "client/hud/UIBattle.h"
#include "client/input/BattleInputManager.h"
#include "client/input/touch/MobileController.h"
#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/session/LocalGameSession.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/SoulViews.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WalkableSurface.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "tests/e2e/TwoCopySession.h"
#include "tests/support/e2e/AppTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Dravik::ZQ {
namespace {

using TestSessions::kBrawler;
using TestSessions::TwoCopySession;

/// Where the arena's first resurrect shrine takes a player who stands on it.
const FixVec3 kShrine{Fix16(-18.9f), Fix16::Zero, Fix16(-13.9f)};

/// A rescue at the arena's shrine in a match of two teams of two brawlers: the player and 1 against 2 and 3.
class Rescue : public Testing::AppTest {
protected:
    static BattleManager* Battle() { return Scenes::FindComponent<BattleManager>(); }
    static UIBattle* Screen() { return Scenes::FindComponent<UIBattle>(); }
    static SceneObject& Find(std::string_view path) { return *Screen()->Owner().FindChild(path); }
    static std::string TextOf(std::string_view path) { return Find(path).GetComponent<Engine::Text>()->Value(); }

    void Start() {
        options.IsTraining = true;
        options.Language = "en";
        options.WindowSize = {1280, 720};
        Boot();
        ASSERT_TRUE(RunUntil([] { return Battle() && Battle()->ActiveGameSession() && Screen(); }, 60));
        session = std::make_shared<TwoCopySession>(
            Battle()->ActiveGameSession()->PlayerCustomDatas(),
            TwoCopySession::Roster{{kBrawler, 0}, {kBrawler, 0}, {kBrawler, 1}, {kBrawler, 1}}, 2);
        Battle()->StartGame(session);
        ASSERT_EQ(Battle()->ActiveGameSession(), session.get());
        ASSERT_TRUE(RunUntil(
            [&] {
                Frame();
                for (int32_t player = 0; player < 4; ++player)
                    if (Phase(player) != GameCore::LifePhase::Alive)
                        return false;
                return true;
            },
            30));
        RunSeconds(1);
        // The others stand well away from the shrine, out of the fight.
        session->Edit([](GameCore::GameState& state) {
            state.NonFatalMode = false;
            state.PlayerTransforms[3].Position = {Fix16(16), Fix16::Zero, Fix16(10)};
        });
    }

    void Frame() {
        session->Step(1);
        for (const GameCore::HitEvent& hit : session->GameState().HitEventBuffer)
            hits.emplace_back(hit.SourcePlayerIndex, hit.TargetPlayerIndex);
        RunFrames();
    }
    /// The views and the camera catch up with a player put somewhere else, while the battle waits.
    void Settle() { RunSeconds(1.5); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    GameCore::LifePhase Phase(int32_t player) const {
        return session->GameState().PlayerCharacterStates[player].LifePhase;
    }
    bool WasHit(int32_t source, int32_t target) const {
        return std::find(hits.begin(), hits.end(), std::pair{source, target}) != hits.end();
    }

    /// Enemy 2 turns up in front of `target` and jabs until it has struck, and, with `fatal`, until `target` falls.
    void Jab(int32_t target, bool fatal) {
        session->Edit([&](GameCore::GameState& state) {
            const float radians = static_cast<float>(state.PlayerTransforms[2].Rotation);
            state.PlayerTransforms[2].Position =
                state.PlayerTransforms[target].Position -
                FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
            if (fatal)
                state.PlayerCharacterStates[target].HP = 1;
        });
        hits.clear();
        const auto done = [&] { return fatal ? Phase(target) == GameCore::LifePhase::Dead : WasHit(2, target); };
        for (int tries = 0; tries < 10 && !done(); ++tries) {
            Input(2, GameCore::InputEventType::ButtonInput, GameCore::CompositeButtonCode::Attack);
            for (int i = 0; i < 25 && !done(); ++i)
                Frame();
        }
        ASSERT_TRUE(WasHit(2, target)) << "the enemy never struck " << target;
        ASSERT_TRUE(done()) << target << " never fell";
    }

    void Input(int32_t player, GameCore::InputEventType type,
               GameCore::CompositeButtonCode buttons = GameCore::CompositeButtonCode::None) {
        const int64_t next = session->CurrentFrame() + 1;
        GameCore::InputEvent input{};
        input.PlayerIndex = player;
        input.Frame = next;
        input.Type = type;
        input.Buttons = buttons;
        session->Send(input);
        if (type == GameCore::InputEventType::ButtonInput) {
            input.Frame = next + 2;
            input.Buttons = GameCore::CompositeButtonCode::None;
            session->Send(input);
        }
    }

    /// `carrier` walks over `fallen`'s soul and takes it along.
    void TakeSoul(int32_t carrier, int32_t fallen) {
        const GameCore::PlayerSoulState soul = session->GameState().PlayerSoulStates[fallen];
        ASSERT_TRUE(soul.Available) << "a team with a player standing keeps its fallen one's soul";
        session->Edit([&](GameCore::GameState& state) { state.PlayerTransforms[carrier].Position = soul.Position; });
        ASSERT_TRUE(RunUntil(
            [&] {
                Frame();
                return session->GameState().PlayerSoulStates[fallen].PossessedPlayerID == carrier;
            },
            5))
            << "the soul was never taken";
    }

    /// `player` asks the shrine it stands on to bring its team back, until the charge starts.
    void CallAtTheShrine(int32_t player) {
        const auto charging = [&] { return session->GameState().PlayerInteractChargingStates[player].IsCharging; };
        // The player may still be reeling from a blow; the call waits until it stands.
        for (int tries = 0; tries < 10 && !charging(); ++tries) {
            Input(player, GameCore::InputEventType::Interact);
            for (int i = 0; i < 20 && !charging(); ++i)
                Frame();
        }
        ASSERT_TRUE(charging()) << player << " never began to charge";
    }

    /// Where a player stands on the screen: from its feet up to the anchor of its plate, a third as wide as tall.
    static Engine::Rect ScreenAreaOf(int32_t player) {
        PlayerController* view = nullptr;
        if (!Scenes::FindComponent<PlayerControllerManager>()->TryGetPlayerController(player, view) || !view ||
            !view->AvatarAvailable())
            return {};
        const Engine::Camera& eye = *Engine::Camera::Main();
        const Vec3 feet = eye.WorldToScreen(view->Owner().Position());
        const Vec3 top = eye.WorldToScreen(view->Anchor()->A_HUD()->Position());
        const float half = (top.y - feet.y) / 6;
        return Engine::Rect::FromMinMax({feet.x - half, feet.y}, {feet.x + half, top.y});
    }

    std::shared_ptr<TwoCopySession> session;
    std::vector<std::pair<int32_t, int32_t>> hits;
};

/// A training battle of the shipped arena in which two bots fight beside the player against a third: the game's own
/// input, keys and a finger, walks the player to a fallen teammate's soul and calls it back at the shrine.
class RescueInTraining : public Testing::AppTest {
protected:
    static BattleManager* Battle() { return Scenes::FindComponent<BattleManager>(); }
    static UIBattle* Screen() { return Scenes::FindComponent<UIBattle>(); }
    static GameCore::GameState& State() {
        return dynamic_cast<LocalGameSession&>(*Battle()->ActiveGameSession()).GameInstance()->GameState();
    }
    static GameCore::LifePhase Phase(int32_t player) { return State().PlayerCharacterStates[player].LifePhase; }
    static Vec2 Ground(const FixVec3& at) { return {static_cast<float>(at.X), static_cast<float>(at.Z)}; }

    void Start() {
        options.IsTraining = true;
        options.Language = "en";
        options.WindowSize = {1280, 720};
        Boot();
        // The course's first two sparring partners join the player's team, before the course starts.
        const auto bots = Engine::Resources::Find<OfflineAIGameData>("gamedata/bots/TrainingBots");
        ASSERT_NE(bots, nullptr);
        ASSERT_EQ(bots->AIDatas.size(), 3u);
        for (const size_t teammate : {0u, 1u})
            bots->AIDatas[teammate].TeamID = 0;
        ASSERT_TRUE(RunUntil([] { return Battle() && Battle()->ActiveGameSession() && Screen(); }, 60));
        RunSeconds(1);
        ASSERT_EQ(State().Players.Length(), 4);
        ASSERT_EQ(State().Players[1].TeamID, State().Players[0].TeamID) << "a bot fights beside the player";
        ASSERT_NE(State().Players[3].TeamID, State().Players[0].TeamID);
    }

    /// The open shrines, on the ground with the reach of their call, the nearest to the player first.
    static std::vector<std::pair<Vec2, float>> Shrines() {
        const GameCore::GameState& state = State();
        const Vec2 player = Ground(state.PlayerTransforms[0].Position);
        std::vector<std::pair<Vec2, float>> shrines;
        for (const GameCore::Entity entity : state.ResurrectPointStore) {
            const auto shrine = state.ResurrectPointStore.GetComponentDataOrZero(entity);
            if (!shrine.IsOpen)
                continue;
            const auto point = state.InteractPointStore.GetComponentDataOrZero(shrine.ActivatePointEntityIndex);
            shrines.emplace_back(Ground(point.Position), static_cast<float>(point.Radius));
        }
        std::ranges::sort(shrines, {}, [&](const auto& shrine) { return glm::length(shrine.first - player); });
        return shrines;
    }

    /// The ground's way from the player to `target`, corner by corner, the target last.
    static std::vector<Vec2> WayTo(Vec2 target) {
        std::vector<Vec2> corners;
        const FixVec3 from = State().PlayerTransforms[0].Position;
        const float height = static_cast<float>(from.Y);
        if (const auto ground = Engine::WalkableSurface::Current()) {
            const auto start =
                ground->NearestPoint({static_cast<float>(from.X), height, static_cast<float>(from.Z)}, 3);
            const auto end = ground->NearestPoint({target.x, height, target.y}, 3);
            if (start && end)
                for (const Vec3& corner : ground->FindPath(*start, *end))
                    corners.emplace_back(corner.x, corner.z);
        }
        if (!corners.empty())
            corners.erase(corners.begin());
        corners.push_back(target);
        return corners;
    }

    /// Walks the player along the ground's way to `target`, until it stands within `reach` of it.
    bool WalkAlongTo(Vec2 target, float reach, double seconds) {
        const std::vector<Vec2> corners = WayTo(target);
        size_t next = 0;
        return WalkTo(
            [&] {
                const Vec2 at = Ground(State().PlayerTransforms[0].Position);
                while (next + 1 < corners.size() && glm::length(corners[next] - at) < 0.5f)
                    ++next;
                return next + 1 < corners.size() ? corners[next] : target;
            },
            [&] { return glm::length(target - Ground(State().PlayerTransforms[0].Position)) < reach; }, seconds);
    }

    /// Holds the movement keys that walk the player towards `target` from where the camera looks, until it stands
    /// within `reach` or `seconds` have passed.
    bool WalkTo(const std::function<Vec2()>& target, float reach, double seconds) {
        return WalkTo(
            target, [&] { return glm::length(target() - Ground(State().PlayerTransforms[0].Position)) < reach; },
            seconds);
    }

    /// Holds the movement keys that walk the player towards `towards` from where the camera looks, until `arrived`.
    bool WalkTo(const std::function<Vec2()>& towards, const std::function<bool()>& arrived, double seconds) {
        std::map<Engine::Key, bool> held;
        const auto hold = [&](Engine::Key key, bool down) {
            if (held[key] != down)
                Engine::Devices::Get().Post(Engine::KeyEvent{key, down});
            held[key] = down;
        };
        // A player held up by a wall steps aside for a while, to either side in turn.
        int frame = 0;
        int sidestep = 0;
        float side = 1;
        Vec2 lastCheck = Ground(State().PlayerTransforms[0].Position);
        const bool done = RunUntil(
            [&] {
                // The arena's traps may sting on the way, but the walk is not to end there, nor the far teammate's
                // wait.
                for (const int32_t spared : {0, 2})
                    State().PlayerCharacterStates[spared].HP = State().PlayerCharacterStates[spared].MaxHP;
                const Vec2 at = Ground(State().PlayerTransforms[0].Position);
                const Vec2 way = towards() - at;
                const bool there = arrived();
                if (++frame % 30 == 0) {
                    if (sidestep == 0 && glm::length(at - lastCheck) < 0.3f) {
                        sidestep = 40;
                        side = -side;
                    }
                    lastCheck = at;
                }
                // The keys move the player as the camera faces: W away from it, D to its right.
                const float yaw = glm::radians(Battle()->InputManager()->RotationValue().x);
                const Vec2 ahead{std::sin(yaw), std::cos(yaw)};
                const Vec2 right{ahead.y, -ahead.x};
                Vec2 along = there || glm::length(way) < 1e-3f ? Vec2{0, 0} : glm::normalize(way);
                if (sidestep > 0 && !there) {
                    --sidestep;
                    along = Vec2{-along.y, along.x} * side;
                }
                hold(Engine::Key::W, glm::dot(along, ahead) > 0.38f);
                hold(Engine::Key::S, glm::dot(along, ahead) < -0.38f);
                hold(Engine::Key::D, glm::dot(along, right) > 0.38f);
                hold(Engine::Key::A, glm::dot(along, right) < -0.38f);
                return there;
            },
            seconds);
        for (const Engine::Key key : {Engine::Key::W, Engine::Key::A, Engine::Key::S, Engine::Key::D})
            hold(key, false);
        RunFrames(2);
        return done;
    }
};

TEST_F(RescueInTraining, ATeammateStruckDownByTheBotsIsCarriedToTheShrineAndCalledBackByTheInteractKey) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Training keeps everyone standing; this one lets a blow be fatal, and the first teammate is worn down to its last
    // hit point, so that the foe's next blow fells it.
    GameCore::GameState& state = State();
    state.NonFatalMode = false;
    // The foe turns up at the teammate's side and the other teammate keeps far off; the bots fight it out, and the
    // foe is set on the teammate again now and then. The foe does not tire and the player and the other teammate are
    // spared, so that the fight can only end with the teammate down.
    state.PlayerTransforms[3].Position =
        state.PlayerTransforms[1].Position + FixVec3{Fix16(2), Fix16::Zero, Fix16::Zero};
    state.PlayerTransforms[2].Position =
        state.PlayerTransforms[1].Position + FixVec3{Fix16(40), Fix16::Zero, Fix16::Zero};
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A foe that has not struck home for a while is set facing the teammate, and jabs.
            GameCore::GameState& now = State();
            if (++frame % 180 == 0) {
                const float radians = static_cast<float>(now.PlayerTransforms[3].Rotation);
                now.PlayerTransforms[3].Position =
                    now.PlayerTransforms[1].Position -
                    FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
                IGameSession& session = *Battle()->ActiveGameSession();
                GameCore::InputEvent jab{};
                jab.PlayerIndex = 3;
                jab.Type = GameCore::InputEventType::ButtonInput;
                jab.Frame = session.CurrentFrame() + 1;
                jab.Buttons = GameCore::CompositeButtonCode::Attack;
                session.SubmitInput(jab);
                jab.Frame += 2;
                jab.Buttons = GameCore::CompositeButtonCode::None;
                session.SubmitInput(jab);
            }
            GameCore::CharacterState& teammate = State().PlayerCharacterStates[1];
            teammate.HP = std::min(teammate.HP, 1);
            for (const int32_t spared : {0, 2, 3})
                State().PlayerCharacterStates[spared].HP = State().PlayerCharacterStates[spared].MaxHP;
            return Phase(1) == GameCore::LifePhase::Dead;
        },
        120))
        << "the teammate never fell";
    ASSERT_EQ(Phase(0), GameCore::LifePhase::Alive);
    // The fight is over for the others: the bots stand, so that the walk to the shrine is the player's alone.
    Scenes::FindComponent<AIManager>()->StopAll();
    // The soul lies free, or the player stood near enough where the teammate fell to have taken it already.
    ASSERT_TRUE(RunUntil(
        [&] {
            const GameCore::PlayerSoulState& soul = State().PlayerSoulStates[1];
            return soul.Available || soul.PossessedPlayerID == 0;
        },
        10))
        << "no soul to carry; it is carried by " << State().PlayerSoulStates[1].PossessedPlayerID;

    // The player walks over the soul, which goes along with it, and on to the shrine.
    ASSERT_TRUE(WalkTo([&] { return Ground(State().PlayerSoulStates[1].Position); }, 0.6f, 60)) << "never reached it";
    ASSERT_TRUE(RunUntil([&] { return State().PlayerSoulStates[1].PossessedPlayerID == 0; }, 5))
        << "the soul was not taken";
    // The shrines' stones keep a player off them from some sides: the player tries the nearest shrine from one side
    // after another, walking round to a few steps off it first, and then the next shrine.
    const auto shrines = Shrines();
    ASSERT_FALSE(shrines.empty()) << "the arena has no open shrine";
    const auto onShrine = [&] {
        const Vec2 at = Ground(State().PlayerTransforms[0].Position);
        return std::ranges::any_of(
            shrines, [&](const auto& shrine) { return glm::length(shrine.first - at) < shrine.second * 0.7f; });
    };
    for (const auto& [shrine, reach] : shrines) {
        for (int side = 0; side < 8 && !onShrine(); ++side) {
            const float angle = glm::radians(45.0f * static_cast<float>(side));
            const Vec2 step{std::sin(angle), std::cos(angle)};
            if (WalkAlongTo(shrine + step * 3.5f, 0.6f, 15))
                WalkTo([&] { return shrine; }, reach * 0.6f, 6);
        }
    }
    ASSERT_TRUE(onShrine()) << "never reached a shrine";
    Photograph("rescue-training-at-shrine");

    // The interact key asks the shrine; the charge bar fills and the teammate rises.
    ASSERT_TRUE(RunUntil(
        [&] {
            ui.PressKey(Engine::Key::E);
            RunFrames(10);
            return State().PlayerInteractChargingStates[0].IsCharging;
        },
        10))
        << "the shrine never began to call";
    RunFrames(10);
    EXPECT_TRUE(Screen()->Owner().FindChild("Gameplay/ChargeBar")->IsActive()) << "the bar shows the call";
    Photograph("rescue-training-charge");
    ASSERT_TRUE(RunUntil([&] { return Phase(1) == GameCore::LifePhase::Alive; }, 30)) << "the teammate never rose";
    EXPECT_GT(State().PlayerCharacterStates[1].HP, 0);
    RunSeconds(1);
    Photograph("rescue-training-risen");

    // Now the player falls, with both teammates standing: it watches one of them, and a finger on the spectator's next
    // control turns to the other.
    State().PlayerCharacterStates[0].HP = 0;
    SceneObject& next = *Screen()->Owner().FindChild("Spectator/Controls/Next");
    ASSERT_TRUE(RunUntil([&] { return next.IsActive() && Battle()->SpectatingPlayerIndex() != 0; }, 10))
        << "the fallen player watches a teammate";
    RunSeconds(1);
    const int32_t watched = Battle()->SpectatingPlayerIndex();
    EXPECT_EQ(State().Players[watched].TeamID, State().Players[0].TeamID);
    const Vec2 at = Engine::UIRect::Of(next).ScreenArea().Center();
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, at});
    RunFrames(3);
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, at});
    ASSERT_TRUE(RunUntil([&] { return Battle()->SpectatingPlayerIndex() != watched; }, 2))
        << "the next control watches the other teammate";
    EXPECT_EQ(State().Players[Battle()->SpectatingPlayerIndex()].TeamID, State().Players[0].TeamID);
    RunSeconds(1);
    Photograph("rescue-training-watching-next");
}

/// The touch controls of a handheld show the interact button.
class RescueOnAHandheld : public Rescue {
protected:
    RescueOnAHandheld() {
        Engine::DeviceInfo info = Engine::DeviceInfo::Query();
        info.IsHandheld = true;
        Engine::DeviceInfo::Override(info);
    }
    ~RescueOnAHandheld() override { Engine::DeviceInfo::Override(std::nullopt); }
};

TEST_F(RescueOnAHandheld, TheInteractButtonShowsTheShrineAndAFingerOnItCallsTheCarriedTeammateBack) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SceneObject& button = Find("Gameplay/Controls/OnScreen/Interact");
    auto& interact = *button.GetComponent<MobileActionBtnInteract>();
    const auto icon = [&] { return button.FindChild("Icon")->GetComponent<UI::AtlasImage>()->GetSpriteName(); };
    EXPECT_FALSE(button.IsActiveSelf()) << "away from every point there is nothing to interact with";

    // At a rail station the button shows the ride, ready to be taken.
    std::optional<FixVec3> station;
    const auto& points = session->GameState().InteractPointStore;
    for (const GameCore::Entity entity : points) {
        const auto point = points.GetComponentDataOrZero(entity);
        if (point.InteractTargetType == GameCore::InteractTargetType::TransferPoint && !station)
            station = point.Position;
    }
    ASSERT_TRUE(station.has_value()) << "the arena has a rail";
    session->Edit([&](GameCore::GameState& state) { state.PlayerTransforms[0].Position = *station; });
    ASSERT_TRUE(RunUntil(
        [&] {
            Frame();
            return button.IsActiveSelf();
        },
        5))
        << "standing at the station shows the button";
    EXPECT_EQ(icon(), "RailStation");
    EXPECT_TRUE(interact.Usable());
    Settle();
    Photograph("rescue-touch-button-rail");

    // The teammate falls to the enemy's blows; its soul stays where it fell.
    ASSERT_NO_FATAL_FAILURE(Jab(1, true));
    session->Edit([](GameCore::GameState& state) {
        state.PlayerTransforms[2].Position = {Fix16(16), Fix16::Zero, {}};
    });

    // At the shrine without the soul, the button names the shrine but cannot be used.
    session->Edit([](GameCore::GameState& state) { state.PlayerTransforms[0].Position = kShrine; });
    ASSERT_TRUE(RunUntil(
        [&] {
            Frame();
            return button.IsActiveSelf();
        },
        5))
        << "standing at the shrine shows the button";
    Settle();
    EXPECT_EQ(icon(), "Shrine");
    EXPECT_FALSE(interact.Usable()) << "nobody's soul is carried";
    EXPECT_TRUE(button.FindChild("Disabled")->IsActiveSelf());
    Photograph("rescue-touch-button-greyed");

    // With the teammate's soul on its back the player comes again, and the button is there to be pressed.
    ASSERT_NO_FATAL_FAILURE(TakeSoul(0, 1));
    // The player walks on north, its back to the camera.
    session->Edit([](GameCore::GameState& state) { state.PlayerTransforms[0].Rotation = Fix16::Zero; });
    Frames(5);
    EXPECT_FALSE(button.IsActiveSelf()) << "the soul lies away from the shrine";
    SoulObj* soul = nullptr;
    const auto* souls = Scenes::FindComponent<SoulEventHandler>();
    ASSERT_TRUE(souls && souls->Manager() && souls->Manager()->TryGetSoulObj(1, soul));
    EXPECT_TRUE(soul->IsFollowing()) << "the soul floats on the player's back";
    Settle();
    {
        // Up on the player, where the camera behind it sees it, and not in the body at its feet.
        PlayerController* view = nullptr;
        ASSERT_TRUE(Scenes::FindComponent<PlayerControllerManager>()->TryGetPlayerController(0, view) && view);
        const Vec3 carrier = view->Owner().Position();
        const Vec3 at = soul->Owner().Position();
        EXPECT_GT(at.y - carrier.y, 0.5f);
        EXPECT_LT(glm::distance(Vec2(at.x, at.z), Vec2(carrier.x, carrier.z)), 1.0f);
    }
    Photograph("rescue-touch-carried");
    session->Edit([](GameCore::GameState& state) { state.PlayerTransforms[0].Position = kShrine; });
    ASSERT_TRUE(RunUntil(
        [&] {
            Frame();
            return button.IsActiveSelf() && interact.Usable();
        },
        5));
    Settle();
    EXPECT_EQ(icon(), "Shrine");
    EXPECT_FALSE(button.FindChild("Disabled")->IsActiveSelf());
    Photograph("rescue-touch-button");

    // A finger on the button asks to interact, which the battle takes as the player's input.
    const Vec2 at = Engine::UIRect::Of(button).ScreenArea().Center();
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Began, at});
    RunFrames(2);
    EXPECT_TRUE(Battle()->InputManager()->Pending().Has(GameCore::InputEventType::Interact));
    Engine::Devices::Get().Post(Engine::TouchEvent{0, Engine::TouchPhase::Ended, at});
    RunFrames(1);
    ASSERT_NO_FATAL_FAILURE(CallAtTheShrine(0));

    SceneObject& bar = Find("Gameplay/ChargeBar");
    const auto& phase = *Find("Gameplay/ChargeBar/Phase").GetComponent<UI::UIProgressBar>();
    const GameCore::InteractChargingState charge = session->GameState().PlayerInteractChargingStates[0];
    ASSERT_GT(charge.RequiredFrames, 4);
    Frames(charge.RequiredFrames / 2);
    ASSERT_TRUE(bar.IsActiveSelf());
    EXPECT_EQ(TextOf("Gameplay/ChargeBar/Title"), "Reviving P1") << "the bar names the teammate being called back";
    EXPECT_EQ(phase.MaxValue(), static_cast<float>(charge.RequiredFrames));
    const int32_t charged = session->GameState().PlayerInteractChargingStates[0].ChargedFrames;
    EXPECT_EQ(phase.CurrentValue(), static_cast<float>(charged));
    // Logic frames run at 20 a second.
    EXPECT_EQ(TextOf("Gameplay/ChargeBar/Timer"),
              fmt::format("{:.1f} s", static_cast<float>(charge.RequiredFrames - charged) / 20.0f));
    const Engine::Rect player = ScreenAreaOf(0);
    ASSERT_GT(player.Height, 0);
    EXPECT_FALSE(Engine::UIRect::Of(bar).ScreenArea().Overlaps(player)) << "the bar covers the player";
    Photograph("rescue-touch-charge");

    ASSERT_TRUE(RunUntil(
        [&] {
            Frame();
            return Phase(1) == GameCore::LifePhase::Alive;
        },
        20))
        << "the teammate never rose";
    Frames(2);
    EXPECT_FALSE(bar.IsActiveSelf()) << "the completed call takes the bar away";
    // The shrine rests a while now; the greyed button counts the rest down.
    std::optional<int32_t> rest;
    const auto& cooldowns = session->GameState().InteractPointCooldownState;
    for (const GameCore::Entity entity : cooldowns) {
        const auto cooldown = cooldowns.GetComponentDataOrZero(entity);
        if (!rest && (cooldown.PlayerIndex == -1 || cooldown.PlayerIndex == 0))
            rest = cooldown.CooldownRemain;
    }
    ASSERT_TRUE(rest.has_value()) << "the shrine has no rest";
    SceneObject& cooldown = *button.FindChild("Cooldown");
    EXPECT_TRUE(button.IsActiveSelf() && cooldown.IsActiveSelf());
    EXPECT_EQ(cooldown.GetComponent<Engine::Text>()->Value(), MobileController::CooldownText(*rest) + " s")
        << "the rest is in seconds";
    EXPECT_FALSE(interact.Usable());
    Photograph("rescue-touch-risen");
}

TEST_F(Rescue, TheFallenPlayerSeesHelpComingWhileItsTeammateChargesAndTheBarBreaksOffWhenTheTeammateIsStruck) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SceneObject& wait = Find("GameOver/WaitForHelp");
    const auto picture = [&] { return wait.GetComponent<UI::AtlasImage>()->OverrideSpriteName(); };
    EXPECT_FALSE(Find("Gameplay/Controls/OnScreen").IsActive()) << "a desktop shows no touch controls";

    // The player falls; after a moment the view goes over to the teammate, and the player waits for its help.
    ASSERT_NO_FATAL_FAILURE(Jab(0, true));
    session->Edit([](GameCore::GameState& state) {
        state.PlayerTransforms[2].Position = {Fix16(16), Fix16::Zero, {}};
    });
    ASSERT_TRUE(RunUntil(
        [&] {
            Frame();
            return Battle()->SpectatingPlayerIndex() == 1;
        },
        10))
        << "the view never went over to the teammate";
    ASSERT_TRUE(wait.IsActive());
    EXPECT_TRUE(picture().empty()) << "nobody is coming yet";

    // The teammate brings the player's soul to the shrine and calls.
    ASSERT_NO_FATAL_FAILURE(TakeSoul(1, 0));
    session->Edit([](GameCore::GameState& state) { state.PlayerTransforms[1].Position = kShrine; });
    Frames(2);
    Settle();
    ASSERT_NO_FATAL_FAILURE(CallAtTheShrine(1));
    Frames(session->GameState().PlayerInteractChargingStates[1].RequiredFrames / 2);
    SceneObject& bar = Find("Gameplay/ChargeBar");
    ASSERT_TRUE(bar.IsActiveSelf()) << "the watched teammate's charge shows";
    EXPECT_EQ(TextOf("Gameplay/ChargeBar/Title"), "Reviving P0");
    EXPECT_FALSE(TextOf("Gameplay/ChargeBar/Timer").empty());
    EXPECT_EQ(picture(), "Heart") << "the fallen player sees that help is coming";
    Photograph("rescue-keys-charge");

    // The enemy comes back and strikes the teammate: the call breaks off.
    ASSERT_NO_FATAL_FAILURE(Jab(1, false));
    Frames(2);
    EXPECT_FALSE(session->GameState().PlayerInteractChargingStates[1].IsCharging);
    EXPECT_TRUE(Find("Gameplay/ChargeBar/Interrupted").IsActiveSelf()) << "the bar says it was broken off";
    RunSeconds(0.2);
    EXPECT_EQ(Find("Gameplay/ChargeBar/Timer").GetComponent<Engine::Text>()->Alpha(), 0) << "with no time left to show";
    EXPECT_TRUE(bar.IsActiveSelf());
    EXPECT_TRUE(picture().empty()) << "no help is coming any more";
    EXPECT_TRUE(wait.IsActive()) << "and the player still waits";
    // The bar keeps off the teammate it shows, and the waiting notice off the bar and the hint line.
    const Engine::Rect teammate = ScreenAreaOf(1);
    ASSERT_GT(teammate.Height, 0);
    EXPECT_FALSE(Engine::UIRect::Of(bar).ScreenArea().Overlaps(teammate)) << "the bar covers the teammate";
    for (const char* notice : {"GameOver/WaitForHelp", "GameOver/WaitForHelp/Panel"})
        for (const char* other : {"Gameplay/ChargeBar", "Gameplay/Announce"})
            EXPECT_FALSE(
                Engine::UIRect::Of(Find(notice)).ScreenArea().Overlaps(Engine::UIRect::Of(Find(other)).ScreenArea()))
                << notice << " overlaps " << other;
    Photograph("rescue-keys-interrupted");
    // The broken-off bar fades away by itself.
    RunSeconds(2);
    EXPECT_EQ(bar.GetComponent<Engine::CanvasGroup>()->Alpha(), 0);
}

} // namespace
} // namespace Dravik::ZQ
