/*
 * Projects world positions onto a map view and keeps one pooled icon per mark id there.
 * Registering a mark computes its UI position and visibility, packs them into a MapIcon::Setup and
 * passes it to Apply, which reuses or spawns the icon and puts it on its type's layer; later
 * updates move, turn, show or hide that icon. MapMarkModule::Initialize has to run first, since it
 * sets the calculator, layers and reference point the projection needs. Updates of the watched
 * player also feed FootprintController, which lays a limited set of icons along recent positions
 * through a projection callback.
 */
#include "client/hud/MapMarks.h"

#include "client/assets/pools/ReusePools.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UIUtility.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/EnumNames.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

// Marks arrive in radians while icons take degrees: 1.5708 times this factor is about 90.
constexpr float kRadiansToDegrees = 57.29578f;

Quat AboutScreenNormal(float degrees) {
    // A positive angle turns clockwise as the player looks at the screen.
    return AngleAxis(-degrees, Vec3{0, 0, 1});
}

} // namespace

// ---- MapIcon ----

void MapIcon::SetupIcon(const Setup& setup) {
    // A pooled icon still carries what its last mark set, so the setup rewrites type, pose,
    // sprite, cone and text. The type must be in place before SetIconTween reads it.
    _type = setup.Type;
    SetTransform(setup.Position, setup.RotationY, setup.Size);
    SetSprite(setup.SpriteName, setup.SpriteColor);
    SetView(setup.ViewActive, setup.ViewRotationY);
    SetScale(_defaultScale);
    _scaleLimit = setup.ScaleLimit;
    SetText(setup.TextID);
    SetIconTween();
    _hideable = setup.Hideable;
    // Comes last because SetActive reads _hideable and the two empty flags, which the calls above
    // have just settled.
    SetActive(setup.Active);
}

// A false argument does not hide an icon that is not hideable. Code that must switch off such an
// icon goes to Owner().SetActive(false) directly, as UnregisterMark does.
void MapIcon::SetActive(bool active) {
    const bool shown = (active && !(_isEmptySprite && _isEmptyText)) || !_hideable;
    Owner().SetActive(shown);
}

void MapIcon::SetTransform(Vec3 position, float rotationY, Vec3 size) {
    SetPosition(position);
    SetRotation(rotationY);
    SetSize(size);
}

void MapIcon::SetPosition(Vec3 position) {
    Owner().SetLocalPosition(position);
}

void MapIcon::SetRotation(float rotationY) {
    // The turn goes to the sprite's object, whereas position, size and scale go to the icon's own
    // object.
    if (auto* image = _iconImage.Get())
        image->Owner().SetLocalRotation(AboutScreenNormal(rotationY));
}

void MapIcon::SetSize(Vec3 size) {
    Engine::UIRect::Of(Owner()).SetSize({size.x, size.y});
}

void MapIcon::SetScale(float scale) {
    // With a limit of 3, a zoom of 5 gives 3 and a zoom of 0.5 gives 1; a limit of 0.6 gives 0.6
    // at any zoom. The separate branch is needed because std::clamp is undefined when its lower
    // bound exceeds the upper one.
    const float value = _scaleLimit < 1 ? _scaleLimit : std::clamp(scale, 1.0f, _scaleLimit);
    Owner().SetLocalScale({value, value, value});
}

float MapIcon::Scale() const {
    // One axis is enough, since SetScale writes the same value to all three.
    return Owner().LocalScale().x;
}

void MapIcon::SetSprite(const std::string& spriteName, Color spriteColor) {
    SetSpriteName(spriteName);
    SetSpriteColor(spriteColor);
}

void MapIcon::SetSpriteName(const std::string& name) {
    auto* image = _iconImage.Get();
    if (name.empty() || !image) {
        if (image)
            image->Owner().SetActive(false);
        // The flag affects visibility only when SetActive next runs; changing the sprite does not
        // re-evaluate whether the whole icon shows.
        _isEmptySprite = true;
        return;
    }
    image->Owner().SetActive(true);
    image->SetSpriteName(name);
    _isEmptySprite = false;
}

