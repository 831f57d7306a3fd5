/*
 * Puts markers over world positions in the battle view and spreads them so that they do not cover
 * one another where there is room. The controller keeps one pooled marker per id and feeds it
 * position, distance, size and sprite; the marker works out where it is placed and whether it is
 * held at an edge. LateUpdate then takes those placed positions, nearest marker first, and gives
 * each marker a step aside, which it adds to later placings until the next separation.
 */
#include "client/hud/GameViewMarks.h"

#include "client/assets/pools/ReusePools.h"
#include "client/hud/DrawnAreas.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace Dravik::ZQ {

// ---- GameViewMark ----

void GameViewMark::SetupMark(const Setup& setup) {
    // The order matters: an empty sprite name has to be able to turn the marker off after this
    // call, and SetPosition reads the size and the offset, so it comes last.
    SetActive(setup.Active);
    SetDistance(setup.Distance);
    SetSprite(setup.SpriteName, setup.SpriteColor);
    SetSize(setup.Size);
    SetOffset(setup.Offset);
    SetPosition(setup.Position);
}

void GameViewMark::SetActive(bool active) {
    OverrideActive = active;
    OnBackOfCameraChange();
}

// Weighs two places: one clamped to the board, and one over the target, which wins only in front
// of the camera and within ScreenBoard. _placed keeps the winner without the step aside, so that
// SeparateMarks starts from a place that earlier steps have not moved.
void GameViewMark::SetPosition(Vec3 position) {
    _targetPosition = position;
    UpdatePostition();
    Owner().SetLocalPosition(Owner().LocalPosition() + _offset);
    ClampPosition();
    _placed = Owner().LocalPosition();
    _heldAtEdge = true;
    // What shows on the screen is marked where it stands: the board holds only the markers of what lies off the screen
    // or behind the camera, and the separation keeps each marker off the panels.
    if (!IsBackOfCamera()) {
        Place();
        const Vec3 own = Owner().LocalPosition() + _offset;
        const Board screen = ScreenBoard();
        if (own.x >= screen.MinX && own.x <= screen.MaxX && own.y >= screen.MinY && own.y <= screen.MaxY) {
            _placed = own;
            _heldAtEdge = false;
        }
    }
    // A marker placed again keeps standing aside until the next separation says otherwise.
    Owner().SetLocalPosition(_placed + _step);
}

UIFollowBase::Board GameViewMark::ScreenBoard() {
    const Engine::UIRect* canvas = CanvasRect();
    if (!canvas)
        return CurrentBoard();
    const Vec2 size = Engine::UIRect::Of(Owner()).Size();
    const float label = _distance ? Engine::UIRect::Of(_distance->Owner()).Size().y : 0.0f;
    // A 1000 by 600 canvas with a 40 by 40 marker and a 20 high label gives x from -480 to 480 and
    // y from -260 to 280. The bounds at 0 and at halfHeight keep the lower limit from passing the
    // upper one when the canvas is too small for the marker and its label.
    const float halfWidth = std::max(0.0f, (canvas->Width() - size.x) / 2);
    const float halfHeight = std::max(0.0f, (canvas->Height() - size.y) / 2);
    return {-halfWidth, halfWidth, std::min(-halfHeight + label, halfHeight), halfHeight};
}

void GameViewMark::StepAside(Vec2 by) {
    // Replaces the earlier step rather than adding to it, and measures from _placed, so that
    // calling it every frame makes no marker drift.
    _step = {by.x, by.y, 0};
    Owner().SetLocalPosition(_placed + _step);
}

Engine::Rect GameViewMark::Footprint(Vec2 at) const {
    // For a 40 by 40 icon at (0, 0) with a label 60 wide and 20 high, halfWidth is 30 and bottom
    // is -20 - 19 = -39, so with the gap the box runs from (-32, -41) to (32, 22). The label's
    // width is that of its text, not of its rect.
    const Vec2 size = Engine::UIRect::Of(Owner()).Size();
    Vec2 label{0, 0};
    if (Engine::Text* text = _distance.Get())
        label = {text->PreferredWidth(), Engine::UIRect::Of(text->Owner()).Size().y};
    const float halfWidth = std::max(size.x, label.x) / 2;
    // The distance's box is centred 9 units under the icon, as SetDistancePosition places it.
    const float bottom = at.y - size.y / 2 - (label.y > 0 ? 9 + label.y / 2 : 0);
    // A hair of room around it, so that neighbours read apart rather than touching.
    constexpr float kGap = 2;
    return Engine::Rect::FromMinMax({at.x - halfWidth - kGap, bottom - kGap},
                                    {at.x + halfWidth + kGap, at.y + size.y / 2 + kGap});
}

void GameViewMark::SetSize(Vec3 size) {
    // The new size goes in first: both calls below read the height back from the rect.
    Engine::UIRect::Of(Owner()).SetSize({size.x, size.y});
    SetBoard();
    SetDistancePosition();
}

