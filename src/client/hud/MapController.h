/*
 * Holds the state of one arena map view and splits its drawing between modules for panning, zoom,
 * rings and marks. The modules implement IMapModule, whose four notifications (reference position,
 * local player position, offset and scale) carry the same arguments as the four events of
 * MapController. A module reacts through the matching callback and leaves the body empty where a
 * change does not concern it. World positions, ring data and user input enter through the
 * controller's public methods. Materials are reached through both shared and raw pointers, so
 * their lifetime matters whenever a view is set up again or torn down.
 */
#pragma once

#include "client/gamedata/MarkTypes.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Canvas;
class Image;
class Material;
class Slider;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class AtlasImage;
class HidingHelper;
class TouchEventTrigger;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

using Gameplay::ZQ::IMapModule;
using Gameplay::ZQ::MapCalculator;
using Gameplay::ZQ::MapInitlizeData;
using Gameplay::ZQ::MarkColorConfig;
using Gameplay::ZQ::MarkConfig;
using Gameplay::ZQ::MarkConfigTable;
using Gameplay::ZQ::MarkRegisterData;
using Gameplay::ZQ::RingInitlizeData;

class MapMarkModule;
class FootprintController;

/// Moves the window of the arena picture that the view shows, in picture proportions.
class MapMovementModule final : public IMapModule {
public:
    void Initialize(Engine::Material* material, const MapCalculator& calculator, float scale, bool miniMap);
    void OnReferencePositionUpdated(Vec3 position) override;
    // The window follows the reference position, so movement of the local player alone changes
    // nothing here.
    void OnLocalPlayerPositionUpdated(Vec3, Vec2) override {}
    void OnOffsetUpdated(Vec3 offset) override;
    void OnScaleUpdated(float scale) override;
    Vec2 UVOffset() const { return _uvOffset; }

private:
    void SetScale(float scale);
    void Apply();

    std::string _shaderFieldName = "_UVOffset";
    // Borrowed: this raw pointer does not keep the material alive, so the material's owner must
    // outlast each use of it.
    Engine::Material* _material = nullptr;
    MapCalculator _calculator;
    bool _initialized = false;
    float _rate = 1;
    float _uvLimit = 0;
    // The middle of the picture when its width and height both run from 0 to 1.
    Vec2 _uvCenterOffset{0.5f, 0.5f};
    Vec3 _offset{0, 0, 0};
    Vec3 _refPosition{0, 0, 0};
    Vec2 _uvOffset{0, 0};
    bool _miniMap = false;
};

/// The zoom of the picture and of the minimap's round border.
class MapScaleModule final : public IMapModule {
public:
    void Initialize(Engine::Material* material, float scale);
    // Zoom is the one change this module answers; the other three notifications have empty bodies.
    void OnReferencePositionUpdated(Vec3) override {}
    void OnLocalPlayerPositionUpdated(Vec3, Vec2) override {}
    void OnOffsetUpdated(Vec3) override {}
    void OnScaleUpdated(float scale) override;

    // These settings are public members, so code outside the class can change them without Apply
    // running; a change made that way does not reach the material by itself.
    bool _fixedView = false;
    float _displayRadius = 1;
    float _scale = 1;
    std::string _shaderScaleName = "_UVZoom";
    std::string _shaderBoardName = "_CircleSize";
    std::string _shaderCenterName = "_CircleCenter";

private:
    void Apply();
    // Not owned; the material has to stay alive for as long as Apply may use it.
    Engine::Material* _material = nullptr;
};

/// Draws the deadly ring, the next safe area and the watched player's dot over the picture.
class MapRingModule final : public IMapModule {
public:
    void Initlize(const MapCalculator& calculator, const RingInitlizeData& data);
    void OnReferencePositionUpdated(Vec3 position) override;
    void OnLocalPlayerPositionUpdated(Vec3 position, Vec2 uvPosition) override;
    void OnOffsetUpdated(Vec3 offset) override;
    // Stores the zoom and pushes nothing to the material, so the new value shows up in
    // OverlayRadius at its next call.
    void OnScaleUpdated(float scale) override { _scale = scale; }
    void UpdateDeadlyRing(Vec3 center, float radius);
    void UpdateSafeRing(Vec3 center, float radius);

