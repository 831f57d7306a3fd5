#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/salon/SalonAgent.h"
#include "client/rendering/FakeShadow.h"
#include "client/salon/CharacterShowController.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/LobbyMessageKey.h"
#include "client/salon/RemoteMember.h"
#include "client/salon/RemotePlayer.h"
#include "client/salon/SalonCameraManager.h"
#include "client/salon/SalonManager.h"
#include "client/salon/SalonPlayerController.h"
#include "client/salon/VisableManager.h"
#include "client/services/ServicesContainer.h"
#include "client/settings/LODManager.h"
#include "client/view/AccessoryController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/GatewayPlayer.h"
#include "tests/support/e2e/StandinProcess.h"

#include <gmock/gmock.h>

#include <ranges>

namespace Dravik::ZQ {
namespace {

using namespace Engine;
using Net::Salon::Member;
using Net::Salon::MovementData;
using Testing::StandinProcess;
using Testing::TempDir;

constexpr int32_t kBrawler = 1, kRanger = 2, kBaoStreet = 11, kBaoChampion = 12, kCrown = 502, kWings = 503;
constexpr int32_t kChampionGoods = 2, kChampionPrice = 680;

/// A second player without a window, in the salon only, with the salon agent on its lobby service. The test pumps it
/// and walks it by sending its updates.
class SalonWalker : public Testing::GatewayPlayer {
public:
    SalonWalker(int gatewayPort, const std::string& account) : GatewayPlayer(gatewayPort, account, "pass-" + account) {}

    ~SalonWalker() { Salon.reset(); }

    void EnterLobby() {
        GatewayPlayer::EnterLobby();
        Salon = std::make_unique<Salon::Agent>(LobbyPeer());
        Salon->OnUpdateNotifyHandler.Add([this](const Member& member) { Heard.push_back(member); });
    }

    /// One straight walk of `seconds`, stamped on the walker's own clock.
    void Walk(Vec3 from, Vec3 to, float seconds) {
        MovementData segment{0, {from.x, from.y, from.z}, seconds, {to.x, to.y, to.z}, _clock, 0, 0};
        _clock += seconds + 1;
        Salon->SendUpdate(Member{PlayerID, "bea", kBrawler, std::vector{segment},
                                 std::vector<int32_t>{kBaoChampion, kCrown, -1, -1}, std::vector<int32_t>{1, 2, 3}});
    }

    std::unique_ptr<Salon::Agent> Salon;
    std::vector<Member> Heard;

private:
    float _clock = 1000;
};

class Salon : public Testing::AppTest {
protected:
    Salon() { options.Language = "en"; }

    void TearDown() override {
        bea.reset();
        QuitAndLogOut("Service Disconnect");
        Testing::AppTest::TearDown();
    }

    /// Waits at the real clock's pace while the second player's link runs too.
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        return WaitUntil(
            [&] {
                if (bea)
                    bea->Pump();
                return condition();
            },
            seconds);
    }

    static SalonManager& Square() { return *Scenes::FindComponent<SalonManager>(); }
    static SalonPlayerController* Avatar() { return Square().Player()->PlayerController(); }
    RemotePlayer* Bea() const { return Square().Visibility()->Players()->Find(bea->PlayerID); }
    SalonPlayerController* BeaAvatar() const { return Bea() ? Bea()->Avatar() : nullptr; }

    void HoldKey(Key key, double seconds) {
        Devices::Get().Post(KeyEvent{key});
        RunSeconds(seconds);
        Devices::Get().Post(KeyEvent{key, false});
        RunSeconds(0.3);
    }

