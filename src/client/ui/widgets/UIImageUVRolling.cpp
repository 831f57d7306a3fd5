/*
 * Rolls a picture inside its rectangle by rebuilding its single quad as shifted pieces. Update
 * adds to the offset and asks for a new mesh; ModifyMesh then saves the rectangle and the corners
 * and has ReLocation cut one piece for each combination of horizontal and vertical zone.
 * ReLocation clamps to that rectangle, so it must be set first.
 */
#include "client/ui/widgets/UIImageUVRolling.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dravik::ZQ::UI {
namespace {

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// fmod keeps the sign of its input, so a negative rest is raised by one: -0.25 becomes 0.75, and
// 2.25 becomes 0.25.
float Wrap(float value) {
    const float rest = std::fmod(value, 1.0f);
    return rest < 0 ? rest + 1 : rest;
}

} // namespace

Engine::Image* UIImageUVRolling::Target() {
    if (!_target)
        _target = Owner().GetComponent<Engine::Image>();
    return _target.Get();
}

Engine::Vec2 UIImageUVRolling::VerifyUV(Engine::Vec2 uv) {
    return {Wrap(uv.x), Wrap(uv.y)};
}

float UIImageUVRolling::CurrRectClampX(float value) const {
    return std::clamp(value, _currRect.X, _currRect.XMax());
}

float UIImageUVRolling::CurrRectClampY(float value) const {
    return std::clamp(value, _currRect.Y, _currRect.YMax());
}

void UIImageUVRolling::Update() {
    // The limit applies to the squared length, so a direction shorter than 0.00001 counts as none.
    if (_uvRollSpeed == 0 || glm::dot(_uvRollDict, _uvRollDict) < 1e-10f)
        return;
    _uvOffsetDiff += _uvRollDict * _uvRollSpeed * Engine::Time::Delta();
    InvalidateMesh();
}

// The corners are copies, so each piece starts from the uncut quad. With a rectangle from 0 to 100
// and u at 0.25, the xZone piece moves right by 75 and shows the picture's first quarter at 75 to
// 100; the other moves left by 25 and shows the rest at 0 to 75. Height works the same way with v.
bool UIImageUVRolling::ReLocation(Engine::UIVertex v0, Engine::UIVertex v1, Engine::UIVertex v2, Engine::UIVertex v3,
                                  bool xZone, bool yZone) {
    const Engine::Vec2 uv = UVOffset();
    const float u = uv.x;
    const float v = uv.y;
    std::array<Engine::UIVertex*, 4> corners{&v0, &v1, &v2, &v3};

    const float dx = _currRect.Width * (xZone ? 1 - u : u);
    for (Engine::UIVertex* corner : corners)
        corner->Position.x = CurrRectClampX(corner->Position.x + (xZone ? dx : -dx));
    if (xZone) {
        v2.UV.x = Lerp(v1.UV.x, v2.UV.x, u);
        v3.UV.x = Lerp(v0.UV.x, v3.UV.x, u);
    } else {
        v0.UV.x = Lerp(v0.UV.x, v3.UV.x, u);
        v1.UV.x = Lerp(v1.UV.x, v2.UV.x, u);
    }

    const float dy = _currRect.Height * (yZone ? 1 - v : v);
    for (Engine::UIVertex* corner : corners)
        corner->Position.y = CurrRectClampY(corner->Position.y + (yZone ? dy : -dy));
    if (yZone) {
        v1.UV.y = Lerp(v0.UV.y, v1.UV.y, v);
        v2.UV.y = Lerp(v3.UV.y, v2.UV.y, v);
    } else {
        v0.UV.y = Lerp(v0.UV.y, v1.UV.y, v);
        v3.UV.y = Lerp(v3.UV.y, v2.UV.y, v);
    }

    // A piece without extent is dropped: at an offset of 0 only the uncut quad remains.
    constexpr float tiny = std::numeric_limits<float>::min();
    if (v2.Position.x - v1.Position.x < tiny || v1.Position.y - v0.Position.y < tiny)
        return false;
    _verts = {v0, v1, v2, v3};
    return true;
}

void UIImageUVRolling::ModifyMesh(Engine::UIMesh& mesh, const Engine::Rect& area) {
    if (!IsActiveAndEnabled() || mesh.Vertices.size() != 4)
        return;
    _currRect = area;
    vt0 = mesh.Vertices[0];
    vt1 = mesh.Vertices[1];
    vt2 = mesh.Vertices[2];
    vt3 = mesh.Vertices[3];
    mesh.Clear();
    for (int i = 0; i < 4; ++i) {
        if (ReLocation(vt0, vt1, vt2, vt3, i % 2 == 0, i < 2))
            mesh.AddQuad(_verts);
    }
}

void UIImageUVRolling::Describe(Engine::Schema& schema) {
    schema("UVOffset", _uvOffset)("UVRollDict", _uvRollDict)("UVRollSpeed", _uvRollSpeed);
}

} // namespace Dravik::ZQ::UI
