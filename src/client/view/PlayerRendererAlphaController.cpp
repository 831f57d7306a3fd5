/*
 * Combines the alphas that several effects ask for into one value for the player's renderers, and
 * decides when and how the outline is drawn. Both controllers keep a map from reason to value: the
 * smallest alpha wins, and the outline shows only if every reason allows it. They are linked,
 * because each alpha change tells the outline whether the player is fully opaque. The camera fade
 * is one more source of alpha, set by the distance to the main camera.
 */
#include "client/view/PlayerRendererAlphaController.h"

#include "client/host/Cache.h"
#include "client/host/DelayDoHelper.h"
#include "client/rendering/MatShareUtility.h"
#include "client/rendering/Outline.h"
#include "client/view/PlayerController.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace Dravik::ZQ {

namespace {

const Engine::PropertyId kColor("_Color");
const Engine::PropertyId kUseAlphaBlend("_UseAlphaBlend");

// Both ends are excluded: fully hidden and fully opaque count as not blended.
bool Between(float value) {
    return value > 0 && value < 1;
}

} // namespace

// The alpha of the whole player.

void PlayerRendererAlphaController::Describe(Engine::Schema& schema) {
    schema("OutlineCtrl", _outlineCtrl);
}

void PlayerRendererAlphaController::SetOutlineCtrl(PlayerOutlineCtrlComponent* outline) {
    _outlineCtrl = outline;
}

// Has to run before SetAlpha has any effect. A repeated call collects the renderers present at
// that time and forgets the alphas of all keys, so each source has to set its own again. Renderers
// on an object with a PlayerRendererAlphaExcluder are left alone.
void PlayerRendererAlphaController::Initialize() {
    _isInitialize = true;
    _renderers.emplace();
    for (const auto& renderer : RendererCache::GetComponentsInChildren(Owner())) {
        if (renderer && !renderer->Owner().GetComponent<PlayerRendererAlphaExcluder>())
            _renderers->push_back(renderer);
    }
    _currentAlpha = 1;
    _alphaValues.clear();
}

void PlayerRendererAlphaController::SetAlpha(std::string_view key, float value) {
    if (!_isInitialize)
        return;
    _alphaValues.insert_or_assign(std::string(key), value);
    UpdateAlpha();
}

void PlayerRendererAlphaController::UpdateAlpha() {
    if (_alphaValues.empty())
        return;
    // With 0.4 from the death fade and 0.3 from the camera fade the player is drawn at 0.3. When
    // the camera fade returns to 1, the result is 0.4 and not 1, so no source can undo another's
    // fade.
    float smallest = 1;
    for (const auto& [key, value] : _alphaValues)
        smallest = std::min(smallest, value);
    SetCurrentAlpha(smallest);
}

void PlayerRendererAlphaController::SetCurrentAlpha(float value) {
    if (!_isInitialize)
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    const float old = _currentAlpha;
    for (const auto& renderer : *_renderers) {
        if (!renderer)
            continue;
        for (const auto& material : renderer->OwnMaterials()) {
            if (!material)
                continue;
            Engine::Color color = material->GetColor(kColor);
            color.A = value;
            material->SetColor(kColor, color);
        }
    }
    // Renderers and blending are switched only when a boundary is crossed, which is why the old
    // value is kept until the end. Going from 1 to 0.5 turns blending on, 0.5 to 0 turns it off
    // and disables the renderers, and a jump from 1 to 0 only disables the renderers.
    if ((value > 0) != (old > 0))
        SetRendererEnable(value > 0);
    if ((old == 1 || old == 0) && Between(value))
        SetAlphaBlend(true);
    else if (Between(old) && (value == 0 || value == 1))
        SetAlphaBlend(false);
    _currentAlpha = value;
    // The outline needs full opacity: even 0.99 holds it off.
    if (_outlineCtrl)
        _outlineCtrl->SetCtrlEnable(PlayerOutlineCtrlComponent::AlphaKey, value == 1);
}

void PlayerRendererAlphaController::SetRendererEnable(bool value) {
    for (const auto& renderer : *_renderers) {
        if (renderer)
            renderer->SetEnabled(value);
    }
}

void PlayerRendererAlphaController::SetAlphaBlend(bool value) {
    for (const auto& renderer : *_renderers) {
        if (!renderer)
            continue;
        for (const auto& material : renderer->OwnMaterials()) {
            if (material && material->HasProperty(kUseAlphaBlend))
                MatShareUtility::SetGameAlphaBlend(*material, value);
        }
    }
}

// The outline.

void PlayerOutlineCtrlComponent::OutlineCtrlData::Describe(Engine::Schema& schema) {
    schema("Type", Type)("Mat", Mat);
}

