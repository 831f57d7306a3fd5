// Drawn over a whole picture by one triangle in clip space: copies _MainTex multiplied by _Color, so that a picture
// that passes through it more than once shows each pass.
#include "include/ClipTriangle.inc"
#pragma property vec4 _Color 1 1 1 1
#pragma texture _MainTex black

#ifdef FRAGMENT
void main() {
    oColor = texture(_MainTex, vUv) * _Color;
}
#endif