    TempDir accounts;
    StandinProcess standin{accounts.Path()};
    std::unique_ptr<SalonWalker> bea;
};

// Ann walks the square with the keyboard; Bea, a second player on her own link, comes in, is seen walking on a delay,
// leaves the rings around Ann and comes back, and vanishes when she leaves the salon.
TEST_F(Salon, TwoPlayersSeeEachOtherWalkInTheSquare) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_TRUE(WaitUntil([&] { return Avatar() != nullptr; }, 20)) << "the avatar comes once the outfits are in";
    EXPECT_EQ(Avatar()->Owner().Name(), "BaoStreet") << "dressed in what the character wears";
    EXPECT_GT(Avatar()->RunSpeed(), Avatar()->WalkSpeed());
    const Vec3 spawn = Avatar()->Owner().Position();
    const Vec3 entrances[] = {{0, 0, -12}, {-9, 0, -7}, {9, 0, -7}};
    EXPECT_TRUE(std::ranges::any_of(entrances, [&](const Vec3& e) { return glm::length(spawn - e) <= 2.5f; }))
        << "a first visit comes in at an entrance";
    RunSeconds(1);
    Photograph("salon-arrival");

    // W walks away from the camera, D to its right; the floor holds the avatar.
    const Vec3 start = Avatar()->Owner().Position();
    HoldKey(Key::W, 1);
    const Vec3 walked = Avatar()->Owner().Position();
    EXPECT_GT(walked.z - start.z, 3) << "a second of running";
    EXPECT_LT(std::abs(walked.x - start.x), 0.2f);
    HoldKey(Key::D, 0.4);
    EXPECT_GT(Avatar()->Owner().Position().x, walked.x + 1);
    EXPECT_NEAR(Avatar()->Owner().Position().y, 0, 0.05f) << "on the ground";
    EXPECT_NEAR(Avatar()->Yaw(), 90, 1) << "it faces where it runs";
    const Vec3 ann = Avatar()->Owner().Position();

    bea = std::make_unique<SalonWalker>(standin.GatewayPort(), "bea");
    ASSERT_TRUE(Until([&] { return bea->PlayerID != 0; }));
    bea->EnterLobby();
    ASSERT_TRUE(Until([&] { return bea->IsInLobby(); }));
    bea->Salon->SendJoin(nullptr);
    // Ann's last walk and Bea's arrival reach the server on two links: the walk that ends where Ann stands comes with
    // the arrival, or after it as an update.
    const auto endsWhereAnnStands = [&](const Member& member) {
        const auto& walk = Net::OrEmpty(member.Movements);
        if (walk.empty())
            return false;
        const Net::Salon::Float3 end = walk.back().EndPosition;
        return glm::length(Vec3(end.X, end.Y, end.Z) - ann) < 1e-3f;
    };
    ASSERT_TRUE(Until([&] { return !bea->Heard.empty(); })) << "a newcomer is given Ann's last walk";
    EXPECT_EQ(bea->Heard.back().PlayerName, "ann");
    EXPECT_EQ(bea->Heard.back().OutfitIDs, (std::vector<int32_t>{kBaoStreet, -1, -1, -1})) << "and what she wears";
    EXPECT_TRUE(Until([&] { return !bea->Heard.empty() && endsWhereAnnStands(bea->Heard.back()); }))
        << "her walk ends where she stands";

    // Bea walks past Ann for two seconds: seen between her ends on the way, and exactly on the last one.
    const Vec3 from = ann + Vec3(-4, 0, 2), to = ann + Vec3(4, 0, 2);
    bea->Walk(from, to, 2);
    ASSERT_TRUE(Until([&] { return BeaAvatar() != nullptr; })) << "Bea is shown";
    EXPECT_EQ(BeaAvatar()->Owner().Name(), "BaoChampion");
    ASSERT_TRUE(Until([&] { return Bea() && BeaAvatar()->Owner().Position().x > from.x + 1; }));
    const Vec3 midway = BeaAvatar()->Owner().Position();
    EXPECT_LT(midway.x, to.x - 0.5f) << "interpolated along the way";
    EXPECT_TRUE(Square().Visibility()->Members()->TryGetMember(bea->PlayerID)->IsMoving);
    ASSERT_TRUE(Until([&] { return glm::length(BeaAvatar()->Owner().Position() - to) < 1e-3f; }));
    EXPECT_TRUE(ui.ShowsText("bea")) << "her name floats over her";
    ASSERT_NE(BeaAvatar()->Owner().GetComponent<AccessoryController>(), nullptr);
    ASSERT_TRUE(Until([&] {
        return BeaAvatar()->Owner().GetComponent<AccessoryController>()->Worn(AccessoryController::AccessoryType::Head);
    })) << "she wears her crown";
    RunSeconds(0.5);
    Photograph("salon-square");

