/*
 * Drives one map, either the full map or the mini map that follows the local player. InitlizeMap
 * builds the calculator from the map's place, size and scale, hands it to the modules and connects
 * them to four events, so it must run before the updates. Player movement, dragging and zooming
 * change the shared reference position, offset and scale, and the events carry these to the
 * modules, which write shader values or place marks. UpdateRing and UpdateSafeArea store the two
 * ring circles, which are projected again as the local player moves.
 */
#include "client/hud/MapController.h"

#include "client/assets/SpriteLoadUtility.h"
#include "client/flow/ui/UISeams.h"
#include "client/host/SceneObjectExtension.h"
#include "client/hud/MapMarks.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/TouchEvents.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

using ComponentBehaviourExtension::SetActive;

Vec4 Pair(Vec2 value) {
    return {value.x, value.y, 0, 0};
}

} // namespace

// ---- MapMovementModule ----

void MapMovementModule::Initialize(Engine::Material* material, const MapCalculator& calculator, float scale,
                                   bool miniMap) {
    _material = material;
    _calculator = calculator;
    _miniMap = miniMap;
    _initialized = material != nullptr;
    SetScale(scale);
}

// At a scale of 2 the picture shows half the map's width: the rate is 0.5, the lower corner can go
// no further than 0.5, and the centre lies 0.25 from that corner. The scale must not be 0.
void MapMovementModule::SetScale(float scale) {
    _rate = 1 / scale;
    _uvLimit = 1 - 1 / scale;
    _uvCenterOffset = {0.5f / scale, 0.5f / scale};
}

void MapMovementModule::Apply() {
    if (!_initialized)
        return;
    Vec2 uv = _calculator.WorldPositionToProportion(_refPosition + _offset) - _uvCenterOffset;
    // The full map stops at its edges: at a scale of 2, a centre at 0.9 gives a corner at 0.65,
    // which is held to 0.5. The mini map is not held, so the player stays in the middle even at
    // the edge of the map.
    if (!_miniMap) {
        uv.x = std::clamp(uv.x, 0.0f, _uvLimit);
        uv.y = std::clamp(uv.y, 0.0f, _uvLimit);
    }
    _uvOffset = uv;
    _material->SetVector(_shaderFieldName, Pair(uv));
}

void MapMovementModule::OnReferencePositionUpdated(Vec3 position) {
    _refPosition = position;
    Apply();
}

void MapMovementModule::OnOffsetUpdated(Vec3 offset) {
    _offset = offset;
    Apply();
}

void MapMovementModule::OnScaleUpdated(float scale) {
    SetScale(scale);
    Apply();
}

// ---- MapScaleModule ----

void MapScaleModule::Initialize(Engine::Material* material, float scale) {
    _material = material;
    _scale = scale;
    // Called directly, because OnScaleUpdated skips a scale equal to the stored one and a new
    // material would then get no values.
    Apply();
}

void MapScaleModule::OnScaleUpdated(float scale) {
    if (scale == _scale)
        return;
    _scale = scale;
    Apply();
}

void MapScaleModule::Apply() {
    if (!_material)
        return;
    _material->SetFloat(_shaderScaleName, 1 / _scale);
    if (_fixedView)
        return;
    // The radius and centre shrink with the shown part: a display radius of 0.5 at a scale of 2
    // becomes 0.25. A fixed view keeps the values its material has.
    _material->SetFloat(_shaderBoardName, _displayRadius / _scale);
    _material->SetVector(_shaderCenterName, Pair({_displayRadius / _scale, _displayRadius / _scale}));
}

// ---- MapRingModule ----