const std::string& MapIcon::SpriteName() const {
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    auto* image = _iconImage.Get();
    // An emptied icon's image is merely switched off and keeps its former sprite name, hence the
    // check of the flag.
    return image && !_isEmptySprite ? image->GetSpriteName() : none;
}

void MapIcon::SetSpriteColor(Color color) {
    if (auto* image = _iconImage.Get())
        image->SetTint(color);
}

void MapIcon::SetText(int32_t textID) {
    auto* text = _text.Get();
    if (textID < 1 || !text) {
        if (text)
            text->Owner().SetActive(false);
        _isEmptyText = true;
        return;
    }
    text->Owner().SetActive(true);
    UI::UIUtility::SetLocalizeText(text, textID);
    _isEmptyText = false;
}

void MapIcon::SetView(bool active, float rotationY) {
    SetViewActive(active);
    SetViewRotation(rotationY);
}

void MapIcon::SetViewActive(bool active) {
    if (auto* view = _viewImage.Get())
        view->Owner().SetActive(active);
}

bool MapIcon::ViewActive() const {
    auto* view = _viewImage.Get();
    return view && view->Owner().IsActiveSelf();
}

void MapIcon::SetViewRotation(float rotationY) {
    if (auto* view = _viewImage.Get())
        view->Owner().SetLocalRotation(AboutScreenNormal(rotationY));
}

void MapIcon::SetIconTween() {
    auto* tween = _iconTweener.Get();
    if (!tween)
        return;
    // Treasure marks play their animation from the start. Other types rewind, so that an icon that
    // served as a treasure before does not keep a half-played pose.
    if (_type == ZQMarkType::Treature)
        tween->RestartById(TreasureTweenID);
    else
        tween->Rewind();
}

void MapIcon::Describe(Schema& schema) {
    schema("IconImage", _iconImage)("IconTweener", _iconTweener)("ViewImage", _viewImage)("Text", _text);
    // SetupIcon replaces the scale limit with the mark's own, while the default scale stays as
    // described here.
    schema("DefaultScale", _defaultScale)("ScaleLimit", _scaleLimit);
}

// ---- MapMarkModule ----

void MapMarkModule::Initialize(int32_t localPlayerIndex, Vec2 resolution, const MapCalculator& calculator) {
    _localPlayerIndex = localPlayerIndex;
    _calculator = calculator;
    // Marks of an earlier setup were placed with the old calculator, so they go back to the pool
    // and must be registered again.
    ClearIcons();
    if (SceneObject* root = _layerRoot.Get()) {
        // Walks the list backwards and moves each new layer to the end, so the first listed type
        // ends as the last sibling: for A, B, C the creation order is C, B, A.
        for (auto type = _layer.rbegin(); type != _layer.rend(); ++type) {
            // A layer that still exists is kept, so a second Initialize does not create
            // duplicates. Asking contains first avoids inserting an empty entry.
            if (_markParents.contains(*type) && _markParents[*type])
                continue;
            SceneObject& layer = SceneObject::Create(std::string(EnumName(*type)), root);
            auto& rect = Engine::UIRect::Of(layer);
            rect.SetRegion({0, 0}, {1, 1});
            layer.MoveToLastSibling();
            _markParents[*type] = &layer;
        }
    }
    // Half the resolution is the view's centre: 400 by 300 gives (200, 150). The base is kept
    // apart so that zooming can start from it each time.
    _referenceUIPositionBase = {resolution.x / 2, resolution.y / 2, 0};
    _referenceUIPosition = {_referenceUIPositionBase.x, _referenceUIPositionBase.y};
}

void MapMarkModule::ClearIcons() {
    for (auto& [id, icon] : _marks) {
        if (MapIcon* live = icon.Get()) {
            live->Owner().SetActive(false);
            if (_reusePool)
                _reusePool->Despawn(*live);
        }
    }
    _marks.clear();
}

float MapMarkModule::CameraYaw() {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->Owner().EulerAngles().y : 0.0f;
}