    /// Where a world point lies on the overlay, and how large a world radius is there.
    Vec2 OverlayPosition(Vec3 position) const;
    // The result is linear in both zoom and radius: with a ratio of 0.001 and a scale of 2, a
    // world radius of 50 gives 0.1.
    float OverlayRadius(float radius) const { return _scale * radius * _ratio; }
    // Tests the private _material, not the public _ringMaterial, so assigning _ringMaterial does
    // not make the module count as initialized.
    bool Initialized() const { return _material != nullptr; }
    Engine::Material* Material() const { return _material.get(); }

    bool _miniMap = false;
    // A plain pointer without ownership; it does not notice when the object is destroyed.
    Engine::SceneObject* _imageObject = nullptr;
    std::shared_ptr<Engine::Material> _ringMaterial;
    float _displayRadius = 1;
    float _lineWidth = 0.005f;
    float _lineAmount = 31;
    std::string _playerPositionName = "_PlayerPosition";
    std::string _dottedLineWidthName = "_DottedWidth";
    std::string _dottedLineAmountName = "_DottedLineAmount";
    std::string _deadlyRingCenterName = "_DeadCenter";
    std::string _deadlyRingRadiusName = "_DeadRadius";
    std::string _safeRingCenterName = "_SafeCenter";
    std::string _safeRingRadiusName = "_SafeRadius";
    std::string _miniMapBorderSize = "_OutBorder";

private:
    std::shared_ptr<Engine::Material> _material;
    MapCalculator _mapCalculator;
    float _ratio = 1;
    float _scale = 1;
    Vec2 _uvCenter{0, 0};
    Vec2 _uvOffset{0, 0};
    Vec2 _refencePosition{0, 0};
    int32_t _refenceWeights = 0;
};

/// One view of the arena: the minimap that follows the watched player, or the big map that the player opens, pans and
/// zooms. It draws the picture through its own copy of the map material and hands every change to its four modules.
/// The big map's picture carries a touch trigger: one finger or the mouse drags the map, two fingers pinch it.
class MapController final : public Component {
public:
    // Limits for the zoom factor; _scale starts at the lower one.
    static constexpr float kMinScale = 1;
    static constexpr float kMaxScale = 10;

    // Names and arguments mirror the IMapModule callbacks. A change to one of these signatures has
    // to be made in the interface and its modules too.
    Event<Vec3> OnRefencePositionUpdated;
    Event<Vec3, Vec2> OnLocalPlayerPositionUpdated;
    Event<Vec3> OnOffsetUpdated;
    Event<float> OnScaleUpdated;

    void InitlizeMap(int32_t localPlayerIndex, const MapInitlizeData& data, bool isTutorial = false);
    void ShowHideMap(bool isHiding);
    void ShowHideMap();
    bool IsHidden() const;

    // The angle is in radians, as MapMarkModule::RegisterMark expects; that method converts it to
    // degrees for the icon.
    void RegistIcon(int32_t index, Vec3 position, float radianRotationY, const MarkConfig& config,
                    const MarkColorConfig& color);
    void RegisterLandmark(int32_t index, Vec3 position, int32_t textID, const MarkConfig& config);
    void UnregistIcon(int32_t id);
    void ChangeType(int32_t index, const MarkConfig& config);
    /// The rotation is in radians.
    void UpdateMap(int32_t id, Vec3 position, float eulerRotationY);
    void UpdateRing(Vec3 center, float radius);
    void UpdateSafeArea(Vec3 center, float radius);
    /// Logic frames; a negative countdown empties the text, for a ring that stands still.
    void UpdateRingTime(int32_t countdown);
    // Needs the configurations and the registered marks because an icon's sprite depends on
    // whether its id is the watched one; MapMarkModule::ChangeLocalPlayer picks the sprites again
    // from them.
    void ChangeLocalPlayerIndex(int32_t index, MarkConfigTable& configs, const std::vector<MarkRegisterData>& datas);

