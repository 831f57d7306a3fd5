#pragma once

#include "client/gamedata/MarkTypes.h"
#include "client/host/ClientNames.h"
#include "client/hud/UIFollowBase.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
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

using Gameplay::ZQ::MarkColorConfig;
using Gameplay::ZQ::MarkConfig;

class ObjectReusePool;

/// What the mark service hands over to put a marker over the game view.
struct GameViewMarkRegisterInfo {
    int32_t Index = 0;
    Vec3 Position{0, 0, 0};
    float RotationY = 0;
    float Distance = 0;
    MarkConfig Config;
    MarkColorConfig ColorConfig;
};

/// A marker over a world position with the distance to the watched player under it, kept inside the screen.
class GameViewMark final : public UIFollowBase {
public:
    struct Setup {
        bool Active = false;
        Vec3 Position{0, 0, 0};
        Vec3 Offset{0, 0, 0};
        Vec3 Size{0, 0, 0};
        float Distance = 0;
        std::string SpriteName;
        Color SpriteColor = Color::White;
    };

    void SetupMark(const Setup& setup);
    void SetActive(bool active);
    bool IsActive() const { return OverrideActive; }
    void SetPosition(Vec3 position);
    void SetOffset(Vec3 offset) { _offset = offset; }
    void SetSize(Vec3 size);
    void SetTransform(Vec3 position, Vec3 offset, Vec3 size);
    void SetDistance(float distance);
    /// The distance its label reads.
    float Distance() const { return _distanceValue; }
    void SetSprite(const std::string& spriteName, Color color);
    /// An empty name turns the marker off.
    void SetSpriteName(const std::string& spriteName);
    void SetSpriteColor(Color color);
    /// A blank id hides the animation; any other plays its "Dead" and "Fade" tweens from the start.
    void PlayAnimation(const std::string& tweenID);
    void SetDefaultBoard();
    void SetBoard();
    void SetDistancePosition();

    Vec3 FollowPosition() const override { return _targetPosition; }
    /// Where the last placing put it, before any step aside.
    Vec3 PlacedPosition() const { return _placed; }
    /// Stands it that far from its placed position.
    void StepAside(Vec2 by);
    /// Whether what it marks is off the screen or behind the camera, so that it is held at its board's edge, rather
    /// than standing over what it marks.
    bool IsHeldAtEdge() const { return _heldAtEdge; }
    /// Where a marker may stand over what it marks: the whole canvas, the marker and its distance inside it.
    Board ScreenBoard();
    /// What it covers around its position, its distance included, in the space of its parent.
    Engine::Rect Footprint(Vec2 at) const;
    const std::string& DistanceText() const;
    const std::string& SpriteName() const;

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _image;
    Ref<Engine::Text> _distance;
    Ref<UI::AtlasImage> _animatedImage;
    Ref<Engine::TweenAnimation> _imageAnimation;
    Vec3 _targetPosition{0, 0, 0};
    Vec3 _offset{0, 0, 0};
    Vec3 _placed{0, 0, 0};
    Vec3 _step{0, 0, 0};
    float _distanceValue = 0;
    bool _heldAtEdge = true;
    /// Right x, left x, top y, bottom y.
    Vec4 _board{0, 0, 0, 0};
};

/// The game view's markers, one per mark id; the watched player never sees its own.
class GameViewMarkController final : public Component {
public:
    void Initlize(int32_t localPlayerIndex);
    void RegisterGameViewMark(const GameViewMarkRegisterInfo& info);
    /// The id's marker, or a new one from the pool; null when the pool gives none.
    GameViewMark* GetMark(int32_t index);
    GameViewMark* Find(int32_t index) const;
    void UnregisterGameViewMark(int32_t index);
    void UpdateGameViewMark(int32_t index, Vec3 position, float rotationY, float distance);
    void ChangeMarkType(int32_t index, const MarkConfig& config);
    void ChangeSpectatingPlayer(int32_t spectatingPlayerIndex);
    size_t Count() const { return _icons.size(); }
    /// Markers that stand at one place (a teammate before a treasure, several treasures in a row, or several held at
    /// the same edge of the screen) would read as one marker with one distance, and one under a panel or a button of
    /// the HUD would not read at all. Whatever the kind, the nearest keeps its place and each farther one steps aside
    /// to the nearest place that is clear of the markers before it and of what the panels draw, toward the screen's
    /// middle and down first where two are as near: so each stays beside what it marks, rather than by another body.
    /// A marker over what it marks keeps to the screen, one held at an edge to its board. Whatever places markers in
    /// a frame separates them once it is done.
    void SeparateMarks();
    /// A panel that no marker stands under besides the screen's own, such as one of another canvas over the battle.
    void KeepClearOf(SceneObject& panel) { _keepClearOf.emplace_back(&panel); }

    void Describe(Schema& schema) override;

protected:
    void LateUpdate() override;

private:
    /// The markers on the screen now, in the order of their ids.
    std::vector<GameViewMark*> ShownMarks() const;

    /// The HUD's panels, with their buttons, that no marker stands under, where and while they draw.
    std::vector<Ref<SceneObject>> _keepClearOf;
    Ref<ObjectReusePool> _iconPool;
    std::map<int32_t, Ref<GameViewMark>> _icons;
    int32_t _localPlayerIndex = -1;
};

} // namespace Dravik::ZQ
