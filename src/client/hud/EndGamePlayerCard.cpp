/*
 * Fills one team member's card with scores and shows the member's dressed model on it. SetData
 * writes the labels and starts an asynchronous model load; OnModelLoaded swaps the model in, dyes
 * it, adds accessories, lights it and starts its animation. A load counter ties each answer to the
 * request that made it, so a late one cannot fill a card that has since been cleared or reloaded.
 * The pose is a separate flag, which PlayAnimation reads whenever it runs.
 */
#include "client/hud/EndGamePlayerCard.h"

#include "battle/data/GameConstants.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/ui/widgets/UIUtility.h"
#include "client/view/AccessoryController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableOutfitData;

// A card may lack some of its labels; those are skipped.
void Write(const Ref<Engine::Text>& label, const std::string& text) {
    if (label)
        label->SetValue(text);
}

} // namespace

std::string EndGamePlayerCard::SurvivalTime(int64_t frames) {
    // Integer division drops the part of a second that is left over. Frames worth 125 seconds give
    // 2 and 5, shown as "02 : 05"; minutes are not split into hours, so 3700 seconds read "61 :
    // 40".
    const int64_t seconds = frames / GameConstants::FramesPerSecond;
    return FormatText("{0:00} : {1:00}", seconds / 60, seconds % 60);
}

void EndGamePlayerCard::SetData(const EndGamePersonalScore& score) {
    LoadCharacterModel(score.PlayerIndex);
    Write(_playerNameText, score.PlayerName);
    Write(_playerRankText, std::to_string(score.PlayerRank));
    Write(_killAssistCountText, FormatText("{0} / {1}", score.KillCount, score.AssistCount));
    Write(_damageCountText, std::to_string(score.DamageCount));
    Write(_survivalTimeText, SurvivalTime(score.SurvivalFrame));
    Write(_resurrectionCountText, std::to_string(score.ResurrectionCount));
}

void EndGamePlayerCard::SetMvpTag() {
    if (_mvpTag)
        _mvpTag->SetActive(true);
}

bool EndGamePlayerCard::HasMvpTag() const {
    return _mvpTag && _mvpTag->IsActiveSelf();
}

void EndGamePlayerCard::LoadCharacterModel(int32_t playerIndex) {
    std::vector<int32_t> outfits;
    std::vector<int32_t> dyeIDs;
    // The answers are written into local variables by reference, so whoever answers must call back
    // before Broadcast returns. If nobody does, the list stays empty and no model is loaded.
    MessageManager::Broadcast(
        BattleScreenKeys::GetPlayerOutfitIDs, playerIndex,
        std::function<void(std::vector<int32_t>)>([&](std::vector<int32_t> ids) { outfits = std::move(ids); }));
    MessageManager::Broadcast(
        BattleScreenKeys::GetPlayerDyeIDs, playerIndex,
        std::function<void(std::vector<int32_t>)>([&](std::vector<int32_t> ids) { dyeIDs = std::move(ids); }));
    if (outfits.empty())
        return;
    // The first ID is the outfit itself and picks both the dyes and the data row. The IDs after it
    // are the accessories, which OnModelLoaded reads.
    const std::vector<int32_t> dyes = OutfitDataHelper::GetDyeIDs(outfits[0], dyeIDs);
    const int32_t outfitID = OutfitDataHelper::GetScriptableOutfitID(outfits[0]);
    ScriptableOutfitData* outfit = nullptr;
    if (!DataTable::TryGetData(outfitID, outfit))
        return;
    const std::string& address = outfit->EditorData.UIOutfitPrefab.Address;
    if (address.empty()) {
        FuncError("Null Outfit ID: {0}", outfitID);
        return;
    }
    // The callback keeps this number and compares it with the counter when the asset arrives. If
    // load 1 is still running when load 2 starts, the answer to load 1 finds 2 in the counter and
    // is ignored.
    const int32_t load = ++_load;
    _modelReference = std::make_unique<AssetReferenceBase<Engine::Template>>(address);
    // The card is held by a Ref because it may be destroyed before the asset arrives. The outfit
    // and dye lists are copied for the same reason: the locals are gone by then.
    _modelReference->GetAssetAsync(
        [self = Ref<EndGamePlayerCard>(this), load, outfitID, outfits, dyes](std::shared_ptr<Engine::Template> made) {
            if (self && self->_load == load)
                self->OnModelLoaded(made.get(), outfitID, outfits, dyes);
        });
}

