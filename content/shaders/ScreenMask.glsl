// Drawn over a camera's whole picture by one triangle in clip space: _Color darkens the picture towards its edges,
// from _MaskRange.x (a part of the half diagonal) on, fully at _MaskRange.y. The ADD keyword instead adds _MainTex
// (a second camera's picture) over it.
#include "include/ClipTriangle.inc"
#pragma keywords ADD
#pragma property vec4 _Color 0.1 0.05 0.2 0.6
#pragma property vec2 _MaskRange 0.55 1.1
#pragma texture _MainTex black
#pragma property float _SrcColorBlend 5
#pragma property float _DstColorBlend 10
#pragma blend [_SrcColorBlend] [_DstColorBlend]

#ifdef FRAGMENT
void main() {
#ifdef ADD
    oColor = texture(_MainTex, vUv);
#else
    float edge = smoothstep(_MaskRange.x, _MaskRange.y, length(vUv - 0.5) * 2.0 / 1.41421);
    oColor = vec4(_Color.rgb, _Color.a * edge);
#endif
}
#endif
