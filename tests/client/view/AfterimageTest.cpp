/*
 * Tests two kinds of player doubles: fading afterimages and shadow clones taken from a pool. For
 * afterimages, GhostEffect holds the list and fades it, while GhostEffectController decides when
 * to add one, from a burst, an action's data or a direct call. For clones, static manager calls
 * keyed by player index and buff take an object from the pool, hang it under the player and record
 * it in the player's own controller. Time passes only through RunFrames and RunSeconds, so the
 * counts follow from the intervals.
 */
#include "client/view/GhostEffect.h"
#include "client/view/ShadowClone.h"

#include "client/assets/AssetsModule.h"
#include "client/gamedata/DataController.h"
#include "client/view/PlayerController.h"
#include "client/view/ViewModule.h"
#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "tests/support/host/HostTest.h"

#include <array>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

// The brawler's dodge, whose data asks for afterimages, and its idle, which does not.
constexpr int32_t kDodge = 1030;
constexpr int32_t kIdle = 1001;

class AfterimageTest : public Testing::HostTest {
protected:
    AfterimageTest() {
        Engine::RegisterRender(Types());
        RegisterAssets(Types());
        RegisterView(Types());
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
    }

    /// A figure of one plain mesh with both components; the controller's afterimages last `fadeout` seconds.
    Engine::SceneObject& Figure(float fadeout = 10) {
        // The doubled braces are fmt's escapes for literal ones; only the single pair takes the
        // fadeout time. The default of 10 s outlasts the runs in these tests, so counts there are
        // of afterimages made, not of those still left.
        auto& figure = Spawn(fmt::format(R"({{"GhostEffect": {{}}, "GhostEffectController": {{
                                              "GhostData": {{"FadeoutTime": {}}}}}}})",
                                         fadeout));
        // An afterimage copies what the figure's renderers show, so the figure needs at least one
        // mesh.
        Engine::SceneObject::Create("Body", &figure).AddComponent<Engine::MeshRenderer>().SharedMesh =
            Engine::Resources::Load<Engine::Mesh>("meshes/Cube");
        return figure;
    }

    static size_t Count(Engine::SceneObject& figure) {
        return figure.GetComponent<GhostEffect>()->GhostShadowList().size();
    }
};