void EndGamePlayerCard::OnModelLoaded(Engine::Template* made, int32_t outfitID, const std::vector<int32_t>& outfits,
                                      const std::vector<int32_t>& dyes) {
    if (!made) {
        FuncError("GetAssetAsync Fall. Outfit ID: {0}", outfitID);
        return;
    }
    // The previous model goes here and not when the load starts, so the card is not empty in
    // between and a failed load leaves the old model standing.
    if (SceneObject* old = _playerModel.Get())
        old->Destroy();
    // Without an anchor the model hangs directly under the card.
    SceneObject& model = Engine::Instantiate(made->Root(), _playerModelAnchor ? _playerModelAnchor.Get() : &Owner());
    model.SetLocalPosition(Vec3(0));
    _playerModel = &model;
    if (_stencilMaskRenderer)
        _stencilMaskRenderer->Owner().SetActive(true);
    if (auto* dye = model.FindInChildren<CharacterDye>(Engine::Inactive::Include))
        dye->InitializeS(dyes);
    // Slots that the player left out are filled with -1. Outfits {7, 12} give the accessories {12,
    // -1, -1}; entries past the fourth are not used.
    const std::array<int32_t, 3> accessories{outfits.size() > 1 ? outfits[1] : -1, outfits.size() > 2 ? outfits[2] : -1,
                                             outfits.size() > 3 ? outfits[3] : -1};
    // Lighting and masking run in the callback so that they also reach the renderers that the
    // accessories bring. The card may be gone by then, hence the Ref.
    AccessoryController::ApplyAccessoryByAttrID(model, AccessoryController::AccessoryControllerType::UICosmetics,
                                                outfitID, accessories, [self = Ref<EndGamePlayerCard>(this)] {
                                                    if (self) {
                                                        self->LightModel();
                                                        self->MaskModel();
                                                    }
                                                });
    // The body is lit at once, without waiting for the accessories.
    LightModel();
    _animator = model.FindInChildren<Engine::AnimStateMachine>(Engine::Inactive::Include);
    PlayAnimation();
}

void EndGamePlayerCard::LightModel() {
    SceneObject* model = _playerModel.Get();
    if (!model)
        return;
    // Inactive children are included, so a part that is switched on later is lit too.
    for (Engine::Renderer* renderer : model->FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include)) {
        for (const auto& material : renderer->OwnMaterials())
            material->Keywords.Enable(UIModelKeyword);
    }
}

void EndGamePlayerCard::MaskModel() {
    // A card without a mask renderer shows its model through the model view's own rectangle.
    UI::UIUtility::MaskModel(_stencilMaskRenderer.Get(), _playerModel.Get());
}

// Called when the card is enabled and again when the model has loaded, because either may come
// first. Before the model is there no animator is known and the call does nothing.
void EndGamePlayerCard::PlayAnimation() {
    Engine::AnimStateMachine* animator = _animator.Get();
    if (!animator)
        return;
    // The card may have been told of the outcome after its first play.
    animator->ResetTrigger(Engine::AnimId(_isWinner ? LoseTrigger : WinTrigger));
    animator->SetTrigger(Engine::AnimId(_isWinner ? WinTrigger : LoseTrigger));
}

void EndGamePlayerCard::Clear() {
    // Raising the counter makes a load that is still running stale; otherwise its model would
    // appear on the cleared card.
    ++_load;
    if (SceneObject* model = _playerModel.Get())
        model->Destroy();
    _playerModel = nullptr;
    _animator = nullptr;
    // The mask is switched off along with the model and comes back on when the next model has
    // loaded.
    if (_stencilMaskRenderer)
        _stencilMaskRenderer->Owner().SetActive(false);
    if (_mvpTag)
        _mvpTag->SetActive(false);
    _isWinner = false;
}

void EndGamePlayerCard::Describe(Schema& schema) {
    schema("PlayerModelAnchor", _playerModelAnchor)("PlayerNameText", _playerNameText)(
        "PlayerRankText", _playerRankText)("KillAssistCountText", _killAssistCountText)("DamageCountText",
                                                                                        _damageCountText)(
        "SurvivalTimeText", _survivalTimeText)("ResurrectionCountText", _resurrectionCountText)("MvpTag", _mvpTag);
    schema("StencilMaskRenderer", _stencilMaskRenderer);
}

} // namespace Dravik::ZQ