void GameViewMark::SetTransform(Vec3 position, Vec3 offset, Vec3 size) {
    SetSize(size);
    SetOffset(offset);
    SetPosition(position);
}

void GameViewMark::SetDistance(float distance) {
    _distanceValue = distance;
    if (Engine::Text* text = _distance.Get())
        text->SetValue(FormatText("{0: #0} m", distance));
}

const std::string& GameViewMark::DistanceText() const {
    static const std::string none;
    Engine::Text* text = _distance.Get();
    return text ? text->Value() : none;
}

void GameViewMark::SetSprite(const std::string& spriteName, Color color) {
    SetSpriteName(spriteName);
    SetSpriteColor(color);
}

void GameViewMark::SetSpriteName(const std::string& spriteName) {
    // The sprites stay as they were, and a later name that is not empty does not turn the marker
    // on again; that takes SetActive.
    if (spriteName.empty()) {
        SetActive(false);
        return;
    }
    if (UI::AtlasImage* image = _image.Get())
        image->SetSpriteName(spriteName);
    if (UI::AtlasImage* animated = _animatedImage.Get())
        animated->SetSpriteName(spriteName);
}

const std::string& GameViewMark::SpriteName() const {
    static const std::string none;
    UI::AtlasImage* image = _image.Get();
    return image ? image->GetSpriteName() : none;
}

void GameViewMark::SetSpriteColor(Color color) {
    if (UI::AtlasImage* image = _image.Get())
        image->SetTint(color);
    if (UI::AtlasImage* animated = _animatedImage.Get())
        animated->SetTint(color);
}

void GameViewMark::PlayAnimation(const std::string& tweenID) {
    UI::AtlasImage* animated = _animatedImage.Get();
    if (!animated)
        return;
    // An empty id counts as blank too, since all_of holds for an empty range.
    const bool blank = std::all_of(tweenID.begin(), tweenID.end(), [](unsigned char c) { return std::isspace(c); });
    if (blank) {
        animated->Owner().SetActive(false);
        return;
    }
    animated->Owner().SetActive(true);
    Engine::TweenAnimation::RestartOn(animated->Owner(), "Dead");
    Engine::TweenAnimation::RestartOn(animated->Owner(), "Fade");
}

void GameViewMark::SetDefaultBoard() {
    // Fills only a board that is still all zero, so one set in the data or by an earlier call is
    // kept.
    if (_board == Vec4{0, 0, 0, 0})
        _board = {MaxLocalX(), MinLocalX(), MaxLocalY(), MinLocalY()};
}

void GameViewMark::SetBoard() {
    // Starts from _board, not from the last move board, so that repeated size changes do not add
    // up. With _board at 500, -500, 300, -300, a height of 40 and a label 20 high, it passes -480,
    // 480, -280 and 280.
    const float h = Engine::UIRect::Of(Owner()).Size().y;
    const float t = _distance ? Engine::UIRect::Of(_distance->Owner()).Size().y : 0.0f;
    SetMoveBoard(_board.y + h / 2, _board.x - h / 2, _board.w + t, _board.z - t);
}

void GameViewMark::SetDistancePosition() {
    Engine::Text* text = _distance.Get();
    if (!text)
        return;
    const float h = Engine::UIRect::Of(Owner()).Size().y;
    const Vec3 local = text->Owner().LocalPosition();
    // A 40 high icon puts the label at -29. Footprint counts on the same 9 units, so the two have
    // to change together.
    text->Owner().SetLocalPosition({local.x, -(h / 2 + 9), local.z});
}

void GameViewMark::Describe(Schema& schema) {
    UIFollowBase::Describe(schema);
    schema("Image", _image)("Distance", _distance)("AnimatedImage", _animatedImage)("ImageAnimation", _imageAnimation);
    schema("Board", _board);
}

// ---- GameViewMarkController ----

void GameViewMarkController::Initlize(int32_t localPlayerIndex) {
    // A marker of the battle before goes back to the pool, rather than staying on the screen where it last stood.
    for (auto& [id, ref] : _icons) {
        if (GameViewMark* mark = ref.Get(); mark && _iconPool)
            _iconPool->Despawn(*mark);
    }
    _icons.clear();
    _localPlayerIndex = localPlayerIndex;
}

GameViewMark* GameViewMarkController::Find(int32_t index) const {
    const auto found = _icons.find(index);
    return found == _icons.end() ? nullptr : found->second.Get();
}

GameViewMark* GameViewMarkController::GetMark(int32_t index) {
    if (GameViewMark* mark = Find(index))
        return mark;
    GameViewMark* mark = _iconPool ? _iconPool->Spawn<GameViewMark>() : nullptr;
    if (!mark)
        return nullptr;
    mark->SetTarget(&mark->Owner());
    // Has to come before the first SetSize, whose SetBoard would get crossed limits from an
    // all-zero board.
    mark->SetDefaultBoard();
    mark->Owner().SetActive(false);
    _icons[index] = mark;
    return mark;
}

