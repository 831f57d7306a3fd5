/*
 * Four small components for trying out parts of the client by hand; they share no state with each
 * other. Two are driven through operations registered in Describe: one broadcasts float damage
 * requests, the other plays an effect pack and keeps the handle that its callback delivers. The
 * scene loader follows its component's life cycle instead and looks its scenes up again by name at
 * each step. The overlay button sets the flow's finish trigger and then destroys its own object.
 */
#include "client/tools/testbeds/FlowTestBehaviours.h"

#include "battle/data/HitData.h"
#include "client/flow/GameFlow.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/gui/Gui.h"
#include "foundation/messaging/MessageManager.h"

#include <memory>

namespace Dravik::ZQ {

// ---- UIFloatDamageTester ----

void UIFloatDamageTester::Describe(Schema& schema) {
    schema("Msg", Msg)("Amount", Amount)("MsgColor", MsgColor)("ShowZero", ShowZero)("Immediately", Immediately)(
        "PlayCount", PlayCount);
    schema.Operation("PlayFloatDamage", this, &UIFloatDamageTester::PlayFloatDamageByIndex);
}

void UIFloatDamageTester::PlayFloatDamage(FloatDamageType type) {
    // The raised count is written back to the field, so a 0 or -3 entered by hand reads 1
    // afterwards.
    if (PlayCount < 1)
        PlayCount = 1;
    for (int32_t i = 0; i < PlayCount; ++i) {
        auto info = std::make_shared<UIFloatDamageInfo>();
        info->StartTransform = &Owner();
        info->ShowImmediately = Immediately;
        info->DamageType = type;
        switch (type) {
        case FloatDamageType::Damage:
            info->Amount = Amount;
            info->ShowZero = ShowZero;
            break;
        case FloatDamageType::LootItem:
        case FloatDamageType::HitData:
        case FloatDamageType::APHint:
            info->Message = Msg;
            info->MessageColor = MsgColor;
            break;
        // Returns instead of breaking, so that a request with neither amount nor message is never
        // broadcast.
        default: return;
        }
        MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
    }
}

// ---- LoadSceneAdditiveUtilityTest ----

void LoadSceneAdditiveUtilityTest::Describe(Schema& schema) {
    schema("SceneNames", SceneNames);
}

void LoadSceneAdditiveUtilityTest::Start() {
    for (const std::string& name : SceneNames)
        Engine::SceneLoader::Load(name, Engine::SceneLoadMode::Additive);
    _loaded = true;
}

// Names that match no scene at the moment are skipped, so a call before the scenes are loaded does
// nothing.
void LoadSceneAdditiveUtilityTest::SetRootsActive(bool active) const {
    for (const std::string& name : SceneNames)
        if (Engine::Scene* scene = Scenes::Find(name))
            for (SceneObject* root : scene->Roots())
                root->SetActive(active);
}

void LoadSceneAdditiveUtilityTest::OnEnabled() {
    SetRootsActive(true);
}

void LoadSceneAdditiveUtilityTest::OnDisabled() {
    SetRootsActive(false);
}

void LoadSceneAdditiveUtilityTest::OnDestroyed() {
    // Until Start has run, none of these scenes was loaded from here, so there is nothing to
    // unload.
    if (!_loaded)
        return;
    for (const std::string& name : SceneNames)
        if (Engine::Scene* scene = Scenes::Find(name))
            Engine::SceneLoader::UnloadAsync(*scene);
}

// ---- FXLoadTester ----

void FXLoadTester::Describe(Schema& schema) {
    schema("_effectPackAddr", _effectPackAddr)("_scale", _scale)("_playbackSpeed", _playbackSpeed);
    schema.Operation("Load", this, &FXLoadTester::Load);
}

void FXLoadTester::Load() {
    // The callback may come after this component is gone, so it holds a Ref and tests it before
    // writing the handle.
    Ref<FXLoadTester> self = this;
    _effectPackAddr.PlayEffect(Owner(), 1.0f, [self](int uid) {
        // Remembered for whoever tunes the playing effect by its handle.
        if (self)
            self->_lastUID = uid;
    });
}

// ---- GameFlowFinishButton ----

void GameFlowFinishButton::Describe(Schema&) {}

void GameFlowFinishButton::DrawGui() {
    Engine::Gui::Label({10, 50, 240, 40}, "GameFlow : Gameplay");
    if (!Engine::Gui::Button({10, 100, 240, 40}, "Return to Previous Flow"))
        return;
    if (auto* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
    Owner().Destroy();
}

} // namespace Dravik::ZQ
