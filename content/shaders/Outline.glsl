// The team-coloured rim drawn around a character, in one flat colour that the look may tint. Mark first stamps the
// character's own pixels that show into the stencil; Rim then draws the back faces pushed out along the normals by
// _OutlineWidth pixels of a 720-line picture, and only outside those stamps, so a shown character gets a rim and never
// a coat: with _ZtestType 4 (less or equal) the rim shows where nothing hides it, with 5 (greater) only the parts that
// something hides show, as a silhouette, and with 8 (always) both. Neither pass writes depth, so one character's rim
// never changes what the next one is tested against. The drawer runs each pass over every outlined renderer before
// the next pass, so that no rim covers another outlined character either.
#include "include/Common.inc"
#pragma property vec4 _OutlineColor 0.16 0.13 0.28 1
#pragma property float _OutlineWidth 2
#pragma property float _ZtestType 4
#pragma zwrite Off

#pragma pass Mark
#pragma colorwrite Off
#pragma ztest LessEqual
#pragma zoffset -1
#pragma cull Back
#pragma stencil Always 128 Replace

#pragma pass Rim
#pragma ztest [_ZtestType]
#pragma cull Front
#pragma stencil NotEqual 128 Keep

uniform vec4 _AdjustOutlineColor;

#ifdef VERTEX
void main() {
    vec4 clip = ClipPosition(WorldPosition());
#ifdef PASS_Rim
    // The normal's direction on the screen, in pixels, so that the rim is as wide across as it is high.
    vec2 across = (_ViewProjection * vec4(WorldNormal(), 0.0)).xy * _Viewport.zw;
    if (dot(across, across) > 1e-12) {
        vec2 pixels = normalize(across) * _OutlineWidth * _Viewport.w / 720.0;
        clip.xy += pixels * 2.0 / _Viewport.zw * clip.w;
    }
#endif
    gl_Position = clip;
}
#endif

#ifdef FRAGMENT
void main() {
    vec3 tint = _AdjustOutlineColor.a > 0.0 ? _AdjustOutlineColor.rgb : vec3(1.0);
    oColor = vec4(_OutlineColor.rgb * mix(vec3(1.0), tint, 0.35), 1.0);
}
#endif