void MapRingModule::Initlize(const MapCalculator& calculator, const RingInitlizeData& data) {
    // A return here or below leaves _material as it was, and the update methods test it before
    // they write.
    if (!_ringMaterial) {
        FuncError("Material is NULL!");
        return;
    }
    auto* image = _imageObject ? _imageObject->GetComponent<Engine::Image>() : nullptr;
    if (!image) {
        FuncError("Image is NULL!");
        return;
    }
    _mapCalculator = calculator;
    _ratio = data.ratio;
    _scale = data.scale;
    _uvCenter = data.offset;
    _refenceWeights = _miniMap ? 1 : 0;
    _material = _ringMaterial->Clone();
    image->SetCustomMaterial(_material);
    _material->SetFloat(_dottedLineWidthName, _lineWidth);
    _material->SetFloat(_dottedLineAmountName, 1 / _lineAmount);
    _material->SetFloat(_miniMapBorderSize, _displayRadius);
    _refencePosition = {0, 0};
    // In overlay coordinates the corners lie about 0.71 from the centre, so a radius of 1 encloses
    // the whole picture until the first ring values arrive.
    _material->SetVector(_deadlyRingCenterName, Pair({0.5f, 0.5f}));
    _material->SetVector(_safeRingCenterName, Pair({0.5f, 0.5f}));
    _material->SetFloat(_deadlyRingRadiusName, 1);
    _material->SetFloat(_safeRingRadiusName, 1);
}

// Places a world position in the overlay. On the mini map the weight is 1 and the reference point
// lands on _uvCenter; on the full map it is 0 and the reference point stays at its own proportion.
// For the full map at a scale of 2, with the reference at 0.5 and no drag, 0.75 becomes (0.75 -
// 0.5) * 2 + 0.5 = 1, the edge of the shown part.
Vec2 MapRingModule::OverlayPosition(Vec3 position) const {
    const Vec2 q = _mapCalculator.WorldPositionToProportion(position);
    const Vec2 r = _refencePosition;
    const auto w = static_cast<float>(_refenceWeights);
    return (q - r) * _scale + r * (1 - w) + _uvCenter * w - _uvOffset;
}

void MapRingModule::OnReferencePositionUpdated(Vec3 position) {
    _refencePosition = _mapCalculator.WorldPositionToProportion(position);
}

void MapRingModule::OnLocalPlayerPositionUpdated(Vec3 position, Vec2) {
    if (_material)
        _material->SetVector(_playerPositionName, Pair(OverlayPosition(position)));
}

void MapRingModule::OnOffsetUpdated(Vec3 offset) {
    // Turns world units into overlay units: 50 on a map 200 wide at a scale of 2 gives 0.5. A map
    // without size keeps the former offset, which avoids a division by zero.
    const Vec2 size = _mapCalculator.Size();
    if (size.x == 0 || size.y == 0)
        return;
    _uvOffset = Vec2{offset.x / size.x, offset.z / size.y} * _scale;
}

// The result depends on the reference position, offset and scale of the moment, so a change to
// them shows on the ring only after another call.
void MapRingModule::UpdateDeadlyRing(Vec3 center, float radius) {
    if (!_material)
        return;
    _material->SetVector(_deadlyRingCenterName, Pair(OverlayPosition(center)));
    _material->SetFloat(_deadlyRingRadiusName, OverlayRadius(radius));
}

void MapRingModule::UpdateSafeRing(Vec3 center, float radius) {
    if (!_material)
        return;
    _material->SetVector(_safeRingCenterName, Pair(OverlayPosition(center)));
    _material->SetFloat(_safeRingRadiusName, OverlayRadius(radius));
}

// ---- MapController ----

