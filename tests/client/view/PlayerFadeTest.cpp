/*
 * Covers how a player fades and when its outline is drawn. Several causes, such as distance,
 * camera and death, each set an alpha under their own key, and the alpha controller shows the
 * lowest and switches blending, renderer and outline to match. The fade components are driven by
 * UpdatePlayer or by hide and show calls, then by stepped frames where the fade takes time.
 * Further tests pick the outline's material by the relation to the watched player, and check that
 * a pooled aura follows whichever carrier it is on.
 */
#include "client/view/PlayerRendererAlphaController.h"

#include "client/effects/EffectObjectPool.h"
#include "client/rendering/Outline.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerFadeEffects.h"
#include "client/view/ViewModule.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using PlayerType = PlayerOutlineCtrlComponent::PlayerType;

class PlayerFadeTest : public Testing::HostTest {
protected:
    PlayerFadeTest()
        : player(Engine::SceneObject::Create("Player")), alpha(player.AddComponent<PlayerRendererAlphaController>()),
          outline(player.AddComponent<PlayerOutlineCtrlComponent>()) {
        player.AddComponent<OutlineCtrl>();
        // The body starts opaque and unblended with a known colour, so the tests can see that a
        // fade changes the alpha and leaves the rest.
        auto& body = Engine::SceneObject::Create("Body", &player).AddComponent<Engine::MeshRenderer>();
        auto material = std::make_shared<Engine::Material>();
        material->SetColor("_Color", Engine::Color(0.2f, 0.4f, 0.6f, 1));
        material->SetInt("_UseAlphaBlend", 0);
        body.SetSharedMaterial(material);
        renderer = &body;
        Engine::SceneObject::Create("Halo", &player).AddComponent<PlayerRendererAlphaExcluder>();
        // The outline link and the child objects are in place before Initialize is called on the
        // alpha controller.
        alpha.SetOutlineCtrl(&outline);
        alpha.Initialize();
    }

    // Reads the renderer's own material, where the fade is written, not the shared one that the
    // constructor made.
    float ShownAlpha() { return renderer->OwnMaterial()->GetColor("_Color").A; }
    bool Blending() { return renderer->OwnMaterial()->GetInt("_UseAlphaBlend") == 1; }
    bool OutlineDrawn() { return player.GetComponent<OutlineCtrl>()->IsEnabled(); }

    // Declared before alpha and outline because members are initialised in this order, and both of
    // those are components added to this object.
    Engine::SceneObject& player;
    PlayerRendererAlphaController& alpha;
    PlayerOutlineCtrlComponent& outline;
    Engine::MeshRenderer* renderer = nullptr;
};

TEST_F(PlayerFadeTest, ShowsTheStrongestFadeAndBlendsOnlyWhilePartlyVisible) {
    // The lowest value wins, not the last one written: 0.4 and 0.5 show as 0.4.
    alpha.SetAlpha(PlayerRendererAlphaController::LodKey, 0.4f);
    alpha.SetAlpha(PlayerRendererAlphaController::CameraKey, 0.5f);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(ShownAlpha(), 0.4f);
    EXPECT_EQ(renderer->OwnMaterial()->GetColor("_Color").G, 0.4f) << "Only the alpha changes.";
    EXPECT_TRUE(Blending());
    EXPECT_FALSE(OutlineDrawn()) << "No outline on a faded player.";

    // Setting a key to 1 withdraws only that cause, so the camera's 0.5 now decides.
    alpha.SetAlpha(PlayerRendererAlphaController::LodKey, 1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0.5f);
    alpha.SetAlpha(PlayerRendererAlphaController::CameraKey, 1);
    EXPECT_FALSE(Blending());
    EXPECT_TRUE(OutlineDrawn());

    // Blending is on only strictly between 0 and 1. At 0 the renderer is switched off instead, so
    // there is nothing to blend.
    alpha.SetAlpha(PlayerRendererAlphaController::DeathKey, 0);
    EXPECT_FALSE(renderer->IsEnabled()) << "A fully faded player is not drawn.";
    EXPECT_FALSE(Blending());
    alpha.SetAlpha(PlayerRendererAlphaController::DeathKey, 1);
    EXPECT_TRUE(renderer->IsEnabled());
}

TEST_F(PlayerFadeTest, TheOutlineNeedsEveryReason) {
    outline.SetCtrlEnable(PlayerOutlineCtrlComponent::QualityKey, true);
    outline.SetObjVisible(true);
    EXPECT_TRUE(OutlineDrawn());
    // One refusal is enough to hide the outline, even while the other key and the visibility both
    // allow it.
    outline.SetCtrlEnable(PlayerOutlineCtrlComponent::ShaderKey, false);
    EXPECT_FALSE(OutlineDrawn());
    outline.SetCtrlEnable(PlayerOutlineCtrlComponent::ShaderKey, true);
    outline.SetObjVisible(false);
    EXPECT_FALSE(OutlineDrawn());
}

