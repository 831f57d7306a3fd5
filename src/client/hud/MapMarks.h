#pragma once

#include "client/gamedata/MarkTypes.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

using Gameplay::ZQ::IMapModule;
using Gameplay::ZQ::MapCalculator;
using Gameplay::ZQ::MarkColorConfig;
using Gameplay::ZQ::MarkConfig;
using Gameplay::ZQ::MarkConfigTable;
using Gameplay::ZQ::MarkRegisterData;
using Gameplay::ZQ::ZQMarkType;

class ObjectReusePool;
class FootprintController;

/// One mark on a map view: a sprite or a name, turned and sized, with the watched player's view cone.
class MapIcon final : public Component {
public:
    static constexpr std::string_view TreasureTweenID = "Treasure";

    /// Everything an icon shows. Position in UI units, rotations in degrees.
    struct Setup {
        ZQMarkType Type = ZQMarkType::None;
        bool Active = false;
        bool Hideable = true;
        Vec3 Position{0, 0, 0};
        float RotationY = 0;
        Vec3 Size{0, 0, 0};
        float ScaleLimit = 10;
        int32_t TextID = 0;
        std::string SpriteName;
        Color SpriteColor = Color::White;
        bool ViewActive = false;
        float ViewRotationY = 0;
    };

    void SetupIcon(const Setup& setup);
    void SetType(ZQMarkType type) { _type = type; }
    /// A hideable icon shows only when asked to and when it has a sprite or a text; any other always shows.
    void SetActive(bool active);
    void SetTransform(Vec3 position, float rotationY, Vec3 size);
    void SetPosition(Vec3 position);
    /// Positive angles turn clockwise.
    void SetRotation(float rotationY);
    void SetSize(Vec3 size);
    /// Clamped to 1 and the scale limit; a limit below 1 wins.
    void SetScale(float scale);
    void SetScaleLimit(float limit) { _scaleLimit = limit; }
    void SetSprite(const std::string& spriteName, Color spriteColor);
    void SetSpriteName(const std::string& name);
    void SetSpriteColor(Color color);
    /// Below 1 hides the text.
    void SetText(int32_t textID);
    void SetView(bool active, float rotationY);
    void SetViewActive(bool active);
    void SetViewRotation(float rotationY);
    void SetVisible(bool hideable) { _hideable = hideable; }
    void SetIconTween();

    ZQMarkType Type() const { return _type; }
    bool IsEmptySprite() const { return _isEmptySprite; }
    bool IsEmptyText() const { return _isEmptyText; }
    bool IsHideable() const { return _hideable; }
    float Scale() const;
    const std::string& SpriteName() const;
    bool ViewActive() const;

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _iconImage;
    Ref<Engine::TweenAnimation> _iconTweener;
    Ref<UI::AtlasImage> _viewImage;
    Ref<Engine::Text> _text;
    ZQMarkType _type = ZQMarkType::None;
    bool _isEmptySprite = true;
    bool _isEmptyText = true;
    bool _hideable = true;
    float _defaultScale = 1;
    float _scaleLimit = 10;
};

/// Places a map view's icons: one per mark id, projected onto the view, hidden outside its visible area, each type on
/// its own layer; and hands the watched player's positions to the footprint trail.
class MapMarkModule final : public Component, public IMapModule {
public:
    void Initialize(int32_t localPlayerIndex, Vec2 resolution, const MapCalculator& calculator);

    void RegisterMark(int32_t index, Vec3 position, float radianY, const MarkConfig& config,
                      const MarkColorConfig& color);
    void RegisterLandmark(int32_t index, Vec3 position, int32_t textID, const MarkConfig& config);
    void UnregisterMark(int32_t id);
    /// The angle is in radians.
    void UpdateMark(int32_t id, Vec3 position, float eulerY);
    void ChangeMark(int32_t index, const MarkConfig& config);
    void ChangeLocalPlayer(int32_t index, MarkConfigTable& configs, const std::vector<MarkRegisterData>& datas);

    /// From the widget's centre, in UI units.
    Vec2 CalcUIPosition(Vec3 position) const;
    bool IsOutOfBounds(Vec2 uiPosition) const;
    /// The view's zoom changes the resolution that the projection spreads the picture over.
    void UpdateResolution(Vec2 resolution) { _calculator.UpdateResolution(resolution); }
    MapIcon* Find(int32_t id) const;
    SceneObject* LayerOf(ZQMarkType type) const;

    void OnReferencePositionUpdated(Vec3 position) override;
    void OnLocalPlayerPositionUpdated(Vec3 position, Vec2 uvPosition) override;
    void OnOffsetUpdated(Vec3 offset) override { _offset = offset; }
    void OnScaleUpdated(float scale) override;

    void Describe(Schema& schema) override;

private:
    void Apply(int32_t id, const MapIcon::Setup& setup);
    void ClearIcons();
    static float CameraYaw();

    Vec3 _offset{0, 0, 0};
    bool _miniMap = false;
    Ref<ObjectReusePool> _reusePool;
    Ref<FootprintController> _footprint;
    Vec2 _rectangleBound{10000, 10000};
    float _circleBound = 10000;
    Ref<SceneObject> _layerRoot;
    std::vector<ZQMarkType> _layer;
    float _scale = 1;
    MapCalculator _calculator;
    int32_t _localPlayerIndex = -1;
    Vec3 _localPlayerPosition{0, 0, 0};
    Vec3 _referenceUIPositionBase{0, 0, 0};
    Vec2 _referenceUIPosition{0, 0};
    std::map<int32_t, Ref<MapIcon>> _marks;
    std::map<ZQMarkType, Ref<SceneObject>> _markParents;
};

/// The fading trail of the watched player's last positions on one map view.
class FootprintController final : public Component {
public:
    struct Setting {
        int32_t Quantity = 0;
        float Spacing = 1;
        ZQ_FIELDS(Quantity, Spacing);
    };

    void Initlize(const MapCalculator& calculator, const MarkConfig& config, const MarkColorConfig& color,
                  std::function<Vec2(Vec3)> calcuPosition, bool isMiniMap);
    void ClearFootPrint();
    void UpdateFootprintPosition(Vec3 position);
    void UpdateFootprintSize(float scale);

    const std::vector<Vec3>& Positions() const { return _footprintPositions; }
    const std::vector<Ref<MapIcon>>& Icons() const { return _footprintIcons; }

    void Describe(Schema& schema) override;

private:
    Ref<ObjectReusePool> _iconPool;
    Setting _setting;
    float _iconAlphaMax = 1;
    float _iconAlphaMin = 0.1f;
    MapCalculator _mapCalculator;
    std::vector<Vec3> _footprintPositions;
    std::vector<Ref<MapIcon>> _footprintIcons;
    Color _footprintColor = Color::White;
    std::function<Vec2(Vec3)> _calculatePosition;
    bool _iconsMade = false;
};

} // namespace Dravik::ZQ