void MapController::InitlizeMap(int32_t localPlayerIndex, const MapInitlizeData& data, bool isTutorial) {
    if (!_hidingHelper)
        _hidingHelper = Owner().GetComponent<UI::HidingHelper>();
    if (UI::HidingHelper* hider = _hidingHelper.Get())
        hider->SetHiding(true);
    _localPlayerIndex = localPlayerIndex;
    _scale = _defaultScale;
    _isTutorial = isTutorial;
    LoadRingCountdownText();

    UI::AtlasImage* picture = _map.Get();
    if (picture) {
        // Scale and offset are written to this clone, so two maps made from one material do not
        // move each other.
        _material = _mapMaterial ? _mapMaterial->Clone() : nullptr;
        if (_material)
            picture->SetCustomMaterial(_material);
        _uiResolution = Engine::UIRect::Of(picture->Owner()).Size();
        if (!data.MiniMapSprite.Address.empty()) {
            // The ring overlay takes the picture's sprite too: its shader reads only the overlay's own coordinates,
            // which then run from corner to corner as the picture's do.
            SpriteLoadUtility::LoadSprite(data.MiniMapSprite.Address,
                                          [image = Ref<UI::AtlasImage>(picture), ring = Ref<Engine::Image>(_ringImage)](
                                              std::shared_ptr<Engine::Sprite> sprite) {
                                              // The picture may be gone by the time the sprite
                                              // arrives, hence the Refs; a failed load leaves the
                                              // old sprite in place.
                                              if (!sprite)
                                                  return;
                                              if (image)
                                                  image->SetSprite(sprite);
                                              if (ring)
                                                  ring->SetSprite(sprite);
                                          });
        }
    }
    _mapCalculator = MapCalculator(data.Center, data.Size, _uiResolution * _scale);

    _scaleModule.Initialize(_material.get(), _scale);
    if (MapMarkModule* marks = _markModule.Get())
        marks->Initialize(localPlayerIndex, _uiResolution * _scale, _mapCalculator);
    _moveModule.Initialize(_material.get(), _mapCalculator, _scale, _miniMap);
    _ringMoudle._miniMap = _miniMap;
    _ringMoudle._displayRadius = _displayRadius;
    _ringMoudle._imageObject = _ringImage ? &_ringImage->Owner() : nullptr;
    // The ratio turns world lengths into proportions of the shorter side: 200 gives 0.005. A map
    // without size gets 0 instead of a division by zero.
    const float shorter = std::min(data.Size.x, data.Size.y);
    _ringMoudle.Initlize(_mapCalculator,
                         RingInitlizeData{shorter > 0 ? 1 / shorter : 0, _scale, _displayRadius, _ringCenterOffset});

    _mapSize = {data.Size.x, 0, data.Size.y};
    // Half the size beyond data.Center on x and z. The full map keeps this reference, while the
    // mini map replaces it with the local player's position in UpdateMap.
    _refencePosition = {data.Center.x + data.Size.x / 2, data.Center.y, data.Center.z + data.Size.y / 2};
    _offsetMax = _offsetMin = {0, 0, 0};
    _offset = {0, 0, 0};

    if (FootprintController* footprint = _footprintController.Get()) {
        MapMarkModule* marks = _markModule.Get();
        footprint->Initlize(
            _mapCalculator, data.FootprintConfig, data.FootprintColorConfig,
            [marks = Ref<MapMarkModule>(marks)](Vec3 position) {
                return marks ? marks->CalcUIPosition(position) : Vec2{0, 0};
            },
            _miniMap);
    }
    // A second InitlizeMap would otherwise connect each module twice.
    UnsubscribeModules();
    SubscribeModules();
    OnRefencePositionUpdated(_refencePosition);
}

void MapController::SubscribeModules() {
    OnRefencePositionUpdated.Add({&_moveModule, &MapMovementModule::OnReferencePositionUpdated});
    OnOffsetUpdated.Add({&_moveModule, &MapMovementModule::OnOffsetUpdated});
    OnScaleUpdated.Add({&_moveModule, &MapMovementModule::OnScaleUpdated});
    OnScaleUpdated.Add({&_scaleModule, &MapScaleModule::OnScaleUpdated});
    if (MapMarkModule* marks = _markModule.Get()) {
        OnRefencePositionUpdated.Add({marks, &MapMarkModule::OnReferencePositionUpdated});
        OnLocalPlayerPositionUpdated.Add({marks, &MapMarkModule::OnLocalPlayerPositionUpdated});
        OnOffsetUpdated.Add({marks, &MapMarkModule::OnOffsetUpdated});
        OnScaleUpdated.Add({marks, &MapMarkModule::OnScaleUpdated});
    }
    OnRefencePositionUpdated.Add({&_ringMoudle, &MapRingModule::OnReferencePositionUpdated});
    OnLocalPlayerPositionUpdated.Add({&_ringMoudle, &MapRingModule::OnLocalPlayerPositionUpdated});
    OnOffsetUpdated.Add({&_ringMoudle, &MapRingModule::OnOffsetUpdated});
    OnScaleUpdated.Add({&_ringMoudle, &MapRingModule::OnScaleUpdated});
    _subscribed = true;
}