    // Out beyond the outermost ring she is left where she was last shown; back inside she walks on.
    bea->Walk(to, ann + Vec3(90, 0, 0), 1);
    RunSeconds(2);
    ASSERT_TRUE(Until([&] {
        const auto& rings = Square().Visibility()->Levels();
        return std::ranges::none_of(rings, [&](const auto& ring) {
            return std::ranges::find(ring->Players, bea->PlayerID) != ring->Players.end();
        });
    }));
    EXPECT_LT(glm::length(BeaAvatar()->Owner().Position() - to), 1e-3f) << "not moved while out of every ring";
    const Vec3 back = ann + Vec3(0, 0, -3);
    bea->Walk(ann + Vec3(90, 0, 0), back, 1);
    ASSERT_TRUE(Until([&] { return BeaAvatar() && glm::length(BeaAvatar()->Owner().Position() - back) < 1e-3f; }));

    // Bea leaves: her avatar fades out where she stood, then goes.
    const Ref<SceneObject> leaving(&BeaAvatar()->Owner());
    SceneObject* bodyObject = leaving->FindDescendant("Body");
    ASSERT_NE(bodyObject, nullptr);
    Engine::Renderer* body = bodyObject->GetComponent<Engine::Renderer>();
    ASSERT_NE(body, nullptr);
    const auto alpha = [&] { return body->OwnMaterials().front()->GetColor("_Color").A; };
    bea->Salon->SendLeave(nullptr);
    ASSERT_TRUE(Until([&] { return Bea() == nullptr; }));
    ASSERT_TRUE(Until([&] { return leaving.Get() == nullptr || alpha() < 0.7f; }));
    ASSERT_NE(leaving.Get(), nullptr) << "still there while it fades";
    EXPECT_GT(alpha(), 0.05f);
    Photograph("salon-leaving");
    ASSERT_TRUE(Until([&] { return leaving.Get() == nullptr; })) << "gone once faded";
    EXPECT_EQ(Scenes::FindComponents<SalonPlayerController>().size(), 1u);

    // A drag on the square turns the camera; a tap turns it back behind the avatar.
    const float yaw = SalonCameraManager::SalonCamera->Owner().EulerAngles().y;
    ui.Drag("Lobby/Window/CameraArea", {300, 0});
    RunSeconds(0.5);
    EXPECT_GT(std::abs(SalonCameraManager::SalonCamera->Owner().EulerAngles().y - yaw), 10);
}

