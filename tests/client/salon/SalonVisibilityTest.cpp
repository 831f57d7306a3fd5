/*
 * Follows salon members from a network record to an avatar on screen. UpdateMember stores a member
 * in a tree of boxes, and Update sorts the members around a centre into square rings and gives the
 * nearest ones, up to a limit, a RemotePlayer. The avatar of that player loads later, so most
 * tests repeat Update until it is there. Several tests change, remove or replace a player while a
 * load is still pending, since late arrivals must not undo newer requests. Name plates are
 * observed through the HUD message that announces them.
 */
#include "client/salon/VisableManager.h"

#include "client/battlescreen/HudKeys.h"
#include "client/salon/RemoteMember.h"
#include "client/salon/RemotePlayer.h"
#include "client/salon/SalonManager.h"
#include "client/salon/SalonPlayerController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/client/salon/SalonContentTest.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

using Net::Salon::Member;
using Net::Salon::MovementData;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int32_t kBrawler = 1, kRanger = 2, kBaoStreet = 11, kBaoChampion = 12, kPipSailor = 21, kCrown = 502;

/// A member standing at (x, z) since long ago, in the brawler's street outfit.
Member StandingAt(int64_t id, float x, float z, std::optional<std::vector<int32_t>> outfits = std::nullopt) {
    const Net::Salon::Float3 at{x, 0, z};
    // Start and end are the same point and the duration is only 0.01, so the replay has nothing to
    // move and settles at once.
    return Member{id,
                  "p" + std::to_string(id),
                  kBrawler,
                  std::vector{MovementData{0, at, 0.01f, at, -100, 0, 0}},
                  outfits ? outfits : std::vector<int32_t>{kBaoStreet, -1, -1, -1},
                  std::vector<int32_t>{2, 3, 4}};
}

class SalonVisibilityTest : public SalonContentTest {
protected:
    SalonVisibilityTest() {
        // Listens from the constructor on, so plates announced at any time in a test are recorded;
        // only the name is kept.
        MessageManager::AddListener(HudKeys::HUDInfoKey, Delegate<const PlayerHUDInfo&, Engine::SceneObject* const&>(
                                                             [this](const PlayerHUDInfo& info, Engine::SceneObject*) {
                                                                 plates.push_back(info.PlayerName);
                                                             }));
    }

    /// Runs frames of the showing pass until the condition holds.
    bool ShowUntil(VisableManager& rings, const Vec3& center, const std::function<bool()>& condition) {
        return RunUntil(
            [&] {
                // The showing pass runs before each check, because records, removals and rebuilt
                // avatars take effect through it and not through frames alone.
                rings.Update(center);
                return condition();
            },
            300);
    }

    // A player exists as soon as a pass has picked it, but its avatar is null until the template
    // has loaded; both cases count as having none.
    static bool HasAvatar(const VisableManager& rings, int64_t id) {
        const RemotePlayer* player = rings.Players()->Find(id);
        return player && player->Avatar();
    }

    // Counts the controllers in the scenes, so avatars that have left the player list but are
    // still fading are included.
    static size_t AvatarCount() { return Engine::Scenes::FindComponents<SalonPlayerController>().size(); }

    std::vector<std::string> plates;
};

TEST_F(SalonVisibilityTest, TheInnerRingIsServedFirstAndPlayersBeyondTheLimitLoseTheirAvatars) {
    const float ranges[] = {5, 10};
    // One avatar at most, with rings reaching 5 and 10 units from the centre. Member 1 at x = 7
    // falls in the second ring, as it does in the next test.
    VisableManager rings(1, ranges);
    rings.UpdateMember(StandingAt(1, 7, 0));
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return HasAvatar(rings, 1); })) << "alone, the outer player shows";
    rings.UpdateMember(StandingAt(2, 2, 2));
    // These stand at x = 43 to 46, far outside the outer ring.
    for (int64_t id = 3; id <= 6; ++id)
        rings.UpdateMember(StandingAt(id, 40 + static_cast<float>(id), 0));
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return HasAvatar(rings, 2) && !rings.Players()->Find(1); }));
    EXPECT_EQ(rings.Players()->Count(), 1u);
    EXPECT_EQ(rings.Levels()[0]->Players, std::vector<int64_t>{2});
    // The ring still lists member 1: the limit takes away its avatar, not its place.
    EXPECT_EQ(rings.Levels()[1]->Players, std::vector<int64_t>{1});
    EXPECT_THAT(plates, testing::Contains("p2")) << "a shown player gets a named plate";
    // From here on only frames run and Update is not called, so the fade and the removal finish
    // without the showing pass.
    RunFrames(3);
    EXPECT_EQ(AvatarCount(), 2u) << "the removed avatar fades out before it goes";
    RunSeconds(1);
    EXPECT_EQ(AvatarCount(), 1u) << "the removed avatar is destroyed and those outside every ring are never made";
}