void MapController::UnsubscribeModules() {
    if (!_subscribed)
        return;
    OnRefencePositionUpdated.Clear();
    OnLocalPlayerPositionUpdated.Clear();
    OnOffsetUpdated.Clear();
    OnScaleUpdated.Clear();
    _subscribed = false;
}

void MapController::Awake() {
    if (UI::TouchEventTrigger* touch = _touchTrigger.Get()) {
        touch->OnTouchZoom().Add(this, &MapController::OnTouchZoomIn);
        touch->OnTouchDrag().Add(this, &MapController::OnMapDrag);
    }
}

void MapController::OnDestroyed() {
    if (UI::TouchEventTrigger* touch = _touchTrigger.Get()) {
        touch->OnTouchZoom().Remove(this, &MapController::OnTouchZoomIn);
        touch->OnTouchDrag().Remove(this, &MapController::OnMapDrag);
    }
    UnsubscribeModules();
}

bool MapController::IsHidden() const {
    UI::HidingHelper* hider = _hidingHelper.Get();
    return hider ? hider->IsHiding() : !Owner().IsActive();
}

void MapController::ShowHideMap(bool isHiding) {
    if (!_hidingHelper)
        _hidingHelper = Owner().GetComponent<UI::HidingHelper>();
    if (UI::HidingHelper* hider = _hidingHelper.Get())
        hider->SetHiding(isHiding);
}

void MapController::ShowHideMap() {
    if (!_hidingHelper)
        _hidingHelper = Owner().GetComponent<UI::HidingHelper>();
    if (UI::HidingHelper* hider = _hidingHelper.Get())
        hider->SetHiding(!hider->IsHiding());
}

// Without a mark module the call is dropped, and the mark is not kept for later.
void MapController::RegistIcon(int32_t index, Vec3 position, float radianRotationY, const MarkConfig& config,
                               const MarkColorConfig& color) {
    if (MapMarkModule* marks = _markModule.Get())
        marks->RegisterMark(index, position, radianRotationY, config, color);
}

void MapController::RegisterLandmark(int32_t index, Vec3 position, int32_t textID, const MarkConfig& config) {
    if (MapMarkModule* marks = _markModule.Get())
        marks->RegisterLandmark(index, position, textID, config);
}

void MapController::UnregistIcon(int32_t id) {
    if (MapMarkModule* marks = _markModule.Get())
        marks->UnregisterMark(id);
}

void MapController::ChangeType(int32_t index, const MarkConfig& config) {
    if (MapMarkModule* marks = _markModule.Get())
        marks->ChangeMark(index, config);
}

// Height is left out: from (0, 50, 0) to (3, 0, 4) the distance is 5.
float MapController::HorizontalDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool MapController::OutSafe() const {
    return HorizontalDistance(_localPlayerPosition, _safeRingCenter) > _safeRingRadius;
}

bool MapController::InDanger() const {
    return HorizontalDistance(_localPlayerPosition, _deadlyRingCenter) > _deadlyRingRadius;
}

void MapController::UpdateSafeFrames() {
    if (_warningText) {
        const float toSafe = HorizontalDistance(_localPlayerPosition, _safeRingCenter);
        const float toDeadly = HorizontalDistance(_localPlayerPosition, _deadlyRingCenter);
        SetActive(_warningText, _ringShrink);
        // Being outside the deadly ring is unsafe at any time, being outside the safe ring only
        // while the ring shrinks. The two frames exclude each other, and inside the deadly ring
        // with no shrink under way both are hidden.
        SetActive(_notSafeFrame, toDeadly > _deadlyRingRadius || (toSafe > _safeRingRadius && _ringShrink));
        SetActive(_safeFrame, toSafe <= _safeRingRadius && toDeadly <= _deadlyRingRadius && _ringShrink);
    }
    if (Engine::Text* coordinate = _coordinate.Get())
        coordinate->SetValue(FormatText("({0:0},{1:0})", _localPlayerPosition.x, _localPlayerPosition.z));
}