TEST_F(PlayerFadeTest, PicksTheOutlineByTheRelationToTheWatchedPlayer) {
    // Three players form one team and the fourth is alone on the other side, so a single battle
    // covers all three allies and an enemy.
    Testing::TestBattle battle({.Players = 4, .TeamSize = 3});
    std::vector<PlayerOutlineCtrlComponent::OutlineCtrlData> datas;
    for (const PlayerType type : {PlayerType::Enemy, PlayerType::Ally1, PlayerType::Ally2, PlayerType::Ally3}) {
        auto material = std::make_shared<Engine::Material>();
        material->SetFloat("_ZtestType", 4);
        material->SetFloat("_OutlineWidth", 2);
        datas.push_back({type, material});
    }
    outline.SetOutlineCtrlDatas(datas);

    // Player 1 is watched, yet player 0 is Ally1: the number comes from the place within the team,
    // not from the distance to the watched player.
    const PlayerType expected[] = {PlayerType::Ally1, PlayerType::Ally2, PlayerType::Ally3, PlayerType::Enemy};
    // This index hides the fixture's object of the same name inside the loop. After the loop,
    // player is the object again.
    for (int32_t player = 0; player < 4; ++player) {
        SCOPED_TRACE(player);
        outline.UpdateSpectatingPlayerChange(1, player, battle.State());
        EXPECT_EQ(outline.CurrPlayerType(), expected[player]);
    }
    outline.UpdateSpectatingPlayerChange(1, 1, battle.State());
    // Held by reference, so the checks after the next change read whatever material the outline
    // then has.
    const auto& material = player.GetComponent<OutlineCtrl>()->RenderMaterial;
    ASSERT_TRUE(material);
    // The watched player gets 5 for both values in place of the 4 and 2 set above, and those must
    // come back once another player is watched.
    EXPECT_EQ(material->GetFloat("_ZtestType"), 5);
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 5);
    EXPECT_FALSE(OutlineDrawn()) << "Off for a frame after the change.";
    RunFrames(2);
    EXPECT_TRUE(OutlineDrawn());
    outline.UpdateSpectatingPlayerChange(0, 1, battle.State());
    EXPECT_EQ(outline.CurrPlayerType(), PlayerType::Ally2);
    EXPECT_EQ(material->GetFloat("_ZtestType"), 4) << "No longer watched, it is drawn as its type again.";
    EXPECT_EQ(material->GetFloat("_OutlineWidth"), 2);

    // The battle made without settings has nobody on the watched player's side, so that player is
    // Solo instead of the first ally.
    Testing::TestBattle duel;
    outline.UpdateSpectatingPlayerChange(0, 0, duel.State());
    EXPECT_EQ(outline.CurrPlayerType(), PlayerType::Solo);
    outline.UpdateSpectatingPlayerChange(0, 1, duel.State());
    EXPECT_EQ(outline.CurrPlayerType(), PlayerType::Enemy);
}

TEST_F(PlayerFadeTest, FadesSlowlyOutOfRangeAndAtOnceOutOfView) {
    auto& controller = player.AddComponent<PlayerController>();
    auto& fade = player.AddComponent<PlayerLodFadeEffectComponent>();
    fade.SetEffect(&alpha);
    // Must be set before the fade is tested by distance, because a player out of view is hidden
    // whatever its distance band.
    controller.SetLODVisible(true);
    Testing::TestBattle battle;
    fade.Initialize(0, battle.State());

    controller.SetLODDistanceBand(2);
    // UpdatePlayer only starts the fade. The alpha then moves as frames pass, which is why each
    // change here is followed by RunFrames.
    fade.UpdatePlayer(0, battle.State());
    RunFrames(6, 0.1);
    // Six frames of 0.1 seconds should leave about 0.4 to 0.5, and the tolerance allows for one
    // step of 0.1 on either side of a half.
    EXPECT_NEAR(alpha.CurrentAlpha(), 0.5f, 0.11f) << "Halfway through a one-second fade.";
    RunFrames(6, 0.1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0);
    EXPECT_FALSE(fade.IsFading());

    controller.SetLODDistanceBand(0);
    fade.UpdatePlayer(0, battle.State());
    RunFrames(12, 0.1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1);

    controller.SetLODVisible(false);
    fade.UpdatePlayer(0, battle.State());
    // Two short frames are far less than the one-second fade, so this passes only if leaving the
    // view skips the gradual steps.
    RunFrames(2, 0.1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0) << "Out of view, it is gone after one interval.";
}