void PlayerOutlineCtrlComponent::Describe(Engine::Schema& schema) {
    schema("OutlineCtrlDatas", _outlineCtrlDatas)("PartySelfOutlineWidth", _partySelfOutlineWidth)(
        "VisableLODDistanceBand", _visableLODDistanceBand);
}

// The component is remembered once found. While it is missing, each call looks again, and callers
// have to handle null.
OutlineCtrl* PlayerOutlineCtrlComponent::GetOutlineCtrl() {
    if (!_outlineCtrl)
        _outlineCtrl = Owner().GetComponent<OutlineCtrl>();
    return _outlineCtrl.Get();
}

// Keeps the outline off until a reason is set or the avatar arrives and UpdateCtrlEnable decides.
void PlayerOutlineCtrlComponent::Start() {
    if (OutlineCtrl* drawer = GetOutlineCtrl())
        drawer->SetEnabled(false);
}

void PlayerOutlineCtrlComponent::SetCtrlEnable(std::string_view key, bool value) {
    _ctrlEnable.insert_or_assign(std::string(key), value);
    UpdateCtrlEnable();
}

void PlayerOutlineCtrlComponent::UpdateCtrlEnable() {
    OutlineCtrl* drawer = GetOutlineCtrl();
    if (!drawer)
        return;
    // With no reason recorded yet the condition holds and the outline is switched on. A single
    // false entry is enough to hold it off.
    drawer->SetEnabled(std::ranges::all_of(_ctrlEnable, [](const auto& reason) { return reason.second; }));
}

void PlayerOutlineCtrlComponent::Initialize(int32_t, const GameCore::GameState&) {
    PlayerController* controller = Controller();
    if (!controller)
        return;
    // The renderers come with the model, so the group is built once the avatar is available. The
    // component may be gone by then, hence the reference that is checked first. Reasons set in the
    // meantime are kept in the map and take effect through the final UpdateCtrlEnable.
    controller->GetPlayerControllerOnAvatarAvailable([self = Engine::Ref(this)](PlayerController& player) {
        OutlineCtrl* drawer = self ? self->GetOutlineCtrl() : nullptr;
        if (!drawer)
            return;
        drawer->RenderGroup.clear();
        for (const auto& renderer : RendererCache::GetComponentsInChildren(player.Owner())) {
            if (renderer && renderer->Owner().Tag() != "Accessory")
                drawer->RenderGroup.push_back(renderer);
        }
        self->UpdateCtrlEnable();
    });
}

bool PlayerOutlineCtrlComponent::LODVisable() {
    PlayerController* controller = Controller();
    return controller && controller->LODDistanceBand() < _visableLODDistanceBand;
}

bool PlayerOutlineCtrlComponent::CameraVisable() {
    PlayerController* controller = Controller();
    return controller && controller->LODVisible();
}

void PlayerOutlineCtrlComponent::UpdatePlayer(int32_t, const GameCore::GameState&) {
    SetObjVisible(LODVisable() && CameraVisable());
}

void PlayerOutlineCtrlComponent::SetObjVisible(bool visible) {
    // UpdatePlayer calls this at every update; the check keeps the map and the drawer untouched
    // unless visibility has changed.
    if (_objVisible == visible)
        return;
    _objVisible = visible;
    SetCtrlEnable(LodKey, visible);
}

void PlayerOutlineCtrlComponent::UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                                              const GameCore::GameState& gameState) {
    _isSpectatingTarget = playerIndex == spectatingPlayerIndex;
    const GameCore::TeamInfo* team = nullptr;
    if (gameState.TeamInfos.Length() > 0 && spectatingPlayerIndex >= 0 &&
        spectatingPlayerIndex < gameState.PlayerCount()) {
        const int32_t teamID = gameState.Players[spectatingPlayerIndex].TeamID;
        // A team counts only if the watched player has at least one teammate. Otherwise the
        // watched player is Solo and the others are Enemy; with a spectating index of -1 everyone
        // is Enemy.
        if (teamID >= 0 && teamID < gameState.TeamInfos.Length() && gameState.TeamInfos[teamID].MemberIDs.Length() > 1)
            team = &gameState.TeamInfos[teamID];
    }
    PlayerType type = _isSpectatingTarget ? PlayerType::Solo : PlayerType::Enemy;
    if (team) {
        type = PlayerType::Enemy;
        // The type follows the position in the watched player's team. With members 4, 7 and 2,
        // player 7 becomes Ally2 and player 2 becomes Ally3, whoever of them is watched, while
        // player 5 stays Enemy. The cast relies on Ally1 to Ally3 having consecutive values, and
        // only the first three members are considered.
        for (int32_t position = 0; position < std::min(team->MemberIDs.Length(), 3); ++position) {
            if (team->MemberIDs[position] == playerIndex)
                type = static_cast<PlayerType>(static_cast<int32_t>(PlayerType::Ally1) + position);
        }
    }
    const bool partySelf = team && type != PlayerType::Enemy && _isSpectatingTarget;
    // A member no longer watched keeps its type but gives the watched member's rim back.
    if (std::exchange(_isPartySelf, partySelf) && !partySelf && type == _currPlayerType)
        ApplyTypeMaterial();
    // The type comes first because a change of type replaces the material, which would discard the
    // values ApplyPartySelf writes into it.
    SetCurrPlayerType(type);
    if (partySelf)
        ApplyPartySelf();
}