TEST_F(SalonVisibilityTest, ABoxThatOnlyTouchesARingIsInTheNextOne) {
    const Bound2D ring({-5, -5}, {5, 5});
    // Overlap is strict: an edge shared at x = 5 does not count, while 4.99 does.
    EXPECT_FALSE(Bound2D::IsIntersection(ring, Bound2D({5, 0}, {9, 4})));
    EXPECT_TRUE(Bound2D::IsIntersection(ring, Bound2D({4.99f, 0}, {9, 4})));
    const float ranges[] = {5, 10};
    VisableManager rings(4, ranges);
    // The stored box is the member's position enlarged by two on every side: at x = 7 it starts exactly at 5.
    rings.UpdateMember(StandingAt(1, 7, 0));
    rings.Update(Vec3(0));
    EXPECT_TRUE(rings.Levels()[0]->Players.empty());
    EXPECT_EQ(rings.Levels()[1]->Players, std::vector<int64_t>{1});
}

TEST_F(SalonVisibilityTest, ALeafMovesOnlyAfterMoreThanOneUnitOfTravel) {
    RemoteMemberManager members;
    members.UpdateMember(StandingAt(1, 0, 0));
    // The index is looked up on each call in case an update has changed it. The box is returned by
    // value, so first keeps the old one.
    const auto leafBox = [&] { return members.MemberTree().GetNodeAABB(members.NodeIndexOf(1)).Bound; };
    const Bound2D first = leafBox();
    EXPECT_EQ(first, Bound2D({-2, -2}, {2, 2}));
    // The step of 0.9 is within the limit, so the box stays as it was.
    members.UpdateMember(StandingAt(1, 0.9f, 0));
    EXPECT_EQ(leafBox(), first);
    // The distance counts from where the box was last placed, x = 0, and not from the last record:
    // 1.1 is over the limit, although the step from 0.9 is just 0.2. The new box runs from 1.1 - 2
    // = -0.9 to 1.1 + 2 = 3.1.
    members.UpdateMember(StandingAt(1, 1.1f, 0));
    EXPECT_EQ(leafBox(), Bound2D({-0.9f, -2}, {3.1f, 2}));
}

TEST_F(SalonVisibilityTest, ALeaverVanishesWhileInARingAndARecordWithoutNumbersIsIgnored) {
    const float ranges[] = {10};
    VisableManager rings(8, ranges);
    rings.UpdateMember(StandingAt(1, 2, 0));
    rings.UpdateMember(StandingAt(2, 3, 0));
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return HasAvatar(rings, 1) && HasAvatar(rings, 2); }));
    // A good record with a single coordinate turned into NaN, so one bad number must be enough to
    // refuse it.
    Member broken = StandingAt(2, 3, 0);
    (*broken.Movements)[0].EndPosition.X = std::nanf("");
    rings.UpdateMember(broken);
    // A count of 0 also means that the first, valid record has already been played out.
    EXPECT_EQ(rings.Members()->TryGetMember(2)->QueuedCount(), 0u) << "the broken record is not queued";
    rings.OnLeaveNotify(1);
    rings.Update(Vec3(0));
    EXPECT_EQ(rings.Players()->Find(1), nullptr);
    EXPECT_NE(rings.Players()->Find(2), nullptr);
    // A NaN that slipped through would show up in the avatar's position.
    EXPECT_TRUE(std::isfinite(rings.Players()->Find(2)->Avatar()->Owner().Position().x));
    // Moves the centre away instead of the member. With a limit of 8 nothing competes for the
    // place, so there is no reason to drop the player.
    rings.Update(Vec3(100, 0, 100));
    EXPECT_NE(rings.Players()->Find(2), nullptr) << "a player outside every ring keeps its avatar";
}