Vec2 MapMarkModule::CalcUIPosition(Vec3 position) const {
    const Vec3 shifted = position - _offset / _scale;
    const Vec2 ui = _calculator.WorldPositionToUIPosition(shifted);
    // Makes the result relative to the reference point: with a reference of (200, 200), a
    // projected (250, 180) becomes (50, -20).
    return ui - _referenceUIPosition;
}

bool MapMarkModule::IsOutOfBounds(Vec2 ui) const {
    // Failing either limit is enough, and a point exactly on a limit is still inside. With
    // rectangle and circle bounds of 100, the point (80, 80) passes the rectangle but lies about
    // 113 from the centre, so it is out.
    return std::abs(ui.x) > _rectangleBound.x || std::abs(ui.y) > _rectangleBound.y ||
           std::sqrt(ui.x * ui.x + ui.y * ui.y) > _circleBound;
}

// Null means either an unknown id or an entry whose icon is gone; callers treat both alike.
MapIcon* MapMarkModule::Find(int32_t id) const {
    const auto found = _marks.find(id);
    return found == _marks.end() ? nullptr : found->second.Get();
}

SceneObject* MapMarkModule::LayerOf(ZQMarkType type) const {
    const auto found = _markParents.find(type);
    return found == _markParents.end() ? nullptr : found->second.Get();
}

// Registering an id twice reconfigures its existing icon instead of adding another.
void MapMarkModule::Apply(int32_t id, const MapIcon::Setup& setup) {
    MapIcon* icon = Find(id);
    if (!icon) {
        icon = _reusePool ? _reusePool->Spawn<MapIcon>() : nullptr;
        if (!icon)
            return; // the pool gives no more: the mark has no icon
        _marks[id] = icon;
    }
    icon->SetupIcon(setup);
    // Keeping the local pose preserves the position SetupIcon has just written, which is meant
    // relative to the layer. A type without a layer leaves the icon under its current parent.
    if (SceneObject* layer = LayerOf(setup.Type); layer && icon->Owner().Parent() != layer)
        icon->Owner().SetParent(layer, Engine::Keep::LocalPose);
}

void MapMarkModule::RegisterMark(int32_t index, Vec3 position, float radianY, const MarkConfig& config,
                                 const MarkColorConfig& color) {
    const Vec2 ui = CalcUIPosition(position);
    const bool watched = index == _localPlayerIndex;
    MapIcon::Setup setup;
    setup.Type = config.Type;
    setup.Active = !IsOutOfBounds(ui);
    setup.Hideable = config.Hideable;
    setup.Position = {ui.x, ui.y, 0};
    setup.RotationY = radianY * kRadiansToDegrees;
    setup.Size = _miniMap ? config.MiniMapMarkSize : config.BigMapMarkSize;
    setup.ScaleLimit = config.ScaleLimit;
    setup.TextID = 0;
    setup.SpriteName = config.GetMapSprtieName(watched);
    setup.SpriteColor = Gameplay::ZQ::GameData::ToColor(color.Color);
    setup.ViewActive = watched;
    setup.ViewRotationY = CameraYaw();
    Apply(index, setup);
}

void MapMarkModule::RegisterLandmark(int32_t index, Vec3 position, int32_t textID, const MarkConfig& config) {
    const Vec2 ui = CalcUIPosition(position);
    // The sprite name stays empty, so a landmark shows its text alone, unrotated and without a
    // view cone.
    MapIcon::Setup setup;
    setup.Type = config.Type;
    setup.Active = !IsOutOfBounds(ui);
    setup.Hideable = config.Hideable;
    setup.Position = {ui.x, ui.y, 0};
    setup.Size = _miniMap ? config.MiniMapMarkSize : config.BigMapMarkSize;
    setup.ScaleLimit = config.ScaleLimit;
    setup.TextID = textID;
    Apply(index, setup);
}

void MapMarkModule::UnregisterMark(int32_t id) {
    const auto found = _marks.find(id);
    if (found == _marks.end())
        return;
    if (MapIcon* icon = found->second.Get()) {
        // Bypasses MapIcon::SetActive, which would leave an icon that is not hideable switched on.
        icon->Owner().SetActive(false);
        if (_reusePool)
            _reusePool->Despawn(*icon);
    }
    _marks.erase(found);
}