// Ann walks the square as the Ranger in a party of her own and buys an outfit; the connection alert's confirm sends her
// back to the sign-in from the store, where she clears her account and Cal makes his. What the lobby, the square, the
// store and the server's other players see is then Cal's: his id and name, the first character in the outfit it wears
// by default, no party and a new player's wallet.
TEST_F(Salon, AnotherAccountSignedInAfterALogOutIsSeenAsItselfEverywhere) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_TRUE(WaitUntil([&] { return Avatar() != nullptr; }, 20));
    const int64_t annID = ServicesContainer::Existing()->PlayerID();
    ZQLobbySystem::Instance()->SelectCharacter(kRanger);
    MessageManager::Broadcast(LobbyMessageKey::ChangeSalonCharacter, kRanger);
    ASSERT_TRUE(WaitUntil([&] { return Avatar() && Avatar()->Owner().Name() == "PipSailor"; }, 20));
    // The lobby makes each player a party of their own.
    ASSERT_TRUE(WaitUntil([&] { return Team::TeamSystem::Existing()->TeamID() > 0; }, 20));
    const int64_t annParty = Team::TeamSystem::Existing()->TeamID();

    bea = std::make_unique<SalonWalker>(standin.GatewayPort(), "bea");
    ASSERT_TRUE(Until([&] { return bea->PlayerID != 0; }));
    bea->EnterLobby();
    ASSERT_TRUE(Until([&] { return bea->IsInLobby(); }));
    bea->Salon->SendJoin(nullptr);
    const auto lastHeardFrom = [&](int64_t player) -> const Member* {
        for (const Member& member : bea->Heard | std::views::reverse)
            if (member.PlayerID == player)
                return &member;
        return nullptr;
    };
    ASSERT_TRUE(Until([&] { return lastHeardFrom(annID) != nullptr; }));
    EXPECT_EQ(lastHeardFrom(annID)->CharacterID, kRanger);

    const auto diamonds = [] {
        int32_t count = -1;
        const auto billing = BillingSystem::Existing();
        return billing && billing->TryGetItemCount(BillingSystem::DiamondItemID, count) ? count : -1;
    };
    ui.Click("Lobby/Header/Shop");
    ASSERT_TRUE(Until([&] { return ui.CanClick("Bao: Champion") && diamonds() >= 0; }, 30));
    const int32_t startingDiamonds = diamonds();
    ui.Click("Bao: Champion");
    ASSERT_TRUE(Until([&] { return ui.CanClick("InfoWindow/Panel/Buy"); }, 10));
    ui.Click("InfoWindow/Panel/Buy");
    // The wallet and the purchase count come in answers of their own.
    ASSERT_TRUE(Until([&] { return diamonds() == startingDiamonds - kChampionPrice; }, 20));
    EXPECT_TRUE(Until([&] { return !BillingSystem::Existing()->CheckIsFirstBuying(kChampionGoods); }, 10));

    ServicesContainer* first = ServicesContainer::Existing();
    first->LeaveRoom();
    first->LeaveGlobal();
    first->LeaveLobby();
    FireRelogin();
    ASSERT_TRUE(Until([&] { return FlowState() == "Login" && ui.CanClick("Login/Clear"); }, 60))
        << FlowState() << testing::PrintToString(ui.ShownTexts());
    ui.Click("Login/Clear");
    ASSERT_TRUE(Until([&] { return ui.CanClick("AccountLogin"); }, 10));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("cal", "pass-cal"));
    ASSERT_TRUE(Until([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30))
        << testing::PrintToString(ui.ShownTexts());
    const int64_t calID = ServicesContainer::Existing()->PlayerID();
    EXPECT_NE(calID, annID);
    EXPECT_EQ(ZQLobbySystem::Instance()->PlayerName, "cal");
    EXPECT_EQ(ZQLobbySystem::Instance()->CurrentCharacterID(), kBrawler) << "a new player's first character";
    EXPECT_TRUE(ui.ShowsText("cal"));
    EXPECT_FALSE(ui.ShowsText("ann"));
    const Team::TeamSystem& party = *Team::TeamSystem::Existing();
    ASSERT_TRUE(WaitUntil([&] { return party.TeamID() > 0 && party.TeamPlayersInfo(); }, 20));
    EXPECT_NE(party.TeamID(), annParty);
    ASSERT_EQ(party.TeamPlayersInfo()->size(), 1u);
    EXPECT_EQ(party.TeamPlayersInfo()->front().PlayerID, calID);
    EXPECT_EQ(party.TeamPlayersInfo()->front().CustomData.CharacterID, kBrawler);

    ASSERT_TRUE(Until([&] { return Avatar() != nullptr; }, 20));
    EXPECT_EQ(Avatar()->Owner().Name(), "BaoStreet");
    EXPECT_EQ(Square().Player()->CharacterID, kBrawler);
    EXPECT_EQ(Scenes::FindComponents<SalonPlayerController>().size(), 1u) << "Ann's avatar went with her";
    ASSERT_TRUE(Until([&] { return lastHeardFrom(calID) != nullptr; })) << "the square sends Cal's walk";
    const Member& cal = *lastHeardFrom(calID);
    EXPECT_EQ(cal.PlayerName, "cal");
    EXPECT_EQ(cal.CharacterID, kBrawler);
    EXPECT_EQ(cal.OutfitIDs, (std::vector<int32_t>{kBaoStreet, -1, -1, -1}));
    EXPECT_TRUE(std::ranges::none_of(bea->Heard, [](const Member& member) { return member.PlayerID == 0; }));

    ui.Click("Lobby/Header/Shop");
    ASSERT_TRUE(Until([&] { return ui.CanClick("Bao: Champion") && diamonds() >= 0; }, 30)) << "his to buy";
    // The lobby's bags may have added to either wallet, at their own time: Ann's after her purchase is far below.
    EXPECT_GT(diamonds(), startingDiamonds - kChampionPrice) << "a new player's wallet, not Ann's";
    EXPECT_TRUE(BillingSystem::Existing()->CheckIsFirstBuying(kChampionGoods));
}

