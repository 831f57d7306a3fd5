// An interface picture with a band of light that crosses it along its own second coordinates, wherever its sprite
// lies in the atlas.
#include "include/Common.inc"
#pragma queue 3000
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _SheenColor 1 1 1 0.6
#pragma property float _SheenPlace 0.5
#pragma property float _SheenWidth 0.12
#pragma texture _MainTex white
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

varying vec4 vColor;
varying vec2 vUv;
varying vec2 vSpriteUv;

#ifdef VERTEX
void main() {
    vColor = aColor * _Color;
    vUv = Tiled(aUv, _MainTex_ST);
    vSpriteUv = aUv1.xy;
    gl_Position = ClipPosition(WorldPosition());
}
#endif

#ifdef FRAGMENT
void main() {
    vec4 color = vColor * texture(_MainTex, vUv);
    float across = (vSpriteUv.x + vSpriteUv.y) * 0.5;
    float band = 1.0 - smoothstep(0.0, _SheenWidth, abs(across - _SheenPlace));
    color.rgb = mix(color.rgb, _SheenColor.rgb, band * _SheenColor.a);
    oColor = color;
}
#endif