TEST_F(PlayerFadeTest, ATreasuresAuraShowsOnlyWhileItsCarrierIsNearAndThenAnswersToItsNextCarrier) {
    Testing::TestBattle battle;
    auto& controller = player.AddComponent<PlayerController>();
    auto& fade = player.AddComponent<PlayerLodFadeEffectComponent>();
    auto& other = Engine::SceneObject::Create("Other");
    auto& otherController = other.AddComponent<PlayerController>();
    auto& otherFade = other.AddComponent<PlayerLodFadeEffectComponent>();
    // Both players are in view, so only their distance bands decide whether the aura shows.
    for (auto* each : {&controller, &otherController})
        each->SetLODVisible(true);
    fade.Initialize(0, battle.State());
    otherFade.Initialize(1, battle.State());

    // The crown's aura, as its buff's effect pack plays it: taken from the effect pool and put on the carrier.
    Engine::RegisterRender(Types());
    RegisterView(Types());
    Engine::SceneObject& crowned = Engine::Resources::LoadTemplate("effects/objects/auras/Crowned");
    Engine::SceneObject* aura = EffectObjectPool::CreateEffectObject(crowned);
    ASSERT_NE(aura, nullptr);
    aura->SetActive(true);
    aura->SetParent(&player);
    RunFrames(2);
    EXPECT_TRUE(aura->IsActiveSelf());
    controller.SetLODDistanceBand(2);
    fade.UpdatePlayer(0, battle.State());
    // No frame is stepped in between: the aura is switched within UpdatePlayer itself, unlike the
    // body, which fades over time.
    EXPECT_FALSE(aura->IsActiveSelf()) << "a far carrier's aura is hidden";
    controller.SetLODDistanceBand(0);
    fade.UpdatePlayer(0, battle.State());
    EXPECT_TRUE(aura->IsActiveSelf()) << "and shows again when it comes near";

    // Back in the pool and then on a far player: the first carrier no longer shows it, the second hides it.
    EffectObjectPool::DestroyEffectObject(*aura);
    otherController.SetLODDistanceBand(3);
    otherFade.UpdatePlayer(1, battle.State());
    // The first carrier goes far and then near again. If it still held on to the aura, coming near
    // would switch the pooled object back on.
    controller.SetLODDistanceBand(2);
    fade.UpdatePlayer(0, battle.State());
    controller.SetLODDistanceBand(0);
    fade.UpdatePlayer(0, battle.State());
    EXPECT_FALSE(aura->IsActiveSelf()) << "the first carrier leaves a pooled aura alone";
    Engine::SceneObject* again = EffectObjectPool::CreateEffectObject(crowned);
    // Being the same object matters here, because anything left over from its first carrier would
    // still be attached to it.
    ASSERT_EQ(again, aura) << "the pool hands the same object out again";
    again->SetActive(true);
    again->SetParent(&other);
    // The frames after the change of parent let the aura join its new carrier, which is already
    // far. It was set active by hand just before, so being hidden must come from that carrier.
    RunFrames(2);
    EXPECT_FALSE(again->IsActiveSelf()) << "taken up by a far player, it hides";
    otherController.SetLODDistanceBand(0);
    otherFade.UpdatePlayer(1, battle.State());
    EXPECT_TRUE(again->IsActiveSelf());
}

TEST_F(PlayerFadeTest, ADeadPlayerFadesAfterADelayUnlessRevivedFirst) {
    auto& death = player.AddComponent<PlayerDeathFadeEffectController>();
    death.SetEffect(&alpha);
    Testing::TestBattle battle;
    death.Initialize(0, battle.State());

    death.HideAvatar(true);
    // Two seconds pass, which is still within the delay before the fade begins.
    RunFrames(20, 0.1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1) << "Still waiting.";
    death.ShowAvatar();
    // Four seconds have now passed since the player was hidden. The alpha stays at 1 and no fade
    // is running, so showing the avatar has cancelled the waiting one.
    RunFrames(20, 0.1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1);
    EXPECT_FALSE(death.IsFading());

    death.HideAvatar(true);
    // These 4.5 seconds cover both the delay and the whole fade, so the alpha must have reached 0
    // and the renderer must be off.
    RunFrames(45, 0.1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0);
    EXPECT_FALSE(renderer->IsEnabled());
}

TEST_F(PlayerFadeTest, HalfFadesWhileTheCameraIsCloseOnceItHasBeenFar) {
    auto& camera = Engine::SceneObject::Create("Camera");
    // The fade component is never handed this camera, so the tag is what marks it as the one to
    // measure from.
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>();
    auto& fade = player.AddComponent<PlayerCameraFadeEffectComponent>();
    Testing::TestBattle battle;
    // Puts the camera straight behind the origin at the given distance and updates once. No frames
    // are stepped, so the alpha must change within that update.
    const auto cameraAt = [&](float distance) {
        camera.SetPosition(Vec3(0, 0, -distance));
        fade.UpdatePlayer(0, battle.State());
    };

    cameraAt(1);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1) << "Close from the start, it has not yet been far.";
    // Distance 5 counts as far and arms the fade, which stays unused until the camera comes close
    // again.
    cameraAt(5);
    EXPECT_TRUE(fade.CurrState());
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1);
    cameraAt(1.5f);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 0.5f);
    EXPECT_FALSE(OutlineDrawn());
    // At 2 the player is fully visible again while at 1.5 it was half faded, so the limit lies
    // between the two or at 2 itself.
    cameraAt(2);
    EXPECT_FLOAT_EQ(alpha.CurrentAlpha(), 1);
}

} // namespace
} // namespace Dravik::ZQ
