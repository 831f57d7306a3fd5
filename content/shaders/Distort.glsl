// A heat shimmer: what lies behind, from the screen copy _BackgroundTex, bent by a moving wave and tinted. Without a
// copy, or on tiers without distortion (drawn with NODISTORT), it shows its tint alone, faintly.
#include "include/Common.inc"
#pragma lod 200
#pragma fallback NODISTORT
#pragma queue 3000
#pragma texture _BackgroundTex black
#pragma property vec4 _Color 1 1 1 0.25
#pragma property float _Strength 0.012
#pragma property float _Speed 2
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    vec2 wave = vec2(sin(vUv.y * 18.0 + _Time.x * _Speed), cos(vUv.x * 15.0 + _Time.x * _Speed * 1.3));
    vec2 offCenter = vUv * 2.0 - 1.0;
    float edge = clamp(1.0 - dot(offCenter, offCenter), 0.0, 1.0);
#ifdef NODISTORT
    vec3 behind = vec3(0.0);
#else
    vec3 behind = texture(_BackgroundTex, ScreenUv() + wave * _Strength * edge).rgb;
#endif
    bool hasCopy = dot(behind, behind) > 0.0;
    oColor = hasCopy ? vec4(mix(behind, _Color.rgb, _Color.a), edge) : vec4(_Color.rgb, _Color.a * edge);
}
#endif