void GameViewMarkController::RegisterGameViewMark(const GameViewMarkRegisterInfo& info) {
    GameViewMark* mark = GetMark(info.Index);
    if (!mark)
        return;
    // The watched player's own marker is made as well but set inactive, so ChangeSpectatingPlayer
    // can turn it on later without a new registration.
    const bool watched = info.Index == _localPlayerIndex;
    GameViewMark::Setup setup;
    setup.Active = !watched;
    setup.Position = info.Position;
    setup.Offset = info.Config.SpriteSetting.GameViewMarkPositionOffset;
    setup.Size = info.Config.GameViewMarkSize;
    setup.Distance = info.Distance;
    setup.SpriteName = info.Config.GetGameViewSpriteName(watched);
    setup.SpriteColor = Gameplay::ZQ::GameData::ToColor(info.ColorConfig.Color);
    mark->SetupMark(setup);
}

void GameViewMarkController::UnregisterGameViewMark(int32_t index) {
    const auto found = _icons.find(index);
    if (found == _icons.end())
        return;
    GameViewMark* mark = found->second.Get();
    _icons.erase(found);
    if (mark && _iconPool)
        _iconPool->Despawn(*mark);
}

void GameViewMarkController::UpdateGameViewMark(int32_t index, Vec3 position, float, float distance) {
    if (GameViewMark* mark = Find(index)) {
        mark->SetPosition(position);
        mark->SetDistance(distance);
    }
}

void GameViewMarkController::ChangeMarkType(int32_t index, const MarkConfig& config) {
    GameViewMark* mark = Find(index);
    if (!mark)
        return;
    mark->SetActive(index != _localPlayerIndex);
    mark->SetSize(config.GameViewMarkSize);
    mark->SetSpriteName(config.SpriteSetting.GameViewSpriteName);
    mark->PlayAnimation(config.SpriteSetting.GameViewTweenID);
}

void GameViewMarkController::ChangeSpectatingPlayer(int32_t spectatingPlayerIndex) {
    _localPlayerIndex = spectatingPlayerIndex;
    for (auto& [id, ref] : _icons) {
        if (GameViewMark* mark = ref.Get())
            mark->SetActive(id != spectatingPlayerIndex);
    }
}

void GameViewMarkController::LateUpdate() {
    SeparateMarks();
}

std::vector<GameViewMark*> GameViewMarkController::ShownMarks() const {
    std::vector<GameViewMark*> shown;
    for (const auto& [id, ref] : _icons) {
        GameViewMark* mark = ref.Get();
        if (mark && mark->Owner().IsActive())
            shown.push_back(mark);
    }
    return shown;
}

void GameViewMarkController::SeparateMarks() {
    // The markers come in the order of their ids and the sort is stable, so two at the same
    // distance do not swap places from frame to frame.
    std::vector<GameViewMark*> shown = ShownMarks();
    if (shown.empty())
        return;
    // The nearer of two markers is the one the player looks for: it keeps its place.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const GameViewMark* a, const GameViewMark* b) { return a->Distance() < b->Distance(); });
    std::vector<Engine::Rect> taken;
    // The panels are measured in the space of the first marker's parent, so the markers have to
    // share that parent for the comparison to hold. Without a parent, they keep clear only of each
    // other.
    if (SceneObject* parent = shown.front()->Owner().Parent()) {
        const Engine::UIRect& space = Engine::UIRect::Of(*parent);
        for (const Ref<SceneObject>& panel : _keepClearOf) {
            if (panel)
                AddDrawnAreas(*panel, space, taken);
        }
    }
    for (GameViewMark* mark : shown) {
        const Vec2 placed{mark->PlacedPosition()};
        // Stepping keeps to where the marker may stand: the screen over what it marks, its board when held at an edge;
        // only its own place may lie outside.
        const UIFollowBase::Board board = mark->IsHeldAtEdge() ? mark->CurrentBoard() : mark->ScreenBoard();
        // The search begins at the placed position, not the stepped one, so a marker returns to
        // its place once that is clear. Without a clear place it stays there and overlaps.
        const std::optional<Vec2> free = NearestClearPlace(placed, mark->Footprint(placed), board, taken);
        const Vec2 at = free.value_or(placed);
        // Called for a zero step too, which clears the step of an earlier frame.
        mark->StepAside(at - placed);
        // Added after the step, so that farther markers avoid where this one ends up: of two on
        // one spot at 12 m and 30 m, the second finds the first one's box here.
        taken.push_back(mark->Footprint(at));
    }
}

void GameViewMarkController::Describe(Schema& schema) {
    schema("IconPool", _iconPool)("KeepClearOf", _keepClearOf);
}

} // namespace Dravik::ZQ