void MapController::UpdateMap(int32_t id, Vec3 position, float eulerRotationY) {
    if (id == _localPlayerIndex) {
        _localPlayerPosition = position;
        // The mini map moves along with the player; the full map keeps its reference and is moved
        // by the offset instead.
        if (_miniMap)
            _refencePosition = position;
        // The reference goes out first, because the ring module places the player relative to it.
        // The rings are projected anew afterwards for the same reason.
        OnRefencePositionUpdated(_refencePosition);
        OnLocalPlayerPositionUpdated(_localPlayerPosition, Vec2{0, 0});
        _ringMoudle.UpdateDeadlyRing(_deadlyRingCenter, _deadlyRingRadius);
        _ringMoudle.UpdateSafeRing(_safeRingCenter, _safeRingRadius);
        UpdateSafeFrames();
    }
    if (MapMarkModule* marks = _markModule.Get())
        marks->UpdateMark(id, position, eulerRotationY);
}

void MapController::UpdateRing(Vec3 center, float radius) {
    _deadlyRingCenter = center;
    _deadlyRingRadius = radius;
    // A new deadly ring is taken as the sign that the shrink is under way: the countdown gives way
    // to the warning until UpdateSafeArea brings the next safe ring.
    _ringShrink = true;
    if (_ringTime) {
        SetActive(_ringTime.Get(), false);
        SetActive(_warningText, true);
    }
    _ringMoudle.UpdateDeadlyRing(center, radius);
}

void MapController::UpdateSafeArea(Vec3 center, float radius) {
    _safeRingCenter = center;
    _safeRingRadius = radius;
    _ringShrink = false;
    if (_ringTime) {
        SetActive(_ringTime.Get(), true);
        SetActive(_warningText, false);
    }
    _ringMoudle.UpdateSafeRing(center, radius);
}

// Tries again on each call until the text is found, then stops looking. A tutorial keeps the text
// it already has.
void MapController::LoadRingCountdownText() {
    std::string countdown;
    if (!_isTutorial && !_ringCountdownLoaded && LocalizeUtility::TryGetLocalize(_ringCountdownStringID, countdown)) {
        _ringCountdownText = countdown;
        _ringCountdownLoaded = true;
    }
}

void MapController::UpdateRingTime(int32_t countdown) {
    Engine::Text* text = _ringTime.Get();
    if (!text)
        return;
    if (countdown < 0) {
        text->SetValue("");
        return;
    }
    // The texts may come in after the battle has started.
    LoadRingCountdownText();
    // The cast cuts the fraction and 1 is added, so 45 gives 2.25, then 2, then 3, and the last
    // stretch from 19 down to 0 shows 1 rather than 0.
    const auto seconds = static_cast<int32_t>(static_cast<float>(countdown) / 20.0f) + 1;
    text->SetValue(FormatText(_ringCountdownText, seconds));
}

void MapController::ChangeLocalPlayerIndex(int32_t index, MarkConfigTable& configs,
                                           const std::vector<MarkRegisterData>& datas) {
    _localPlayerIndex = index;
    if (FootprintController* footprint = _footprintController.Get())
        footprint->ClearFootPrint();
    if (MapMarkModule* marks = _markModule.Get())
        marks->ChangeLocalPlayer(index, configs, datas);
}

void MapController::OnUpdateScale(float value) {
    if ((value > kMaxScale && _scale >= kMaxScale) || (value < kMinScale && _scale <= kMinScale))
        return;
    const float s = std::clamp(value, kMinScale, kMaxScale);
    _scale = s;
    _mapCalculator.UpdateResolution(_uiResolution * s);
    // The mark module projects with its own copy of the calculator.
    if (MapMarkModule* marks = _markModule.Get())
        marks->UpdateResolution(_uiResolution * s);
    // The drag limit keeps the shown part on the map: at a scale of 2, a is 0.5 and a map 200 wide
    // allows 50 either way, so the centre stays between 50 and 150. At 1 or below nothing can be
    // dragged.
    const float a = s > 1 ? (s - 1) / s : 0;
    _offsetMax = {_mapSize.x / 2 * a, 0, _mapSize.z / 2 * a};
    _offsetMin = -_offsetMax;
    // An empty drag holds the old offset to the new limits; zooming out to 1 brings it back to 0.
    DragMap({0, 0});
    OnScaleUpdated(s);
}