void MapMarkModule::UpdateMark(int32_t id, Vec3 position, float eulerY) {
    MapIcon* icon = Find(id);
    if (!icon)
        return;
    const Vec2 ui = CalcUIPosition(position);
    const bool watched = id == _localPlayerIndex;
    // A hidden icon keeps its old position and angle, which are refreshed once it is back in
    // bounds. An icon that is not hideable keeps moving even beyond the bounds.
    if (IsOutOfBounds(ui) && icon->IsHideable()) {
        icon->SetActive(false);
    } else {
        icon->SetActive(true);
        icon->SetPosition({ui.x, ui.y, 0});
        icon->SetRotation(eulerY * kRadiansToDegrees);
        if (watched)
            icon->SetViewRotation(CameraYaw());
    }
    // The trail receives the world position even while the watched icon is hidden, but not when
    // the id has no icon, because the method has returned by then.
    if (watched && _footprint)
        _footprint->UpdateFootprintPosition(position);
}

// Swaps the sprite alone; size, colour, position and visibility stay as they were.
void MapMarkModule::ChangeMark(int32_t index, const MarkConfig& config) {
    if (MapIcon* icon = Find(index))
        icon->SetSpriteName(config.GetMapSprtieName(index == _localPlayerIndex));
}

void MapMarkModule::ChangeLocalPlayer(int32_t index, MarkConfigTable& configs,
                                      const std::vector<MarkRegisterData>& datas) {
    const MarkConfig* player = nullptr;
    if (configs.TryGetConfig(ZQMarkType::Player, player) && player) {
        for (auto& [id, ref] : _marks) {
            MapIcon* icon = ref.Get();
            if (!icon || icon->Type() != ZQMarkType::Player)
                continue;
            const bool watched = id == index;
            const std::string& sprite =
                watched ? player->SpriteSetting.LocalPlayerMiniMapSpriteName : player->SpriteSetting.MiniMapSpriteName;
            if (sprite.empty()) {
                icon->Owner().SetActive(false);
                continue;
            }
            icon->SetSpriteName(sprite);
            icon->Owner().SetActive(true);
            icon->SetViewActive(watched);
            icon->SetSize(_miniMap ? player->MiniMapMarkSize : player->BigMapMarkSize);
        }
    }
    // Must be set before the loop below, since ChangeMark compares against it to choose between
    // the watched and the ordinary sprite.
    _localPlayerIndex = index;
    for (const MarkRegisterData& data : datas) {
        const MarkConfig* config = nullptr;
        if (configs.TryGetConfig(data.MarkType, config) && config)
            ChangeMark(data.Index, *config);
    }
}

void MapMarkModule::OnReferencePositionUpdated(Vec3 position) {
    // The big map does not follow the reference position; the offset moves its marks instead.
    if (!_miniMap)
        return;
    // A proportion of (0.25, 0.5) on a resolution of 1000 by 1000 gives (250, 500), the point
    // CalcUIPosition then treats as the origin.
    const Vec2 proportion = _calculator.WorldPositionToProportion(position);
    _referenceUIPosition = proportion * _calculator.Resolution();
}

void MapMarkModule::OnLocalPlayerPositionUpdated(Vec3 position, Vec2) {
    _localPlayerPosition = position;
}

void MapMarkModule::OnScaleUpdated(float scale) {
    // Multiplies the unscaled base, so repeated zooms do not compound: 200 at a zoom of 2 is 400,
    // and at 3 it is 600.
    _referenceUIPosition = Vec2{_referenceUIPositionBase.x, _referenceUIPositionBase.y} * scale;
    for (auto& [id, icon] : _marks) {
        if (MapIcon* live = icon.Get())
            live->SetScale(scale);
    }
    if (_footprint)
        _footprint->UpdateFootprintSize(scale);
}

void MapMarkModule::Describe(Schema& schema) {
    schema("MiniMap", _miniMap)("ReusePool", _reusePool)("Footprint", _footprint)("RectangleBound", _rectangleBound);
    schema("CircleBound", _circleBound)("LayerRoot", _layerRoot)("Layer", _layer)("Scale", _scale);
}