void PlayerOutlineCtrlComponent::SetCurrPlayerType(PlayerType type) {
    if (type == _currPlayerType)
        return;
    _currPlayerType = type;
    ApplyTypeMaterial();
}

void PlayerOutlineCtrlComponent::ApplyTypeMaterial() {
    const auto data = std::ranges::find(_outlineCtrlDatas, _currPlayerType, &OutlineCtrlData::Type);
    OutlineCtrl* drawer = GetOutlineCtrl();
    if (data == _outlineCtrlDatas.end() || !drawer)
        return;
    // Each player gets its own copy, so the floats set on it later do not reach the authored
    // material or other players. An entry without a material leaves none, and ApplyPartySelf and
    // SetIsReviving then do nothing.
    drawer->RenderMaterial = data->Mat ? std::make_shared<Engine::Material>(*data->Mat) : nullptr;
    drawer->SetEnabled(false);
    // The outline stays off until the delayed action weighs the reasons again. The component may
    // have been destroyed in between, so the action checks its reference.
    DelayDoHelper::DelayDoAction([self = Engine::Ref(this)] {
        if (self)
            self->UpdateCtrlEnable();
    });
}

void PlayerOutlineCtrlComponent::ApplyPartySelf() {
    OutlineCtrl* drawer = GetOutlineCtrl();
    if (!drawer || !drawer->RenderMaterial)
        return;
    drawer->RenderMaterial->SetFloat(ZTestTypePropertyName, 5);
    drawer->RenderMaterial->SetFloat(OutlineWidthPropertyName, _partySelfOutlineWidth);
}

// Writes to the present material only, so a change of type during a revival starts again from the
// authored value. While reviving, every type gets 1. Afterwards a watched ally gets 5, the same
// value as in ApplyPartySelf, and the other allies get 8.
void PlayerOutlineCtrlComponent::SetIsReviving(bool isReviving) {
    OutlineCtrl* drawer = GetOutlineCtrl();
    if (!drawer || !drawer->RenderMaterial)
        return;
    float zTest = 1;
    if (!isReviving) {
        switch (_currPlayerType) {
        case PlayerType::Ally1:
        case PlayerType::Ally2:
        case PlayerType::Ally3: zTest = _isSpectatingTarget ? 5.0f : 8.0f; break;
        case PlayerType::Enemy: zTest = 4; break;
        case PlayerType::Solo: zTest = 5; break;
        case PlayerType::None: zTest = 1; break;
        }
    }
    drawer->RenderMaterial->SetFloat(ZTestTypePropertyName, zTest);
}

// The fade near the camera.

void PlayerCameraFadeEffectComponent::Describe(Engine::Schema& schema) {
    schema("FadeDistance", _fadeDistance)("FadeAlpha", _fadeAlpha);
}

PlayerRendererAlphaController* PlayerCameraFadeEffectComponent::Target() {
    if (!_target)
        _target = Owner().GetComponent<PlayerRendererAlphaController>();
    return _target.Get();
}

// The alpha jumps straight to its new value and is sent only when the state flips. It goes in
// under its own key, so a player already faded further by death or distance does not become more
// visible.
void PlayerCameraFadeEffectComponent::SetCurrState(bool farEnough) {
    if (farEnough == _currState)
        return;
    _currState = farEnough;
    if (PlayerRendererAlphaController* target = Target())
        target->SetAlpha(PlayerRendererAlphaController::CameraKey, farEnough ? 1 : _fadeAlpha);
}

void PlayerCameraFadeEffectComponent::UpdatePlayer(int32_t, const GameCore::GameState&) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;
    // A camera exactly at the fade distance counts as far enough. Without a main camera the last
    // state stays.
    SetCurrState(glm::distance(camera->Owner().Position(), Owner().Position()) >= _fadeDistance);
}

} // namespace Dravik::ZQ