    void OnSliderZoom(float value);
    void OnTouchZoomIn(float value, Vec2 center);
    void OnMapDrag(const Engine::PointerEvent& event);

    bool OutSafe() const;
    bool InDanger() const;

    float CurrentScale() const { return _scale; }
    Vec3 Offset() const { return _offset; }
    int32_t LocalPlayerIndex() const { return _localPlayerIndex; }
    bool IsShrinking() const { return _ringShrink; }
    // Can be null when no mark module is assigned, so callers must check the result.
    MapMarkModule* MarkModule() const { return _markModule.Get(); }
    // Refers to a member held by value; the reference is valid no longer than this controller.
    const MapRingModule& RingModule() const { return _ringMoudle; }
    FootprintController* Footprint() const { return _footprintController.Get(); }
    // Returns _material, the view's own copy, and not _mapMaterial. The caller gets no ownership.
    Engine::Material* MapMaterial() const { return _material.get(); }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnUpdateScale(float value);
    void DragMap(Vec2 delta);
    void SubscribeModules();
    void UnsubscribeModules();
    void UpdateSafeFrames();
    void LoadRingCountdownText();
    static float HorizontalDistance(Vec3 a, Vec3 b);

    // The movement, scale and ring modules are plain members that live and die with the
    // controller. The mark module is a component in its own right and is reached through a Ref,
    // which may be empty.
    MapMovementModule _moveModule;
    MapScaleModule _scaleModule;
    Ref<MapMarkModule> _markModule;
    MapRingModule _ringMoudle;
    Ref<Engine::Canvas> _canvas;
    Ref<UI::AtlasImage> _map;
    std::shared_ptr<Engine::Material> _mapMaterial;
    // Members are destroyed in reverse order, so this pointer is released before the modules
    // declared above it. A module destructor must therefore not touch a raw material pointer.
    std::shared_ptr<Engine::Material> _material;
    Ref<Engine::Image> _ringImage;
    float _defaultScale = 1;
    float _displayRadius = 1;
    Vec2 _ringCenterOffset{0, 0};
    Ref<FootprintController> _footprintController;
    Ref<Engine::Text> _coordinate;
    Ref<SceneObject> _safeFrame;
    Ref<SceneObject> _notSafeFrame;
    Ref<SceneObject> _warningText;
    Ref<Engine::Text> _ringTime;
    Ref<Engine::Slider> _scaleSlider;
    Ref<UI::TouchEventTrigger> _touchTrigger;
    bool _miniMap = false;
    int32_t _ringCountdownStringID = 89915000;
    // The bare placeholder already works as a pattern: it stands for the number with no words
    // around it.
    std::string _ringCountdownText = "{0}";
    bool _ringCountdownLoaded = false;
    bool _isTutorial = false;

    float _scale = 1;
    // Starts at -1, which matches no mark with an id of zero or more, so no such mark is treated
    // as the watched player's until an index is set.
    int32_t _localPlayerIndex = -1;
    Vec3 _deadlyRingCenter{0, 0, 0};
    float _deadlyRingRadius = 1000;
    Vec3 _safeRingCenter{0, 0, 0};
    float _safeRingRadius = 0;
    Vec3 _refencePosition{0, 0, 0};
    Vec3 _localPlayerPosition{0, 0, 0};
    Vec3 _offset{0, 0, 0};
    // Both limits start at zero, which describes a range of a single point until they are given
    // other values.
    Vec3 _offsetMax{0, 0, 0};
    Vec3 _offsetMin{0, 0, 0};
    Vec2 _uiResolution{0, 0};
    Vec3 _mapSize{0, 0, 0};
    MapCalculator _mapCalculator;
    bool _ringShrink = false;
    Ref<UI::HidingHelper> _hidingHelper;
    bool _lockReferencePosition = true;
    bool _subscribed = false;
};

} // namespace Dravik::ZQ