// ---- FootprintController ----

void FootprintController::Initlize(const MapCalculator& calculator, const MarkConfig& config,
                                   const MarkColorConfig& color, std::function<Vec2(Vec3)> calcuPosition,
                                   bool isMiniMap) {
    _mapCalculator = calculator;
    _footprintPositions.clear();
    _footprintColor = Gameplay::ZQ::GameData::ToColor(color.Color);
    _calculatePosition = std::move(calcuPosition);
    ClearFootPrint();
    // Later calls refresh the colour and callback and clear the trail, but keep the icons and the
    // size they were first given.
    if (_iconsMade)
        return;
    _iconsMade = true;
    for (int32_t i = 0; i < _setting.Quantity; ++i) {
        MapIcon* icon = _iconPool ? _iconPool->Spawn<MapIcon>() : nullptr;
        // When the pool runs out, the trail makes do with the icons it already has.
        if (!icon)
            break;
        MapIcon::Setup setup;
        setup.Type = config.Type;
        setup.Active = false;
        setup.Hideable = true;
        setup.Size = isMiniMap ? config.MiniMapMarkSize : config.BigMapMarkSize;
        // A trail point keeps its size when the map zooms, unless its configuration lets it grow.
        setup.ScaleLimit = std::max(config.ScaleLimit, 1.0f);
        setup.SpriteName = config.SpriteSetting.MiniMapSpriteName;
        setup.SpriteColor = Gameplay::ZQ::GameData::ToColor(color.Color);
        icon->SetupIcon(setup);
        _footprintIcons.emplace_back(icon);
    }
}

void FootprintController::ClearFootPrint() {
    _footprintPositions.clear();
    // Icons are hidden but not returned to the pool, so the next trail can reuse them.
    for (const Ref<MapIcon>& icon : _footprintIcons) {
        if (MapIcon* live = icon.Get())
            live->Owner().SetActive(false);
    }
}

void FootprintController::UpdateFootprintPosition(Vec3 position) {
    // An empty trail pretends to be one unit past the spacing, so the first position is recorded
    // at once.
    const float distance =
        _footprintPositions.empty() ? _setting.Spacing + 1 : Length(position - _footprintPositions.back());
    if (distance >= _setting.Spacing) {
        _footprintPositions.push_back(position);
        // Positions run from oldest to newest, and the oldest leaves first: with a quantity of 3,
        // the fourth point pushes out the first. A quantity of 0 drops the new point again and
        // leaves the trail empty.
        if (static_cast<int32_t>(_footprintPositions.size()) > _setting.Quantity)
            _footprintPositions.erase(_footprintPositions.begin());
    }
    const size_t count = _footprintPositions.size();
    // Runs even when no point was added, because the projection of old points can change as the
    // view moves. The second bound covers a set with fewer icons than positions.
    for (size_t i = 0; i < count && i < _footprintIcons.size(); ++i) {
        MapIcon* icon = _footprintIcons[i].Get();
        if (!icon)
            continue;
        icon->Owner().SetActive(true);
        if (_calculatePosition) {
            const Vec2 ui = _calculatePosition(_footprintPositions[i]);
            icon->SetPosition({ui.x, ui.y, 0});
        }
        // Older points are fainter: with four points and the default limits of 0.1 and 1, the
        // alphas are 0.1, 0.325, 0.55 and 0.775. The count cannot be zero inside the loop.
        const float alpha =
            _iconAlphaMin + (_iconAlphaMax - _iconAlphaMin) * static_cast<float>(i) / static_cast<float>(count);
        icon->SetSpriteColor(_footprintColor.WithAlpha(alpha));
    }
}

void FootprintController::UpdateFootprintSize(float scale) {
    for (const Ref<MapIcon>& icon : _footprintIcons) {
        if (MapIcon* live = icon.Get())
            live->SetScale(scale);
    }
}

void FootprintController::Describe(Schema& schema) {
    schema("IconPool", _iconPool)("Setting", _setting)("IconAlphaMax", _iconAlphaMax)("IconAlphaMin", _iconAlphaMin);
}

} // namespace Dravik::ZQ
