// The team-coloured rim drawn around a character: its back faces, pushed out along the normals by a width that stays
// about the same on screen, in one flat colour that the look may tint.
#include "include/Common.inc"
#pragma property vec4 _OutlineColor 0.16 0.13 0.28 1
#pragma property float _OutlineWidth 0.03
#pragma property float _ZtestType 4
#pragma ztest [_ZtestType]
#pragma cull Front

uniform vec4 _AdjustOutlineColor;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    float away = max(distance(world, _CameraPosition), 1.0);
    world += WorldNormal() * _OutlineWidth * sqrt(away) * 0.35;
    gl_Position = ClipPosition(world);
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 tint = _AdjustOutlineColor.a > 0.0 ? _AdjustOutlineColor.rgb : vec3(1.0);
    oColor = vec4(_OutlineColor.rgb * mix(vec3(1.0), tint, 0.35), 1.0);
}
#endif