TEST_F(AfterimageTest, AnAfterimageFadesLinearlyAndGoesWhenItHasFaded) {
    auto& figure = Figure();
    auto& ghost = *figure.GetComponent<GhostEffect>();
    // This afterimage lives 0.5 s, which is 30 frames at 60 a second. After 15 frames each fading
    // value is halved: alpha from 0.5 to 0.25, rim colour from 0.8 to 0.4, texture from 1 to 0.5.
    ghost.CreateGhostEffectObject(Color(0.2f, 0.6f, 1, 1), 2, 0.8f, 0.5f, 0.5f, 1);
    ASSERT_EQ(Count(figure), 1u);
    EXPECT_TRUE(ghost.GhostShadowList()[0].meshInfoList[0].isSharedMesh) << "a static mesh is only referenced";

    RunFrames(15);
    // The property block is static and shared, so it can be read for this afterimage only because
    // no other one is being drawn.
    const Engine::PropertyBlock& drawn = GhostEffect::SharedPropertyBlock();
    EXPECT_NEAR(drawn.GetFloat("_Alpha"), 0.25f, 1e-3f);
    EXPECT_NEAR(drawn.GetFloat("_FresnelColorStrength"), 0.4f, 1e-3f);
    EXPECT_NEAR(drawn.GetFloat("_MainTexStrength"), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(drawn.GetFloat("_FresnelStrength"), 2) << "the rim's sharpness does not fade";
    EXPECT_EQ(drawn.GetColor("_Color"), Color(0.2f, 0.6f, 1, 1));

    // These frames reach 29 in all, one short of the full life; the two after them pass 30, and
    // the afterimage must be gone.
    RunFrames(14);
    EXPECT_EQ(Count(figure), 1u);
    RunFrames(2);
    EXPECT_EQ(Count(figure), 0u);
}

TEST_F(AfterimageTest, ABurstMakesOneAfterimageAtOnceAndOneEveryIntervalWhileItsDurationLasts) {
    const struct {
        const char* Why;
        float Duration, Interval, Multiple;
        size_t Made;
    } cases[] = {
        {"no duration", 0, 0.2f, 1, 0},
        {"at 0, 0.2 and 0.4 s", 0.5f, 0.2f, 1, 3},
        {"at 0 and 0.4 s, with the quality's multiple", 0.5f, 0.2f, 2, 2},
        // Without an interval the duration runs out by the frame: 0.09 s lasts six frames at 60 a second.
        {"no interval", 0.09f, 0, 1, 6},
        {"no multiple", 0.09f, 0.2f, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        auto& figure = Figure();
        auto& controller = *figure.GetComponent<GhostEffectController>();
        // The multiple stretches the interval between afterimages: 0.2 s times 2 gives 0.4 s, so a
        // 0.5 s burst makes them at 0 and 0.4. With a multiple of 1 they come at 0, 0.2 and 0.4,
        // and the next at 0.6 would be too late. It is set before the burst starts.
        controller.SetCreateTimeDelayMultiple(c.Multiple);
        GhostEffectFXData data;
        data.Duration = c.Duration;
        data.CreateInterval = c.Interval;
        // The fadeout is much longer than the 2 s run, so none has gone by the time they are
        // counted.
        data.FadeoutTime = 10;
        controller.ApplyGhostEffectData(data);
        EXPECT_EQ(Count(figure), c.Made > 0 ? 1u : 0u) << "the first comes at once";
        RunSeconds(2);
        EXPECT_EQ(Count(figure), c.Made);
        figure.Destroy();
        RunFrames();
    }
}

TEST_F(AfterimageTest, AFlaggedActionLeavesAfterimagesAtTheQualitysIntervalOnlyForANearPlayer) {
    auto& figure = Figure();
    auto& player = figure.AddComponent<PlayerController>();
    auto& controller = *figure.GetComponent<GhostEffectController>();
    controller.SetCreateTimeDelayMultiple(2);
    controller.Initialize(kIdle);

    // Distance is looked at when the action changes, not on every update. The dodge is therefore
    // first seen from too far away, and coming closer during it must start nothing.
    player.SetLODDistanceBand(3);
    controller.UpdatePlayer(kDodge);
    EXPECT_FALSE(controller.IsAutoCreating()) << "too far to start";
    player.SetLODDistanceBand(0);
    controller.UpdatePlayer(kDodge);
    EXPECT_FALSE(controller.IsAutoCreating()) << "the same action, seen closer, starts nothing";

    // Going back to idle makes the next dodge a change of action again, which is what lets it
    // start.
    controller.UpdatePlayer(kIdle);
    EXPECT_FALSE(controller.IsAutoCreating());
    controller.UpdatePlayer(kDodge);
    ASSERT_TRUE(controller.IsAutoCreating());
    // The dodge asks for 0.3 s: one afterimage in the second frame; the next would come 0.4 s later.
    RunSeconds(1);
    EXPECT_FALSE(controller.IsAutoCreating());
    EXPECT_EQ(Count(figure), 1u);

    // Zero here means to run until stopped, whereas a burst with zero duration makes nothing. In
    // 1.01 s at 0.4 s intervals three more appear, which with the one from the dodge makes four.
    controller.PlayGhostEffect(0);
    RunSeconds(1.01);
    EXPECT_EQ(Count(figure), 4u) << "one 0.4 s after the other, until stopped";
    controller.UpdatePlayer(kIdle);
    EXPECT_TRUE(controller.IsAutoCreating()) << "an action without the flag stops nothing";
    controller.StopGhostEffect();
    RunSeconds(1);
    EXPECT_EQ(Count(figure), 4u);
}

// Adds a clone manager with a pool of two and two bare players. The small pool matters to the last
// test, where the third request has to be refused. The pool's base object is inactive, so it is
// not itself a visible clone.
class ShadowCloneTest : public AfterimageTest {
protected:
    ShadowCloneTest() {
        manager = &Spawn(R"({"ObjectReusePool": {"Parent": ".", "Base": "Base", "PoolMaxCount": 2},
                             "ShadowCloneManager": {},
                             "Children": [{"Name": "Base", "Active": false, "ShadowCloneObject": {}}]})")
                       .RequireComponent<ShadowCloneManager>();
        for (auto& player : players)
            player =
                &Spawn(R"({"PlayerController": {}, "ShadowCloneController": {}})").RequireComponent<PlayerController>();
        RunFrames();
    }

    // Returns the player's own record of its clones, which has to agree with the manager's. It is
    // a reference into the player's component, so it must not be used after that player is
    // destroyed.
    const std::map<int32_t, Engine::Ref<ShadowCloneObject>>& ClonesOf(int index) {
        return players[index]->Owner().GetComponent<ShadowCloneController>()->CloneDict();
    }

    ShadowCloneManager* manager = nullptr;
    std::array<PlayerController*, 2> players{};
};

TEST_F(ShadowCloneTest, AClonePerPlayerAndBuffFollowsItsPlayerUntilItsBuffGoes) {
    const Vec3 offset(-1.2f, 0, -0.4f);
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, offset, players[0]);
    // Player index and buff form the key, so the same request again finds the existing clone and
    // takes no second object from the pool.
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, offset, players[0]);
    ASSERT_EQ(manager->CloneCount(), 1u) << "asking twice shows one clone";
    ShadowCloneObject* clone = manager->Find({0, 22});
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Owner().Parent(), &players[0]->Owner());
    EXPECT_EQ(clone->Owner().LocalPosition(), offset);
    EXPECT_EQ(clone->ParentPlayerController.Get(), players[0]);
    EXPECT_EQ(ClonesOf(0).at(22).Get(), clone);

    // The offset is local to the player, which is not rotated here, so the clone stands at (5, 0,
    // 5) plus (-1.2, 0, -0.4), that is (3.8, 0, 4.6).
    players[0]->Owner().SetPosition({5, 0, 5});
    EXPECT_EQ(clone->Owner().Position(), Vec3(5, 0, 5) + offset) << "the clone moves with its player";

    // The buff is the same but the player is another, so the clone of player 0 must stay.
    ShadowCloneManager::SetPlayerShadowClone(1, 22, false, offset, players[1]);
    EXPECT_EQ(manager->CloneCount(), 1u) << "removing a clone that is not there does nothing";
    ShadowCloneManager::SetPlayerShadowClone(0, 22, false, offset, players[0]);
    EXPECT_EQ(manager->CloneCount(), 0u);
    EXPECT_TRUE(ClonesOf(0).empty());
    // The clone goes back to the pool instead of being destroyed, which is why this pointer can
    // still be read after the removal.
    EXPECT_FALSE(clone->Owner().IsActiveSelf()) << "back in the pool";
    EXPECT_EQ(clone->ParentPlayerController.Get(), nullptr);
}

