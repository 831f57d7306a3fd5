// A blended picture over whatever is there: the UI's default, and debug lines.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma texture _MainTex white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vColor = aColor * _Color;
    vUv = Tiled(aUv, _MainTex_ST);
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    oColor = vColor * texture(_MainTex, vUv);
}
#endif