// The showcase makes a character, plays and ends its sequence, turns, zooms, dyes and dresses it.
TEST_F(Salon, TheShowcaseCreatesTurnsZoomsDyesAndDressesACharacter) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30));
    auto& show = *Scenes::FindComponent<CharacterShowManager>();
    SalonCameraManager::ChangeCameraSet(SalonCameraSet::CharacterShowcase);
    EXPECT_EQ(&Scenes::Active(), Scenes::Find("CharacterShowcase"));
    bool created = false;
    CharacterShowManager::CreateNormalShowcaseCharacter({kBaoStreet, -1, -1, -1}, [&] { created = true; });
    ASSERT_TRUE(WaitUntil([&] { return created; }, 10));
    CharacterShowController& model = *show.CharacterShowcasing();
    EXPECT_TRUE(model.IsCameraWorking) << "the sequence plays";
    RunSeconds(1.2);
    Photograph("salon-showcase-sequence");
    CharacterShowManager::RotateShowcaseCharacter({-30, 0});
    CharacterShowManager::EndShowcaseCharacterAnimation();
    ASSERT_TRUE(WaitUntil([&] { return show.IsCharacterReady(); }, 5));
    EXPECT_NEAR(model.Owner().LocalEulerAngles().y, 330, 0.5f) << "the held turn is applied once the sequence ends";

    CharacterShowManager::DyeShowcaseCharacter({1, 5, 3});
    CharacterShowManager::ChangeCharacterAccessory(1, kCrown);
    CharacterShowManager::ChangeCharacterAccessory(1, kWings);
    auto& accessories = *model.Owner().GetComponent<AccessoryController>();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return accessories.Worn(AccessoryController::AccessoryType::Head) &&
                   accessories.Worn(AccessoryController::AccessoryType::Back);
        },
        10));
    RunSeconds(0.5);
    Photograph("salon-showcase");

    CharacterShowManager::PlayZoomShowcaseCharacter();
    EXPECT_TRUE(model.IsCloseUp());
    ASSERT_TRUE(WaitUntil([&] { return !model.IsCameraWorking; }, 5)) << "the zoom's end frees the camera";
    RunSeconds(0.3);
    Photograph("salon-showcase-zoom");
    CharacterShowManager::RemoveCharacterAccessory(static_cast<int32_t>(AccessoryController::AccessoryType::Head));
    EXPECT_FALSE(accessories.Holds(AccessoryController::AccessoryType::Head));

    SalonCameraManager::ChangeCameraSet(SalonCameraSet::Lobby);
    EXPECT_FALSE(model.Owner().IsActive()) << "leaving the showcase hides the model";
}