TEST_F(ShadowCloneTest, AResyncKeepsTheClonesThatStayAndDropsTheOthers) {
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, {}, players[0]);
    ShadowCloneManager::SetPlayerShadowClone(1, 22, true, {}, players[1]);
    // The pointer is kept so that the check after the resync can tell the same clone from a new
    // one under the same key.
    ShadowCloneObject* kept = manager->Find({0, 22});

    // A resync is bracketed: clones reported between start and end stay or are created, and those
    // not reported are dropped at the end. Here player 1 is not reported, so its clone goes.
    ShadowCloneManager::StartSyncShadowClone();
    ShadowCloneManager::OnSyncShadowClone(0, 22, {}, players[0]);
    ShadowCloneManager::EndSyncShadowClone();
    EXPECT_EQ(manager->Find({0, 22}), kept) << "not respawned";
    EXPECT_EQ(manager->Find({1, 22}), nullptr);
    EXPECT_TRUE(ClonesOf(1).empty());

    ShadowCloneManager::StartSyncShadowClone();
    ShadowCloneManager::OnSyncShadowClone(0, 22, {}, players[0]);
    ShadowCloneManager::OnSyncShadowClone(1, 23, {}, players[1]);
    ShadowCloneManager::EndSyncShadowClone();
    EXPECT_EQ(manager->CloneCount(), 2u) << "a clone that the new state has and the view had not comes in";
    EXPECT_NE(manager->Find({1, 23}), nullptr);
}

TEST_F(ShadowCloneTest, ACloneThatWentWithItsPlayerIsCalledAgainForTheNextPlayer) {
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, {}, players[0]);
    // The clone is a child of the player and is destroyed with it, without any removal through the
    // manager. What the manager remembers for this key must then not count as a clone already
    // shown.
    players[0]->Owner().DestroyNow();
    auto& next = Spawn(R"({"PlayerController": {}, "ShadowCloneController": {}})").RequireComponent<PlayerController>();
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, {}, &next);
    ShadowCloneObject* clone = manager->Find({0, 22});
    ASSERT_NE(clone, nullptr) << "the next battle's player gets a double of its own";
    EXPECT_EQ(clone->ParentPlayerController.Get(), &next);
}

TEST_F(ShadowCloneTest, AResyncBringsBackACloneThatWentWithItsPlayer) {
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, {}, players[0]);
    players[0]->Owner().DestroyNow();
    auto& third =
        Spawn(R"({"PlayerController": {}, "ShadowCloneController": {}})").RequireComponent<PlayerController>();
    // The key is the one whose clone was just destroyed, so the resync has to create a new clone
    // and also keep it when the end drops what is out of date.
    ShadowCloneManager::StartSyncShadowClone();
    ShadowCloneManager::OnSyncShadowClone(0, 22, {}, &third);
    ShadowCloneManager::EndSyncShadowClone();
    ShadowCloneObject* clone = manager->Find({0, 22});
    ASSERT_NE(clone, nullptr) << "the end of the resync must not take back the clone it just brought in";
    EXPECT_EQ(clone->ParentPlayerController.Get(), &third);
}

TEST_F(ShadowCloneTest, AFullPoolShowsAndRecordsNoClone) {
    ShadowCloneManager::SetPlayerShadowClone(0, 22, true, {}, players[0]);
    ShadowCloneManager::SetPlayerShadowClone(0, 23, true, {}, players[0]);
    // Both pooled objects are in use, so this request gets none. Neither the manager nor the
    // player may record it, or a later request for the same key would be taken as already
    // fulfilled.
    ShadowCloneManager::SetPlayerShadowClone(1, 22, true, {}, players[1]);
    EXPECT_EQ(manager->CloneCount(), 2u);
    EXPECT_EQ(manager->Find({1, 22}), nullptr);
    EXPECT_TRUE(ClonesOf(1).empty());
    // Once one is back, the next request gets it.
    ShadowCloneManager::SetPlayerShadowClone(0, 23, false, {}, players[0]);
    ShadowCloneManager::SetPlayerShadowClone(1, 22, true, {}, players[1]);
    EXPECT_NE(manager->Find({1, 22}), nullptr);
}

} // namespace
} // namespace Dravik::ZQ
