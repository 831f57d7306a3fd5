/*
 * Turns the anchor's scene position into a canvas position. Each late frame UpdatePostition tests
 * the side of the camera, places the widget, mirrors it when the anchor is behind, and clamps it
 * into the board. The camera and both rects are looked up on first use and kept. Subclasses change
 * the path by overriding FollowPosition and OnBackOfCameraChange.
 */
#include "client/hud/UIFollowBase.h"

#include "client/flow/utility/EngineMathUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"

#include <algorithm>

namespace Dravik::ZQ {

void UIFollowBase::SetTargetCamera(Engine::Camera* camera) {
    _viewPortCamera = camera;
}

void UIFollowBase::SetTarget(SceneObject* target) {
    _followTarget = target;
    _isBackOfCamera.reset();
    UpdatePostition();
}

void UIFollowBase::SetMoveBoard(float minX, float maxX, float minY, float maxY) {
    _minLocalX = minX;
    _maxLocalX = maxX;
    _minLocalY = minY;
    _maxLocalY = maxY;
}

Engine::Camera* UIFollowBase::ViewPortCamera() {
    // A main camera stored here looks the same as one that was set, so a later change of main
    // camera is not picked up while the stored one still resolves.
    if (!_viewPortCamera)
        _viewPortCamera = Engine::Camera::Main();
    return _viewPortCamera.Get();
}

Engine::UIRect* UIFollowBase::RectTrans() {
    if (!_rectTrans)
        _rectTrans = &Engine::UIRect::Of(Owner());
    return _rectTrans.Get();
}

Engine::UIRect* UIFollowBase::CanvasRect() {
    if (!_canvasRect) {
        auto* canvas = Owner().FindInParents<Engine::Canvas>(Engine::Inactive::Include);
        if (canvas)
            _canvasRect = &Engine::UIRect::Of(canvas->Owner());
    }
    return _canvasRect.Get();
}

Vec3 UIFollowBase::FollowPosition() const {
    const auto* target = _followTarget.Get();
    return target ? target->Position() : Vec3{0, 0, 0};
}

void UIFollowBase::Place() {
    auto* rect = RectTrans();
    auto* canvas = CanvasRect();
    if (rect && canvas)
        EngineMathUtility::ToViewPortCoordinate(*rect, *canvas, FollowPosition(), ViewPortCamera());
}

void UIFollowBase::UpdatePostition() {
    auto* camera = ViewPortCamera();
    if (!camera)
        return;
    if (_followTarget) {
        const auto& eye = camera->Owner();
        const bool behind = Dot(eye.Forward(), FollowPosition() - eye.Position()) < 0;
        // An empty optional differs from both true and false, so the first test after SetTarget
        // reports the side even if the old target was on the same one.
        if (_isBackOfCamera != behind) {
            _isBackOfCamera = behind;
            OnBackOfCameraChange();
        }
        if (!behind && _allowFrontOfCamera) {
            Place();
        } else if (behind && _allowBackOfCamera) {
            Place();
            const Vec3 placed = Owner().LocalPosition();
            const Board board = CurrentBoard();
            // Behind the camera, x is negated and y goes to the edge of opposite sign: placed at
            // (200, -50) it ends at (-200, MaxY).
            Owner().SetLocalPosition({-placed.x, placed.y < 0 ? board.MaxY : board.MinY, placed.z});
        }
    }
    ClampPosition();
}

UIFollowBase::Board UIFollowBase::CurrentBoard() {
    Board board{_minLocalX, _maxLocalX, _minLocalY, _maxLocalY};
    auto* canvas = CanvasRect();
    // A canvas without size would collapse the board to a point, so the authored limits are
    // returned instead.
    if (!canvas || canvas->Width() <= 0 || canvas->Height() <= 0)
        return board;
    if (const auto* root = canvas->Owner().GetComponent<Engine::Canvas>()) {
        // Each side takes half the growth: from 1920 to 2520 wide, grown.x is 300 and a MaxX of
        // 960 becomes 1260. On a smaller canvas it is negative and the limits move inward.
        const Vec2 grown = (canvas->Size() - root->ReferenceSize()) / 2.0f;
        board = {board.MinX - grown.x, board.MaxX + grown.x, board.MinY - grown.y, board.MaxY + grown.y};
    }
    // Held within the canvas as well: on a narrower screen than the board was made for, a widget at the board's edge
    // would otherwise be cut off.
    const Vec2 own = RectTrans() ? RectTrans()->Size() : Vec2{0, 0};
    // Canvas 1920 and widget 200 give 860. A widget wider than the canvas gives 0, not a negative
    // half that would turn the range round.
    const float halfWidth = std::max(0.0f, (canvas->Width() - own.x) / 2);
    const float halfHeight = std::max(0.0f, (canvas->Height() - own.y) / 2);
    board.MinX = std::clamp(board.MinX, -halfWidth, halfWidth);
    // The lower bound is the MinX just clamped, so MinX <= MaxX holds afterwards, as std::clamp in
    // ClampPosition requires.
    board.MaxX = std::clamp(board.MaxX, board.MinX, halfWidth);
    board.MinY = std::clamp(board.MinY, -halfHeight, halfHeight);
    board.MaxY = std::clamp(board.MaxY, board.MinY, halfHeight);
    return board;
}

void UIFollowBase::ClampPosition() {
    if (!_isScreenConstraint)
        return;
    const Board board = CurrentBoard();
    const Vec3 local = Owner().LocalPosition();
    // The fix is added before clamping, so it cannot push the widget off the board; z is not
    // limited.
    Owner().SetLocalPosition({std::clamp(local.x + _positionFix.x, board.MinX, board.MaxX),
                              std::clamp(local.y + _positionFix.y, board.MinY, board.MaxY), local.z + _positionFix.z});
}

void UIFollowBase::LateUpdate() {
    if (_followTarget && _alwaysFollow)
        UpdatePostition();
}

void UIFollowBase::OnBackOfCameraChange() {
    const bool behind = IsBackOfCamera();
    // UpdatePostition stores the new side before calling this. It calls only on a change of side,
    // so a new OverrideActive waits for the next one.
    Owner().SetActive((behind && _allowBackOfCamera) || (!behind && _allowFrontOfCamera) ? OverrideActive : false);
}

void UIFollowBase::Describe(Schema& schema) {
    schema("AlwaysFollow", _alwaysFollow)("IsScreenConstraint", _isScreenConstraint)(
        "AllowFrontOfCamera", _allowFrontOfCamera)("AllowBackOfCamera", _allowBackOfCamera)("MinLocalX", _minLocalX)(
        "MaxLocalX", _maxLocalX)("MinLocalY", _minLocalY)("MaxLocalY", _maxLocalY)("PositionFix", _positionFix)(
        "ViewPortCamera", _viewPortCamera)("OverrideActive", OverrideActive);
}

} // namespace Dravik::ZQ