TEST_F(SalonVisibilityTest, AnAvatarThatLoadsAfterItsPlayerWasRemovedIsDestroyedWithoutAPlate) {
    const float ranges[] = {10};
    VisableManager rings(8, ranges);
    rings.UpdateMember(StandingAt(1, 2, 0));
    // A single pass creates the player at once and starts the load, which leaves it without an
    // avatar for the moment.
    rings.Update(Vec3(0));
    ASSERT_EQ(rings.Players()->Find(1)->Avatar(), nullptr) << "the template is still on its way";
    // Removed while the load is pending, so the template arrives for a player that is no longer
    // listed.
    rings.Players()->RemovePlayer(1);
    // Gives the template time to arrive; checking at once would pass without testing the late
    // arrival.
    RunFrames(30);
    EXPECT_EQ(AvatarCount(), 0u);
    EXPECT_THAT(plates, testing::Not(testing::Contains("p1")));
}

TEST_F(SalonVisibilityTest, AShortOrMissingOutfitListCountsAsNone) {
    const float ranges[] = {10};
    VisableManager rings(8, ranges);
    // Places missing from a list are read as -1: {11, 502} still has its body outfit in the first
    // place and can be dressed, while the empty list has -1 there and cannot.
    rings.UpdateMember(StandingAt(1, 2, 0, std::vector<int32_t>{kBaoStreet, kCrown}));
    rings.UpdateMember(StandingAt(2, 3, 0, std::vector<int32_t>{}));
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return HasAvatar(rings, 1); }));
    // ShowUntil may run many passes, yet there is exactly one error: the failed outfit is not
    // asked for again in each pass.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can not get outfit data by id : -1")));
    EXPECT_FALSE(HasAvatar(rings, 2)) << "without a body outfit there is nothing to dress";
}

TEST_F(SalonVisibilityTest, ANameChangeRepublishesThePlateAndACharacterChangeRebuildsTheAvatar) {
    const float ranges[] = {10};
    VisableManager rings(8, ranges);
    rings.UpdateMember(StandingAt(1, 2, 0));
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return HasAvatar(rings, 1); }));
    plates.clear();
    RemotePlayer& player = *rings.Players()->Find(1);
    // The name is the one already shown, so no plate is announced.
    player.UpdateName("p1", false);
    EXPECT_TRUE(plates.empty());
    // The broadcast makes the player announce its current name again, which is why "p1" comes
    // before the new name in the list.
    MessageManager::Broadcast(HudKeys::PlayerHUDManagerStartKey);
    player.UpdateName("nia", false);
    EXPECT_THAT(plates, ElementsAre("p1", "nia")) << "a restarted HUD gets the plate again";
    // Kept only to compare addresses; it must not be dereferenced once the avatar has been
    // replaced.
    SalonPlayerController* first = player.Avatar();
    Member pip = StandingAt(1, 2, 0, std::vector<int32_t>{kPipSailor, -1, -1, -1});
    pip.CharacterID = kRanger;
    rings.UpdateMember(pip);
    // The reference to player stays in use here: the change swaps the avatar inside the same
    // RemotePlayer.
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return player.Avatar() != first; }));
    EXPECT_EQ(player.CharacterID(), kRanger);
    // Three frames are enough for a replaced avatar to go, whereas one removed by the limit is
    // still fading after three.
    RunFrames(3);
    EXPECT_EQ(AvatarCount(), 1u) << "the new avatar replaces the old one";
}