// Far from the camera an avatar is neither drawn nor animated; coming nearer it goes on where its animation was. The
// square's own toys are measured the same way.
TEST_F(Salon, AnAvatarFarFromTheCameraIsNeitherDrawnNorAnimatedNorShadowedUntilItComesNear) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30));
    ASSERT_TRUE(WaitUntil([&] { return Avatar() != nullptr; }, 20));
    RunSeconds(1);
    auto& jelly = *Scenes::FindObject("JellyToy")->GetComponent<LODGroupEX>();
    EXPECT_EQ(jelly.Level(), 0) << "the square's toys are near enough to show";

    const Vec3 ann = Avatar()->Owner().Position();
    // Straight ahead of the camera, some 150 units on: a few pixels high.
    Ref<SceneObject> other = &Instantiate(Resources::LoadTemplate("templates/salon/avatars/PipBunny"));
    other->SetPosition(ann + Vec3(0, 0, 150));
    RunFrames(3);
    auto& group = *other->GetComponent<LODGroupEX>();
    auto& machine = *other->GetComponent<AnimStateMachine>();
    EXPECT_EQ(group.Level(), 1) << "beyond its only level";
    EXPECT_FALSE(machine.IsEnabled());
    EXPECT_FALSE(other->FindDescendant("Root")->IsActiveSelf()) << "the bones, and what hangs on them, go too";
    EXPECT_EQ(other->GetComponent<LODAnimator>()->Current(), nullptr);
    const auto& shadow = *other->GetComponent<FakeShadowAnchor>();
    EXPECT_EQ(shadow.ShadowId(), -1) << "and so does its blob shadow";

    other->SetPosition(ann + Vec3(2, 0, 1));
    RunFrames(3);
    EXPECT_EQ(group.Level(), 0);
    EXPECT_TRUE(machine.IsEnabled());
    EXPECT_TRUE(other->FindDescendant("Root")->IsActiveSelf());
    // Near, it lies on the square's floor under the avatar, as Ann's does under hers.
    for (const FakeShadowAnchor* each :
         std::initializer_list<const FakeShadowAnchor*>{&shadow, Avatar()->Owner().GetComponent<FakeShadowAnchor>()}) {
        ASSERT_TRUE(each && each->ShadowId() >= 0);
        const auto& corners = FakeShadowAnchor::Drawer->Pool()->Vertices();
        const size_t first = static_cast<size_t>(each->ShadowId()) * 4;
        const Vec3 centre = (corners[first] + corners[first + 1] + corners[first + 2] + corners[first + 3]) / 4.0f;
        EXPECT_NEAR(
            glm::length(Vec2(centre.x, centre.z) - Vec2(each->Owner().Position().x, each->Owner().Position().z)), 0,
            0.05f);
        EXPECT_NEAR(centre.y, 0.03f, 0.05f);
    }
    Photograph("salon-shadows");
    EXPECT_EQ(other->GetComponent<LODAnimator>()->Current(), &machine);
    machine.SetBool("IsMoving", true);
    RunSeconds(0.5);
    const AnimStateInfo walking = machine.CurrentState();
    other->SetPosition(ann + Vec3(0, 0, 150));
    RunFrames(2);
    ASSERT_FALSE(machine.IsEnabled());
    other->SetPosition(ann + Vec3(2, 0, 1));
    RunFrames(2);
    EXPECT_TRUE(machine.GetBool("IsMoving")) << "its parameters are given back";
    EXPECT_EQ(machine.CurrentState().Id, walking.Id) << "and its state, from where it was";
    EXPECT_GE(machine.CurrentState().NormalizedTime, walking.NormalizedTime);
    other->Destroy();
}

} // namespace
} // namespace Dravik::ZQ
