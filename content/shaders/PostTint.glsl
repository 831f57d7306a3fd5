// Drawn over a whole picture by one triangle in clip space: copies _MainTex multiplied by _Color, so that a picture
// that passes through it more than once shows each pass.
#include "include/Common.inc"
#pragma property vec4 _Color 1 1 1 1
#pragma texture _MainTex black
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = texture(_MainTex, vUv) * _Color;
}
#endif