void MapController::DragMap(Vec2 delta) {
    _offset.x -= delta.x;
    _offset.z -= delta.y;
    _offset.x = std::clamp(_offset.x, _offsetMin.x, _offsetMax.x);
    _offset.z = std::clamp(_offset.z, _offsetMin.z, _offsetMax.z);
    OnOffsetUpdated(_offset);
}

void MapController::OnMapDrag(const Engine::PointerEvent& event) {
    _lockReferencePosition = _scale == 1;
    // Zoomed in, the same finger movement covers less ground: 40 at a scale of 2 becomes 40 * 0.25
    // = 10 world units.
    DragMap(event.Delta * (0.5f / _scale));
}

void MapController::OnSliderZoom(float value) {
    if (value <= 1)
        _lockReferencePosition = true;
    // Read before OnUpdateScale, which may clamp the offset and so lose the point the view was
    // centred on.
    const Vec3 centre = _refencePosition + _offset;
    OnUpdateScale(value);
    // The lock set at a scale of 1 holds while zooming in again, so the view opens on the local
    // player; a drag while zoomed in or a pinch releases it.
    if (_lockReferencePosition)
        _offset = _localPlayerPosition - _refencePosition;
    else
        _offset = centre - _refencePosition;
    DragMap({0, 0});
}

void MapController::OnTouchZoomIn(float value, Vec2 center) {
    Engine::Slider* slider = _scaleSlider.Get();
    UI::AtlasImage* picture = _map.Get();
    if (!slider || !picture)
        return;
    _lockReferencePosition = false;
    // The touch point in proportions of the picture, which is centred on its pivot.
    const Vec3 local = picture->Owner().PointToLocal({center.x, center.y, 0});
    const Vec2 size = Engine::UIRect::Of(picture->Owner()).Size();
    if (size.x <= 0 || size.y <= 0)
        return;
    const Vec2 t{local.x / size.x + 0.5f, local.y / size.y + 0.5f};
    const float s0 = _scale;
    const Vec2 p0 = _mapCalculator.WorldPositionToProportion(_refencePosition + _offset);
    OnUpdateScale(s0 + value * 0.05f);
    // Read back, because OnUpdateScale may have clamped it.
    const float s1 = _scale;
    // Keeps the touched point under the fingers. p0 less half a window is the old corner, and
    // adding t / s0 gives the touched point; taking off t / s1 gives the new corner, and half a
    // new window leads to its centre. From 1 to 2 with p0 at 0.5 and t at 0.75: 0 + 0.75 - 0.375 +
    // 0.25 = 0.625.
    const Vec2 p1 = (p0 - Vec2{0.5f / s0, 0.5f / s0}) + t / s0 - t / s1 + Vec2{0.5f / s1, 0.5f / s1};
    const Vec3 world = _mapCalculator.ShaderUVToWorldPosition(p1);
    _offset = world - _refencePosition;
    slider->SetValue(s1);
}

void MapController::Describe(Schema& schema) {
    schema("MarkModule", _markModule)("Canvas", _canvas)("Map", _map)("MapMaterial", _mapMaterial);
    schema("DefaultScale", _defaultScale)("DisplayRadius", _displayRadius)("RingCenterOffset", _ringCenterOffset);
    schema("FootprintController", _footprintController)("Coordinate", _coordinate)("SafeFrame", _safeFrame);
    schema("NotSafeFrame", _notSafeFrame)("WarningText", _warningText)("RingTime", _ringTime);
    schema("ScaleSlider", _scaleSlider)("TouchTrigger", _touchTrigger)("MiniMap", _miniMap)("RingCountdownStringID",
                                                                                            _ringCountdownStringID);
    schema("FixedView", _scaleModule._fixedView)("ScaleDisplayRadius", _scaleModule._displayRadius);
    schema("RingImage", _ringImage)("RingMaterial", _ringMoudle._ringMaterial)("LineWidth", _ringMoudle._lineWidth);
    schema("LineAmount", _ringMoudle._lineAmount);
    schema.Operation("OnSliderZoom", this, &MapController::OnSliderZoom);
}

} // namespace Dravik::ZQ
