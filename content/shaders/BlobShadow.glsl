// The blob shadows: one picture of the atlas per quad, in the look's shadow colour, blended over the ground. The quads
// of the pool wind both ways, so nothing is culled.
#include "include/Common.inc"
#pragma property vec4 _Color 0.23 0.18 0.42 0.55
#pragma texture _MainTex white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off
#pragma queue 2450

uniform vec4 _CustShadowColor;

varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 tint = _CustShadowColor.a > 0.0 ? _CustShadowColor : _Color;
    oColor = vec4(tint.rgb, tint.a * texture(_MainTex, vUv).a);
}
#endif
