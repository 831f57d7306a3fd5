#include "client/flow/GameFlow.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/session/BattleManager.h"
#include "client/session/RemoteGameSession.h"
#include "client/settings/SystemSettingManager.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerShaderStack.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/shading/Shader.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Team::TeamSystem;
using Testing::StandinProcess;
using Testing::TempDir;

constexpr int32_t kSquads = 1;

class LobbyMatches : public Testing::AppTest {
protected:
    LobbyMatches() { options.Language = "en"; }

    void TearDown() override {
        QuitAndLogOut("Disconnect: ByClient");
        Testing::AppTest::TearDown();
    }

    static bool InState(std::string_view name) {
        AnimStateMachine* flow = GameFlow::Controller();
        return flow && flow->CurrentState().Name == name;
    }

    static bool InTheLobby() {
        const BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return InState("Lobby") && TeamSystem::Existing() && !(battle && battle->RemoteSession());
    }

    void SignIn() {
        ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
        ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
        ASSERT_TRUE(WaitUntil(InTheLobby, 30));
    }

    /// A party of one, ready: the flow takes it to the match's room.
    void ToAMatch() {
        TeamSystem* team = TeamSystem::Existing().Get();
        ASSERT_NE(team, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 30));
        ZQLobbySystem::Instance()->SelectGamePreset(kSquads);
        team->CreateTeam(kSquads);
        ASSERT_TRUE(WaitUntil([&] { return team->TeamID() > 0; }, 20));
        team->SendUpdateCustomData();
        team->SendReady();
        ASSERT_TRUE(WaitUntil([] { return InState("Room") && Scenes::FindComponent<BattleManager>(); }, 60))
            << FlowState();
    }

    /// Into a match's room and, once it is shown, back out to the lobby.
    void ToAMatchAndBack() {
        ASSERT_NO_FATAL_FAILURE(ToAMatch());
        RunSeconds(1);
        GameFlow::Controller()->SetTrigger(GameFlow::IsFinished);
        ASSERT_TRUE(WaitUntil(InTheLobby, 30)) << FlowState();
        TeamSystem::Existing()->LeaveTeam();
        RunSeconds(2);
    }

    TempDir accounts;
    StandinProcess standin{accounts.Path()};
};

/// The mean colour of a block of the picture.
Vec3 MeanColor(const Engine::Texture& picture, int left, int top, int size) {
    Vec3 sum(0);
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const Color color = picture.PixelAt(x, y);
            sum += Vec3(color.R, color.G, color.B);
        }
    return sum / static_cast<float>(size * size);
}

// Each match's battle scene lights its arena with probes and a main light of its own; gone back to the lobby, none of
// it may stay in force, or the square gets lighter with every return until its floor is white.
TEST_F(LobbyMatches, TheLobbyLooksTheSameAfterTenMatchesAsAtFirst) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    RunSeconds(2);
    const auto first = Photograph("lobby-first-visit");
    // The floor beside the avatar, the grass at the left and the avatar's shadow.
    const std::vector<std::pair<int, int>> blocks{{300, 300}, {150, 440}, {585, 350}};
    const Vec4 direction = Engine::Shader::Globals().GetVector(PropertyId("_MainLtDir"));
    ASSERT_EQ(Engine::BakedLighting::Probes(), nullptr) << "the lobby has no light probes of its own";
    for (int match = 1; match <= 10; ++match) {
        SCOPED_TRACE(match);
        ASSERT_NO_FATAL_FAILURE(ToAMatchAndBack());
        const auto again = Photograph(match == 10 ? "lobby-after-ten-matches" : "lobby-after-a-match");
        EXPECT_EQ(Engine::BakedLighting::Probes(), nullptr) << "the arena's probes stayed";
        EXPECT_EQ(Engine::Shader::Globals().GetVector(PropertyId("_MainLtDir")), direction)
            << "the arena's main light stayed";
        for (const auto& [x, y] : blocks) {
            const Vec3 before = MeanColor(*first, x, y, 16);
            const Vec3 now = MeanColor(*again, x, y, 16);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(now[channel], before[channel], 0.02f) << "at " << x << ", " << y;
        }
    }
}

// Switching shadows off takes the avatar's shadow away and leaves the light on everything else as it was.
TEST_F(LobbyMatches, ShadowsOffTakeAwayTheShadowsAndLeaveTheLight) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    RunSeconds(2);
    SystemSettingManager& settings = *SystemSettingManager::Instance();
    ASSERT_TRUE(settings.IsShadowOn());
    const auto on = Photograph("lobby-shadows-on");
    settings.SetIsShadowOn(false);
    RunFrames(2);
    const auto off = Photograph("lobby-shadows-off");
    settings.SetIsShadowOn(true);

    // The floor beside the avatar and the grass at the left lie in the sun.
    for (const auto& [x, y] : {std::pair{300, 300}, std::pair{150, 440}}) {
        const Vec3 lit = MeanColor(*on, x, y, 16);
        const Vec3 unshadowed = MeanColor(*off, x, y, 16);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(unshadowed[channel], lit[channel], 0.02f) << "at " << x << ", " << y;
    }
    // The avatar's shadow is the darkest there is with shadows on, and goes with them.
    const Vec3 shadowed = MeanColor(*on, 585, 350, 16);
    const Vec3 bare = MeanColor(*off, 585, 350, 16);
    EXPECT_GT(bare.x + bare.y + bare.z, shadowed.x + shadowed.y + shadowed.z + 0.1f);
}

// When the battle lets the players move, the player's own hero stands in full view in the middle of the picture, out of
// the glow in which the heroes wait for the start.
TEST_F(LobbyMatches, WhenTheBattleLetsThePlayerMoveTheCameraIsOnTheirHeroInFullView) {
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(ToAMatch());
    const auto match = [] {
        BattleManager* battle = Scenes::FindComponent<BattleManager>();
        RemoteGameSession* session = battle ? battle->RemoteSession() : nullptr;
        return session && session->IsRunning() && battle->ActiveGameSession() == session ? session : nullptr;
    };
    ASSERT_TRUE(WaitUntil([&] { return match() && match()->CurrentFrame() >= 0; }, 90)) << FlowState();
    RunFrames(2, true);
    RemoteGameSession& session = *match();
    const int32_t self = session.LocalPlayerIndex();
    BattleManager& battle = *Scenes::FindComponent<BattleManager>();
    SceneObject* view = battle.GetPlayerController(self);
    ASSERT_NE(view, nullptr);
    const auto* hero = view->GetComponent<PlayerController>();
    ASSERT_NE(hero, nullptr);
    Photograph("match-start-own-hero");

    const Vec3 at = Engine::Camera::Main()->WorldToScreen(view->Position() + Vec3(0, 1, 0));
    const Engine::PixelSize screen = Engine::Screen::Size();
    EXPECT_NEAR(at.x, screen.Width / 2.0f, screen.Width / 6.0f) << "the camera looks elsewhere";
    EXPECT_NEAR(at.y, screen.Height / 2.0f, screen.Height / 4.0f) << "the camera looks elsewhere";
    EXPECT_TRUE(hero->AvatarAvailable()) << "no hero to see";
    ResurrectShaderController* glow = nullptr;
    ASSERT_TRUE(hero->TryGetPlayerComponent(glow));
    EXPECT_FALSE(glow->ShaderEnabled()) << "the hero still waits in the start's glow";
}

} // namespace
} // namespace Dravik::ZQ