// A template already in memory answers at once, a new one a frame later: the avatar of the character asked for last
// stays, for another player and for the local one alike, and the earlier one is dropped when it arrives.
TEST_F(SalonVisibilityTest, AnAvatarAskedForEarlierNeverReplacesTheLastOneAskedFor) {
    const float ranges[] = {10};
    VisableManager rings(8, ranges);
    // Member 9 is here to bring the sailor's template into memory, so that later requests for it
    // are answered at once.
    Member warm = StandingAt(9, -3, 0, std::vector<int32_t>{kPipSailor, -1, -1, -1});
    warm.CharacterID = kRanger;
    rings.UpdateMember(warm);
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] { return HasAvatar(rings, 9); })) << "the sailor's template is in";

    RemoteMember member;
    member.Initialize();
    member.Enqueue(StandingAt(1, 2, 0));
    const auto remote = std::make_shared<RemotePlayer>(member, 0);
    // The street outfit is asked for first but still has to load, while the sailor answers at
    // once. The answers therefore come in the opposite order to the requests, and the late one
    // must be dropped.
    remote->Initialize({2, 0, 0}, {kBaoStreet, -1, -1, -1}, {2, 3, 4});
    remote->ChangeCharacter(kRanger, {kPipSailor, -1, -1, -1}, {2, 3, 4}, {2, 0, 0});
    RunFrames(30);
    ASSERT_NE(remote->Avatar(), nullptr);
    EXPECT_EQ(remote->Avatar()->Owner().Name(), "PipSailor") << "the street outfit came too late";

    const auto local = std::make_shared<SalonPlayer>(nullptr, kBrawler, Vec3(0, 0, 4));
    std::vector<int32_t> created;
    const auto ask = [&](int32_t character, int32_t outfit) {
        Net::PlayerCustomData data;
        data.OutfitIDs = std::vector<int32_t>{outfit, -1, -1, -1};
        local->CreatePlayer(character, local->Position, data,
                            [&](SalonPlayer& player) { created.push_back(player.CharacterID); });
    };
    // The wanted character is set before each request, so an answer for another character can be
    // told apart when it arrives.
    local->CharacterID = kBrawler;
    // Takes the champion because the street outfit has been loaded by the part above and would no
    // longer arrive late.
    ask(kBrawler, kBaoChampion);
    local->CharacterID = kRanger;
    ask(kRanger, kPipSailor);
    RunFrames(30);
    ASSERT_NE(local->PlayerController(), nullptr);
    EXPECT_EQ(local->PlayerController()->Owner().Name(), "PipSailor");
    EXPECT_EQ(created.size(), 1u) << "the dropped avatar is not announced";
    EXPECT_EQ(AvatarCount(), 3u) << "one avatar for each of the two others and one for the player";
}

TEST_F(SalonVisibilityTest, ACharacterChangeBeforeTheFirstAvatarHasLoadedStillEndsInTheNewCharacter) {
    const float ranges[] = {10};
    VisableManager rings(8, ranges);
    rings.UpdateMember(StandingAt(1, 2, 0));
    rings.Update(Vec3(0));
    ASSERT_EQ(rings.Players()->Find(1)->Avatar(), nullptr);
    // The new character is asked for while the first avatar is still loading, so there is no old
    // avatar to replace.
    Member pip = StandingAt(1, 2, 0, std::vector<int32_t>{kPipSailor, -1, -1, -1});
    pip.CharacterID = kRanger;
    rings.UpdateMember(pip);
    // The name is part of the condition, because an avatar in the street outfit may not end the
    // wait.
    ASSERT_TRUE(ShowUntil(rings, Vec3(0), [&] {
        const auto* avatar = rings.Players()->Find(1)->Avatar();
        return avatar && avatar->Owner().Name() == "PipSailor";
    }));
    RunFrames(3);
    // The avatar of the first request must not stay behind beside the new one.
    EXPECT_EQ(AvatarCount(), 1u);
    // The member stands at x = 2, and the avatar built after the change must stand there too, not
    // at the origin.
    EXPECT_NEAR(rings.Players()->Find(1)->Avatar()->Owner().Position().x, 2, 1e-4f);
}

} // namespace
} // namespace Dravik::ZQ
